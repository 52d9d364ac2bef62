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
#include "core/ScoreFileRecords.h"
#include "core/ScoreGrid.h"
#include "core/ScoreLimits.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/ItemFile.h"
#include "platform/Rounding.h"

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

// Clef and key gathered from the head records of the row `lastRow`, until a record of a higher row
// arrives. The key is signed: sharps count up, flats down.
struct RowHead {
  int lastRow = 0;
  int clef = 0;
  int key = 0;
};

// Unlike RaiseOccupancy this checks neither the range nor the upper limit, so the caller must pass
// a column and row inside the grid.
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
  // From column 9 on the same codes are ordinary symbols and go into the grid. In the head columns
  // they only add up: three records of code 9 leave the key at -3.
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

// Most slots move up by one, so old slot 4 becomes 5. The result may still lie outside the grid;
// ReadCells tests it before placing anything.
int OldSlot(int slot) {
  if (slot < 34) return slot + 1;
  if (slot == 35) return kSlotBarLine;
  return slot;
}

// Null outside the grid lets MergeDot look one and two columns back without testing the row's left
// edge itself.
const ScoreCell* CellOrNull(int column, int slot, int row) {
  return ScoreGrid.InRange(column, slot, row) ? &ScoreGrid.Get(column, slot, row) : nullptr;
}

// A dot record joins the staff note one or two columns before it.
void MergeDot(int column, int slot, int row, ScoreCell& cell) {
  // The note must already be in the grid, so its record has to come before its dots. With a note
  // in column 10, a dot in 11 sets DotCount to 1 and empties its own cell; a dot in 12 then finds
  // 11 empty and the note with one dot, and sets 2. A dot that fits no case stays a symbol of its
  // own.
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
  // Beam role and stem are taken from the old code, because the cell by now holds only the
  // normalised one.
  cell.BeamRole = static_cast<std::uint8_t>(OldCodeBeamRole(code));
  cell.StemFlag = static_cast<std::uint8_t>(OldCodeStemUp(code));
  if (cell.SymbolCode == kCodeStaffNote) cell.NoteKind() = 1;
  // Comes after the staff note test, so kind 2 wins for old code 20 whatever it was normalised to.
  if (code == 20) cell.NoteKind() = 2;
  cell.TupletNumber = static_cast<std::uint8_t>(tuplet);
  // A duration of 8 is stored as 24.
  cell.ValueCode = static_cast<std::uint8_t>(3 * duration);
  RaiseOccupancyCount(column, row);
}

// The order of these reads is the file's layout. Failure is not tested here; ReadOldStaffPreamble
// asks once, after the whole header.
void ReadHeader(ItemReader& in, OldStaffPreamble& p) {
  p.WorkName = in.Str();
  p.Copyright = in.Str();
  p.Extra = in.Str();
  p.VoiceCount = in.Num();
  p.HeaderReserved = in.Num();
  p.Tempo = in.Num();
  p.OctaveBase = in.Num();
  p.MeterNumerator = in.Num();
  p.MeterDenominator = in.Num();
  p.LastRow = in.Num();
  p.ComposerText = in.Str();
  p.LyricistText = in.Str();
  p.ReservedTitleText = in.Str();
  p.ScoreTitle = in.Str();
  // Item 12 is a number in the files met so far; anything else counts as 0
  // rather than ending the reading.
  double item12 = 0;
  if (!ParseItemNumber(in.Str(), item12)) item12 = 0;
  p.Item12 = static_cast<float>(item12);
  // Counting from 1 skips fifteen items, not sixteen: item 12 was the first of the group and has
  // been read above.
  for (int i = 1; i < kIgnoredHeaderItems; ++i) in.Str();
  // Values outside what the old program could write are clamped rather
  // than trusted.
  p.VoiceCount = std::clamp(p.VoiceCount, 1.0f, static_cast<float>(kMaxVoiceCount));
  p.LastRow = std::clamp(p.LastRow, 0.0f, static_cast<float>(kOldLastRow));
}

// A voice's values read up to the first failure; false with the reason
// when one is no whole number the program can hold.
bool ReadVoice(ItemReader& in, std::array<float, 5>& values, std::string& why) {
  static constexpr const char* kWhat[] = {"音色超出范围。", "音量超出范围。", "强弱超出范围。", "打击乐键超出范围。",
                                          "打击乐标志超出范围。"};
  // Values not reached stay 0, so a voice cut short after its program keeps 0 for the other four.
  values = {};
  for (std::size_t i = 0; i < values.size() && !in.Failed(); ++i) {
    // Taken before the read, so that a refusal names the line the reader stood on when it began
    // this value.
    const std::size_t line = in.Line();
    const float v = in.Num();
    if (in.Failed()) break;
    if (!FitsWholeNumber(v)) {
      why = RefusedAtLine(line, kWhat[i]);
      return false;
    }
    values[i] = v;
  }
  return true;
}

