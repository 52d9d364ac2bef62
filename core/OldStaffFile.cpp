// Import of old staff files (ImportOldStaffFile): the old records read
// into a grid of 81-column rows with the current cell codes, re-flowed
// into rows of the edition's width (NormaliseImportedLayout), saved beside
// the old file and opened from there.
#include "core/OldStaffFile.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/AreaCopy.h"
#include "core/BlockMarks.h"
#include "core/CoreHooks.h"
#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreFile.h"
#include "core/ScoreGrid.h"
#include "core/ScoreLimits.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/ItemFile.h"

namespace lor {

namespace {

constexpr int kHeadSlot = 5;
constexpr int kHeadCode = 19;
constexpr int kDotCode = 7;
constexpr int kIgnoredHeaderItems = 16;
constexpr int kPans = 16;
constexpr const char* kCheckByHand =
    "您调入的是旧版的文件，请手动将每一行的最后一个小节线对齐，如果旧版有一些没有配对的符号，请按ctrl+"
    "t显示控制点后用橡皮擦"
    "将多余的连线删除，否则有的音符显示可能有些错乱，如果有中途变调，需要手工加上。";

struct RowHead {
  int lastRow = 0;
  int clef = 0;
  int key = 0;
};

void RaiseOccupancyCount(int column, int row) { ++ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode; }

void WriteRowHead(const RowHead& head) {
  ScoreCell& cell = ScoreGrid.At(FirstColumn, kHeadSlot, head.lastRow);
  cell.SymbolCode = kHeadCode;
  cell.DegreeBit = static_cast<std::uint8_t>(head.clef);
  cell.AccidentalCode = static_cast<std::int16_t>(head.key);
  RaiseOccupancyCount(FirstColumn, head.lastRow);
}

// Key and clef records in the head columns change the row head only.
bool ApplyHeadRecord(int column, int code, RowHead& head) {
  if (column >= 9) return false;
  switch (code) {
    case 8: ++head.key; return true;
    case 9: --head.key; return true;
    case 14: head.clef = 0; return true;
    case 15: head.clef = 2; return true;
    case 123: head.clef = 1; return true;
    default: return false;
  }
}

int OldSlot(int slot) {
  if (slot < 34) return slot + 1;
  if (slot == 35) return kSlotBarLine;
  return slot;
}

const ScoreCell* CellOrNull(int column, int slot, int row) {
  return ScoreGrid.InRange(column, slot, row) ? &ScoreGrid.Get(column, slot, row) : nullptr;
}

// A dot record joins the staff note one or two columns before it.
void MergeDot(int column, int slot, int row, ScoreCell& cell) {
  const ScoreCell* before = CellOrNull(column - 1, slot, row);
  const ScoreCell* twoBefore = CellOrNull(column - 2, slot, row);
  const bool beforeEmpty = before != nullptr && before->SymbolCode == 0;
  const bool twoBeforeNote = twoBefore != nullptr && twoBefore->SymbolCode == kCodeStaffNote;
  if (beforeEmpty && twoBeforeNote && twoBefore->DotCount == 0) {
    ScoreGrid.At(column - 2, slot, row).DotCount = 1;
    cell.SymbolCode = 0;
  } else if (before != nullptr && before->SymbolCode == kCodeStaffNote) {
    ScoreGrid.At(column - 1, slot, row).DotCount = 1;
    cell.SymbolCode = 0;
  } else if (beforeEmpty && twoBeforeNote && twoBefore->DotCount == 1) {
    ScoreGrid.At(column - 2, slot, row).DotCount = 2;
    cell.SymbolCode = 0;
  }
}

void PlaceRecord(int column, int slot, int tuplet, int duration, int code, int row) {
  ScoreCell& cell = ScoreGrid.At(column, slot, row);
  cell.SymbolCode = static_cast<std::int16_t>(NormaliseOldNoteCode(code));
  if (cell.SymbolCode == kDotCode) MergeDot(column, slot, row, cell);
  cell.BeamRole = static_cast<std::uint8_t>(OldCodeBeamRole(code));
  cell.StemFlag = static_cast<std::uint8_t>(OldCodeStemUp(code));
  if (cell.SymbolCode == kCodeStaffNote) cell.NoteKind() = 1;
  if (code == 20) cell.NoteKind() = 2;
  cell.TupletNumber = static_cast<std::uint8_t>(tuplet);
  cell.ValueCode = static_cast<std::uint8_t>(3 * duration);
  RaiseOccupancyCount(column, row);
}

// Returns item 12, which only the conversion to numbered notes keeps.
float ReadHeader(ItemReader& in) {
  MidiExportInfo[1] = in.Str();
  MidiExportInfo[0] = in.Str();
  MidiExportInfo[2] = in.Str();
  for (int i = 0; i < 3; ++i) PathVariants[kPathMidiExportInfo + i] = MidiExportInfo[i];
  const float voices = in.Num();
  Settings[si::HeaderReserved] = in.Num();
  Settings[si::Tempo] = in.Num();
  Settings[si::OctaveBase] = in.Num();
  Settings[si::MeterNumerator] = in.Num();
  Settings[si::MeterDenominator] = in.Num();
  const float lastRow = in.Num();
  ComposerText = in.Str();
  LyricistText = in.Str();
  ReservedTitleText = in.Str();
  ScoreTitle = in.Str();
  // Item 12 is a number in the files met so far; anything else counts as 0
  // rather than ending the reading.
  double item12 = 0;
  if (!ParseItemNumber(in.Str(), item12)) item12 = 0;
  for (int i = 1; i < kIgnoredHeaderItems; ++i) in.Str();
  // Values outside what the old program could write are clamped rather
  // than trusted.
  Settings[si::VoiceCount] = std::clamp(voices, 1.0f, static_cast<float>(kMaxVoiceCount));
  Settings[si::LastRow] = std::clamp(lastRow, 0.0f, static_cast<float>(kOldLastRow));
  return static_cast<float>(item12);
}

void ReadVoices(ItemReader& in) {
  for (int v = 0; v <= Settings.Int(si::VoiceCount) && !in.Failed(); ++v) {
    Settings[si::VoiceProgram + v] = in.Num();
    Settings[si::VoiceVolume + v] = in.Num();
    Settings[si::BeatAccent + v] = in.Num();
    Settings[si::VoiceDrumKey + v] = in.Num();
    Settings[si::VoiceIsDrum + v] = in.Num();
  }
  CaptureStartVoiceSettings();
}

void ReadCells(ItemReader& in) {
  RowHead head;
  while (!in.Failed() && !in.AtEnd()) {
    const int c = in.Int(), s = in.Int(), t = in.Int(), d = in.Int(), m = in.Int(), r = in.Int();
    if (in.Failed()) break;
    if (c >= kOldStaffColumns) continue;
    // Damaged records that point outside the old score are left out.
    if (r < 0 || r > ScoreGrid.RowHi()) continue;
    if (r > head.lastRow) {
      WriteRowHead(head);
      head = RowHead{r, 0, 0};
    }
    if (ApplyHeadRecord(c, m, head)) continue;
    const int slot = OldSlot(s);
    if (ScoreGrid.InRange(c, slot, r)) PlaceRecord(c, slot, t, d, m, r);
  }
}

// Reads what it can; a damaged part ends the reading, and the import goes
// on with what was read.
void ReadOldScore(ItemReader& in, const std::string& path) {
  Settings[si::FirstShownRow] = 0;
  ColumnCount = kOldStaffColumns;
  ScoreGrid.Create(FirstColumn - 2, kOldStaffColumns + 2, CellGrid::kGrowthRows);
  ReadOldStaffPreamble(in, true);
  if (in.Failed()) return;
  ScoreTitle = TitleFromPath(path);
  ScoreGrid.ResizeRows(Settings.Int(si::LastRow) + CellGrid::kGrowthRows);
  ReadCells(in);
}

bool SaveConverted(const std::string& target) {
  if (std::filesystem::exists(target)) {
    const int answer = MsgBox("文件" + target + "已经存在，是否替换它？", 4 + 32);
    if (answer != 6) return false;
  }
  return SaveScoreFile(target);
}

}  // namespace

float ReadOldStaffPreamble(ItemReader& in, bool withLyrics) {
  const float item12 = ReadHeader(in);
  if (in.Failed()) return item12;
  ReadVoices(in);
  for (int i = 0; i < kPans && !in.Failed(); ++i) Settings[si::ChannelPan + i] = in.Num();
  if (!withLyrics) return item12;
  for (int row = 0; row <= Settings.Int(si::LastRow) && !in.Failed(); ++row) LyricsOfRow(row) = in.Str();
  return item12;
}

int OldCodeBeamRole(int oldCode) {
  switch (oldCode) {
    case -2:
    case 2: return 3;
    case -3:
    case 3: return 2;
    case -5:
    case 1: return 1;
    default: return 0;
  }
}

int OldCodeStemUp(int oldCode) {
  switch (oldCode) {
    case -1:
    case 1:
    case 2:
    case 3: return 1;
    default: return 0;
  }
}

std::string ConvertedFileName(const std::string& path) {
  const std::filesystem::path p(path);
  const std::string ext = p.has_extension() ? p.extension().string() : std::string(".mus");
  return (p.parent_path() / (p.stem().string() + "2005" + ext)).string();
}

void ReflowImportedScore(const std::function<void()>& useEditionGeometry) {
  RunHook(ScoreFileHooks.UpgradeArcTags);
  CopyScoreRegion();
  useEditionGeometry();
  const ScoreCell head = ScoreGrid.Get(FirstColumn, kHeadSlot, 0);
  const std::int16_t occupancy = ScoreGrid.Get(FirstColumn, kSlotOccupancy, 0).SymbolCode;
  for (int v = 0; v <= Settings.Int(si::VoiceCount); ++v)
    VoiceKeyCodes.at(static_cast<std::size_t>(v)) = ScoreGrid.Get(FirstColumn, kHeadSlot, v).DegreeBit;
  ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, Settings.Int(si::LastRow) + CellGrid::kGrowthRows);
  PasteAtScoreStart();
  if (ScoreFileHooks.ApplyStaffHeadCells)
    ScoreFileHooks.ApplyStaffHeadCells(head.SymbolCode, head.DegreeBit, head.AccidentalCode, occupancy);
}

bool ImportOldStaffFile(std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  ItemReader in(std::move(bytes));
  if (in.Str() != kOldStaffTag || in.Failed()) return false;

  ResetScore();
  ReadOldScore(in, path);
  NormaliseImportedLayout();
  ClearBlockMarks();

  const std::string target = ConvertedFileName(path);
  if (SaveConverted(target)) {
    ResetScore();
    LoadScoreFile(target);
    path = target;
  } else {
    // The converted score stays open, unsaved, so nothing is lost.
    Settings[si::ScoreModified] = 1;
    path.clear();
  }
  RunHook(Hooks.RedrawWholePage);
  MsgBox(kCheckByHand);
  return true;
}

int IsZuz25File(const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return 0;
  ItemReader in(std::move(bytes));
  const std::string tag = in.Str();
  return !in.Failed() && tag == kOldStaffTag ? 1 : 0;
}

}  // namespace lor