void ReadCells(ItemReader& in) {
  RowHead head;
  while (!in.Failed() && !in.AtEnd()) {
    // Separate initialisers run from left to right, which keeps the file's order: column, slot,
    // tuplet, duration, code, row. As arguments of a single call the reads would have no fixed
    // order.
    const int c = in.Int(), s = in.Int(), t = in.Int(), d = in.Int(), m = in.Int(), r = in.Int();
    if (in.Failed()) break;
    if (c >= kOldStaffColumns) continue;
    // Damaged records that point outside the old score are left out.
    if (r < 0 || r > ScoreGrid.RowHi()) continue;
    // The first record of a higher row closes the current head: it is written to its own row, and
    // the new row starts again with clef 0 and key 0.
    if (r > head.lastRow) {
      WriteRowHead(head);
      head = RowHead{r, 0, 0};
    }
    if (ApplyHeadRecord(c, m, head)) continue;
    const int slot = OldSlot(s);
    if (ScoreGrid.InRange(c, slot, r)) PlaceRecord(c, slot, t, d, m, r);
  }
}

// The grid of 81-column rows and the records read into it; a damaged
// record ends the reading, and the import goes on with what was read.
void ReadOldScore(ItemReader& in, const OldStaffPreamble& preamble, const std::string& path) {
  Settings[si::FirstShownRow] = 0;
  ColumnCount = kOldStaffColumns;
  ScoreGrid.Create(FirstColumn - 2, kOldStaffColumns + 2, CellGrid::kGrowthRows);
  ApplyOldStaffPreamble(preamble);
  // Must follow the preamble, which sets the title stored in the file; the one made from the file
  // name replaces it.
  ScoreTitle = TitleFromPath(path);
  // The last row is known only once the preamble is applied. ReadCells drops records beyond RowHi,
  // so the grid has to be resized before it runs.
  ScoreGrid.ResizeRows(Settings.Int(si::LastRow) + CellGrid::kGrowthRows);
  ReadCells(in);
}

bool SaveConverted(const std::string& target) {
  if (std::filesystem::exists(target)) {
    // 4 + 32 is a Yes/No box with a question mark, and 6 is the answer Yes. Any other answer
    // returns false, which the caller treats like a failed save.
    const int answer = MsgBox("文件" + target + "已经存在，是否替换它？", 4 + 32);
    if (answer != 6) return false;
  }
  return SaveScoreFile(target);
}

}  // namespace

bool ReadOldStaffPreamble(ItemReader& in, bool withLyrics, OldStaffPreamble& p, std::string& why) {
  p = OldStaffPreamble{};
  ReadHeader(in, p);
  if (in.Failed()) {
    why = kFileCutShort;
    return false;
  }
  // What the program later takes as whole numbers or divides by is checked
  // as the score files' readers check it.
  if (const char* problem = TempoOctaveMetreProblem(p.Tempo, p.OctaveBase, p.MeterNumerator, p.MeterDenominator)) {
    why = problem;
    return false;
  }
  // The bound is inclusive: a voice count of 4 reads five voices, 0 to 4. The entry is added
  // before it is read, so a voice cut short is still kept.
  for (int v = 0; v <= RoundHalfEven(p.VoiceCount) && !in.Failed(); ++v) {
    if (!ReadVoice(in, p.Voices.emplace_back(), why)) return false;
  }
  for (int i = 0; i < kPans && !in.Failed(); ++i) {
    const std::size_t line = in.Line();
    const float pan = in.Num();
    if (in.Failed()) break;
    if (!FitsWholeNumber(pan)) {
      why = RefusedAtLine(line, "声像超出范围。");
      return false;
    }
    p.Pans.push_back(pan);
  }
  if (!withLyrics) return true;
  // Also inclusive: a last row of 7 reads eight texts. A text whose read failed is not kept.
  for (int row = 0; row <= RoundHalfEven(p.LastRow) && !in.Failed(); ++row) {
    std::string lyrics = in.Str();
    if (!in.Failed()) p.Lyrics.push_back(std::move(lyrics));
  }
  return true;
}

void ApplyOldStaffPreamble(const OldStaffPreamble& p) {
  MidiExportInfo[1] = p.WorkName;
  MidiExportInfo[0] = p.Copyright;
  MidiExportInfo[2] = p.Extra;
  for (int i = 0; i < 3; ++i) PathVariants[kPathMidiExportInfo + i] = MidiExportInfo[i];
  Settings[si::VoiceCount] = p.VoiceCount;
  Settings[si::HeaderReserved] = p.HeaderReserved;
  Settings[si::Tempo] = p.Tempo;
  Settings[si::OctaveBase] = p.OctaveBase;
  Settings[si::MeterNumerator] = p.MeterNumerator;
  Settings[si::MeterDenominator] = p.MeterDenominator;
  Settings[si::LastRow] = p.LastRow;
  ComposerText = p.ComposerText;
  LyricistText = p.LyricistText;
  ReservedTitleText = p.ReservedTitleText;
  ScoreTitle = p.ScoreTitle;
  // Only voices that were read are written; the others keep what Settings held before, which in
  // the import are the defaults from ResetScore.
  for (std::size_t v = 0; v < p.Voices.size(); ++v) {
    const int voice = static_cast<int>(v);
    const std::array<float, 5>& values = p.Voices[v];
    Settings[si::VoiceProgram + voice] = values[0];
    Settings[si::VoiceVolume + voice] = values[1];
    Settings[si::BeatAccent + voice] = values[2];
    Settings[si::VoiceDrumKey + voice] = values[3];
    Settings[si::VoiceIsDrum + voice] = values[4];
  }
  // Has to come after the metre, tempo, octave base and voice values above, since it copies them
  // from Settings into per-bar entry 0.
  CaptureStartVoiceSettings();
  for (std::size_t i = 0; i < p.Pans.size(); ++i) Settings[si::ChannelPan + static_cast<int>(i)] = p.Pans[i];
  for (std::size_t row = 0; row < p.Lyrics.size(); ++row) LyricsOfRow(static_cast<int>(row)) = p.Lyrics[row];
}

// Read together with OldCodeStemUp: codes 1 and -5 both start a beam, but only 1 sets the stem
// flag; likewise 3 and -3 inside it, 2 and -2 at its end. Code -1 has the stem flag and no beam.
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

// "song.MUS" becomes "song2005.MUS" and "song" becomes "song2005.mus". Only the last extension is
// split off, so "a.b.mus" gives "a.b2005.mus".
std::string ConvertedFileName(const std::string& path) {
  const std::filesystem::path p(path);
  const std::string ext = p.has_extension() ? p.extension().string() : std::string(".mus");
  return (p.parent_path() / (p.stem().string() + "2005" + ext)).string();
}

void ReflowImportedScore(const std::function<void()>& useEditionGeometry) {
  // Runs before the copy, so that the block clipboard already carries the new arc marks.
  RunHook(ScoreFileHooks.UpgradeArcTags);
  CopyScoreRegion();
  useEditionGeometry();
  // Row 0's head, its count and the clefs of the first system are saved here, because Create below
  // replaces the grid they stand in.
  const ScoreCell head = ScoreGrid.Get(FirstColumn, kHeadSlot, 0);
  const std::int16_t occupancy = ScoreGrid.Get(FirstColumn, kSlotOccupancy, 0).SymbolCode;
  for (int v = 0; v <= Settings.Int(si::VoiceCount); ++v)
    VoiceKeyCodes.at(static_cast<std::size_t>(v)) = ScoreGrid.Get(FirstColumn, kHeadSlot, v).DegreeBit;
  // Needs the ColumnCount that useEditionGeometry has just set; the notes survive only in the
  // clipboard until the paste.
  ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, Settings.Int(si::LastRow) + CellGrid::kGrowthRows);
  PasteAtScoreStart();
  // Comes last, so that the head cells are written over the pasted rows and not lost with the old
  // grid.
  if (ScoreFileHooks.ApplyStaffHeadCells)
    ScoreFileHooks.ApplyStaffHeadCells(head.SymbolCode, head.DegreeBit, head.AccidentalCode, occupancy);
}

bool ImportOldStaffFile(std::string& path) {
  std::string bytes;
  std::string why;
  if (!ReadScoreFileBytes(path, bytes, why)) return false;
  ItemReader in(std::move(bytes));
  // A wrong tag returns without a message, whereas a refused preamble is reported to the user.
  if (in.Str() != kOldStaffTag || in.Failed()) return false;
  OldStaffPreamble preamble;
  if (!ReadOldStaffPreamble(in, true, preamble, why)) {
    ReportScoreFileRefused(path, why);
    return false;
  }

  // The checks that can refuse the file are all behind this point. From here the open score is
  // replaced, and the function returns true even when the result is not saved.
  ResetScore();
  // The reader goes on from where the preamble stopped, which in an undamaged file is the first
  // cell record.
  ReadOldScore(in, preamble, path);
  NormaliseImportedLayout();
  ClearBlockMarks();

  const std::string target = ConvertedScoreFileName(path);
  if (SaveConverted(target)) {
    // The converted score is dropped and read back from the new file, so what is open afterwards
    // came through the normal loader.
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
  std::string why;
  if (!ReadScoreFileBytes(path, bytes, why)) return 0;
  ItemReader in(std::move(bytes));
  const std::string tag = in.Str();
  // The conditional binds more loosely than &&, so 1 needs both a successful read and an exact
  // match.
  return !in.Failed() && tag == kOldStaffTag ? 1 : 0;
}

}  // namespace lor
