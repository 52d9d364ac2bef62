/*
 * Holds the checked item reader, the records behind the front part, and the steps that bring score
 * files from and to disk. ScoreItems checks each item as it is read and throws on damage, so the
 * record readers need no error paths and return complete lists. The apply functions copy those
 * lists into SettingsSet and RowInfo. For a save, SaveScoreBytes settles the title, has the bytes
 * built in memory, replaces the file and remembers its fingerprint. Each record writer must keep
 * the item order of its reader.
 */
#include "core/ScoreFileRecords.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/SaveFailureMessage.h"
#include "core/ScoreFileOnDisk.h"
#include "core/ScoreGrid.h"
#include "core/ScoreLimits.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"

namespace lor {

std::string ScoreItems::Str() {
  // The line is noted before the read, so a refusal names the line the item was read from, also
  // when the caller refuses the value later through Fail.
  line_ = r_.Line();
  std::string s = r_.Str();
  Check();
  return s;
}

float ScoreItems::Num() {
  line_ = r_.Line();
  const float v = r_.Num();
  Check();
  return v;
}

// Refuses by size alone; a fraction such as 2.5 passes.
float ScoreItems::WholeNum(const char* what) {
  const float v = Num();
  if (!FitsWholeNumber(v)) Fail(what);
  return v;
}

std::int32_t ScoreItems::Int() {
  line_ = r_.Line();
  const std::int32_t v = r_.Int();
  Check();
  return v;
}

// Both limits are allowed values.
std::int32_t ScoreItems::IntIn(std::int32_t lo, std::int32_t hi, const char* what) {
  const std::int32_t v = Int();
  if (v < lo || v > hi) Fail(what);
  return v;
}

// Does not return, so code after a failed check never sees the bad value.
void ScoreItems::Fail(const std::string& what) const { throw ScoreFileDamaged{RefusedAtLine(line_, what)}; }

// The limit lies below the 32-bit maximum of 2147483647, which leaves room for rounding. A NaN
// compares false and is refused as well.
bool FitsWholeNumber(float value) { return std::fabs(value) < 2.0e9f; }

std::string RefusedAtLine(std::size_t line, const std::string& what) {
  return "第 " + std::to_string(line) + " 行：" + what;
}

void ScoreItems::Check() {
  if (!r_.Failed()) return;
  // Being at the end is an error only after a failed read, hence the order of the tests. A file
  // cut short is reported without a line number.
  if (r_.AtEnd()) throw ScoreFileDamaged{kFileCutShort};
  Fail("数据无效。");
}

namespace {

// Far wider than the voice window offers, so every score the program ever
// wrote still reads; a value outside is damage, and would reach the
// integer conversions of playback and drawing.
constexpr float kMaxTempo = 3000;
constexpr float kMaxOctaveBase = 10;
constexpr float kMaxMeterNumerator = 255;
constexpr float kMaxMeterDenominator = 64;

// Zero is let through on its own, while values between 0 and 1 are refused: 0 passes, 0.5 does
// not.
bool TempoInRange(float tempo) { return tempo == 0 || (tempo >= 1 && tempo <= kMaxTempo); }

}  // namespace

// Returns the message of the first value out of range, or null when all four pass. The tests are
// written as negated ranges so that a NaN, for which every comparison is false, is refused too. A
// numerator may be 0, a denominator must be at least 1.
const char* TempoOctaveMetreProblem(float tempo, float octaveBase, float numerator, float denominator) {
  if (!TempoInRange(tempo)) return "速度超出范围。";
  if (!(std::fabs(octaveBase) <= kMaxOctaveBase)) return "八度基准超出范围。";
  if (!(numerator >= 0 && numerator <= kMaxMeterNumerator)) return "拍号分子超出范围。";
  if (!(denominator >= 1 && denominator <= kMaxMeterDenominator)) return "拍号分母超出范围。";
  return nullptr;
}

// The refusal names the line of the last item read, so call this right after reading the values.
void CheckTempoOctaveMetre(ScoreItems& in, float tempo, float octaveBase, float numerator, float denominator) {
  if (const char* problem = TempoOctaveMetreProblem(tempo, octaveBase, numerator, denominator)) in.Fail(problem);
}

// The two flags say which items the file's version holds; a wrong flag would shift everything
// after the first voice concerned. An index that occurs twice is not refused: both entries are
// kept in file order and the later one wins in ApplyBarEntries.
std::vector<ScoreFileBarEntry> ReadBarEntries(ScoreItems& in, bool rowDefaults, bool drumMaps) {
  const int count = in.IntIn(0, SettingsSetTable::kLast + 1, "小节设置数超出范围。");
  std::vector<ScoreFileBarEntry> entries;
  for (int n = 0; n < count; ++n) {
    ScoreFileBarEntry e;
    e.Index = in.IntIn(0, SettingsSetTable::kLast, "小节设置序号超出范围。");
    e.SetActive = in.Int();
    e.SetMeterNumerator = in.Int();
    e.SetMeterDenominator = in.Int();
    e.SetTempo = in.Int();
    e.SetOctaveBase = in.Int();
    // Only active entries are ever applied.
    if (e.SetActive == 1) {
      CheckTempoOctaveMetre(in, static_cast<float>(e.SetTempo), static_cast<float>(e.SetOctaveBase),
                            static_cast<float>(e.SetMeterNumerator), static_cast<float>(e.SetMeterDenominator));
    }
    // Travels with the entry so that ApplyBarEntries can tell values read from the file from
    // untouched ones.
    e.HasRowDefaults = rowDefaults;
    for (int k = 0; k < SettingsSetEntry::kVoices; ++k) {
      e.SetBeatAccent[k] = in.Int();
      e.SetProgram[k] = in.Int();
      e.SetDrumKey[k] = in.Int();
      e.SetIsDrum[k] = in.Int();
      e.SetVolume[k] = in.Int();
      if (rowDefaults) e.SetRowDefault[k] = in.Int();
      // Keys follow only for a voice whose flag is exactly 1. WriteBarEntries makes the same test,
      // and the two must agree or the next voice would be read from the wrong item.
      if (e.SetIsDrum[k] != 1 || !drumMaps) continue;
      std::array<std::uint8_t, SettingsSetEntry::kDrumSlots> keys{};
      for (auto& key : keys) key = in.Byte("打击乐键超出范围。");
      e.DrumMaps.emplace_back(k, keys);
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

// The file holds no HasAttributes item: being listed is what marks a row, and ApplyRowRecords sets
// the flag. A repeated row is kept, and the later record wins there.
std::vector<ScoreFileRow> ReadRowRecords(ScoreItems& in) {
  const int count = in.IntIn(0, RowTable::kLast - RowTable::kFirst + 1, "行属性数超出范围。");
  std::vector<ScoreFileRow> rows;
  for (int n = 0; n < count; ++n) {
    ScoreFileRow row;
    row.Row = in.IntIn(RowTable::kFirst, RowTable::kLast, "行号超出范围。");
    RowRecord& r = row.Fields;
    r.SystemRowCount = in.Int();
    r.SystemRowIndex = in.Int();
    r.GroupStyle = in.Int();
    r.UseGroupStyle = in.Int();
    r.RowHeight = in.Int();
    r.RowReserved = in.Int();
    r.ExtraHeight = in.Int();
    r.RowKind = in.Int();
    rows.push_back(std::move(row));
  }
  return rows;
}

// Entries the file does not list keep their values, so this expects a freshly reset score.
void ApplyBarEntries(const std::vector<ScoreFileBarEntry>& entries) {
  for (const ScoreFileBarEntry& e : entries) {
    SettingsSetEntry& s = SettingsSet[e.Index];
    s.SetActive = e.SetActive;
    s.SetMeterNumerator = e.SetMeterNumerator;
    s.SetMeterDenominator = e.SetMeterDenominator;
    s.SetTempo = e.SetTempo;
    s.SetOctaveBase = e.SetOctaveBase;
    s.SetBeatAccent = e.SetBeatAccent;
    s.SetProgram = e.SetProgram;
    s.SetDrumKey = e.SetDrumKey;
    s.SetIsDrum = e.SetIsDrum;
    s.SetVolume = e.SetVolume;
    // Otherwise the row defaults already there stay, such as those ApplyScoreFileVoice put into
    // entry 0.
    if (e.HasRowDefaults) s.SetRowDefault = e.SetRowDefault;
    for (const auto& [voice, keys] : e.DrumMaps) {
      for (int i = 0; i < SettingsSetEntry::kDrumSlots; ++i) {
        // The keys are counted from 0, the table's slots from kDrumSlotLo.
        s.DrumKey(SettingsSetEntry::kDrumSlotLo + i, voice) = keys[i];
      }
    }
  }
}

void ApplyRowRecords(const std::vector<ScoreFileRow>& rows) {
  for (const ScoreFileRow& row : rows) {
    RowRecord& r = RowInfo[row.Row];
    r.HasAttributes = 1;
    r.SystemRowCount = row.Fields.SystemRowCount;
    r.SystemRowIndex = row.Fields.SystemRowIndex;
    r.GroupStyle = row.Fields.GroupStyle;
    r.UseGroupStyle = row.Fields.UseGroupStyle;
    r.RowHeight = row.Fields.RowHeight;
    r.RowReserved = row.Fields.RowReserved;
    r.ExtraHeight = row.Fields.ExtraHeight;
    r.RowKind = row.Fields.RowKind;
  }
}

void LineNum(ItemWriter& w, float value) {
  w.Num(value);
  w.EndLine();
}

void LineInt(ItemWriter& w, std::int64_t value) {
  w.Int(value);
  w.EndLine();
}

void LineStr(ItemWriter& w, const std::string& text) {
  w.Str(text);
  w.EndLine();
}

void WriteBarEntries(ItemWriter& w) {
  // Every entry in use is written with its flag as it stands: a file may
  // hold flags other than 1, which the bar drawing tells from 0. The first
  // entry is written also when a file switched it off: a load starts from
  // a new score, whose first entry is in use, so leaving it out would make
  // the next load of this file switch it on again.
  auto written = [](int i) { return i == 0 || SettingsSet[i].SetActive != 0; };
  // The count comes first in the file, so the table is walked twice with the same test. With
  // entries 0 and 5 in use the count is 2, followed by the records of 0 and 5.
  int count = 0;
  for (int i = 0; i <= SettingsSetTable::kLast; ++i) count += written(i);
  LineInt(w, count);
  for (int i = 0; i <= SettingsSetTable::kLast; ++i) {
    const SettingsSetEntry& e = SettingsSet[i];
    if (!written(i)) continue;
    LineInt(w, i);
    for (std::int32_t value : {e.SetActive, e.SetMeterNumerator, e.SetMeterDenominator, e.SetTempo, e.SetOctaveBase}) {
      w.Int(value);
    }
    w.EndLine();
    for (int k = 0; k < SettingsSetEntry::kVoices; ++k) {
      // Writes the row default for every voice and the keys for drum voices, so ReadBarEntries
      // needs both flags set for these files.
      for (std::int32_t value :
           {e.SetBeatAccent[k], e.SetProgram[k], e.SetDrumKey[k], e.SetIsDrum[k], e.SetVolume[k], e.SetRowDefault[k]}) {
        LineInt(w, value);
      }
      if (e.SetIsDrum[k] != 1) continue;
      // The slot keys run on in one line: the next value continues it.
      for (int slot = SettingsSetEntry::kDrumSlotLo;
           slot < SettingsSetEntry::kDrumSlotLo + SettingsSetEntry::kDrumSlots; ++slot) {
        w.Int(e.DrumKey(slot, k));
        w.Continue();
      }
    }
  }
}

void WriteRowRecords(ItemWriter& w, int lastRow) {
  const int last = std::min(lastRow, RowTable::kLast);
  int count = 0;
  // The same test as in the loop below, so that the count matches the records written.
  for (int row = 0; row <= last; ++row) count += RowInfo[row].HasAttributes == 1;
  if (count == 0) {
    w.Empty();
  } else {
    w.Int(count);
  }
  w.EndLine();
  for (int row = 0; row <= last; ++row) {
    const RowRecord& r = RowInfo[row];
    if (r.HasAttributes != 1) continue;
    LineInt(w, row);
    for (std::int32_t value : {r.SystemRowCount, r.SystemRowIndex, r.GroupStyle, r.UseGroupStyle, r.RowHeight,
                               r.RowReserved, r.ExtraHeight, r.RowKind}) {
      LineInt(w, value);
    }
  }
}

// The order is that of ReadScoreFileCellItems, with the row sixth, after the symbol code. The line
// is left open so that the caller can add its own items before ending it.
void WriteCellItems(ItemWriter& w, int column, int slot, int row, const ScoreCell& c) {
  w.Int(column);
  w.Int(slot);
  w.Int(c.TupletNumber);
  w.Int(c.DegreeBit);
  w.Int(c.SymbolCode);
  w.Int(row);
  w.Str(c.CellText);
  w.Int(c.AccidentalCode);
  w.Int(c.DotCount);
  w.Int(c.ValueCode);
  w.Int(c.BeamRole);
  w.Int(c.VoiceMode);
  w.Int(c.ExtraValue);
  w.Int(c.StemFlag);
}

namespace {

void WriteCellRecords(ItemWriter& w, int lastRow, void (*extraItems)(ItemWriter&, const ScoreCell&)) {
  // The columns walked are those inside both the score and the grid; endColumn itself is excluded.
  // With FirstColumn 1, ColumnCount 50 and a grid of 0..40, columns 1 to 40 are written.
  const int firstColumn = std::max(FirstColumn, ScoreGrid.ColLo());
  const int endColumn = std::min(ColumnCount, ScoreGrid.ColHi() + 1);
  const int lastGridRow = std::min(lastRow, ScoreGrid.RowHi());
  for (int row = 0; row <= lastGridRow; ++row) {
    bool stored[kSlotBarLine - kSlotFirstMusic + 1];
    bool any = false;
    for (int slot = kSlotFirstMusic; slot <= kSlotBarLine; ++slot) {
      // Asked once per row and slot, so a row with nothing stored is skipped without walking its
      // columns.
      stored[slot - kSlotFirstMusic] = ScoreGrid.LineStored(slot, row);
      any = any || stored[slot - kSlotFirstMusic];
    }
    if (!any) continue;
    for (int column = firstColumn; column < endColumn; ++column) {
      for (int slot = kSlotFirstMusic; slot <= kSlotBarLine; ++slot) {
        if (!stored[slot - kSlotFirstMusic]) continue;
        const ScoreCell& c = ScoreGrid.Get(column, slot, row);
        // The symbol code alone decides whether a cell is saved; text or other fields beside a
        // code of 0 are not written.
        if (c.SymbolCode == 0) continue;
        WriteCellItems(w, column, slot, row, c);
        if (extraItems != nullptr) extraItems(w, c);
        w.EndLine();
      }
    }
  }
}

// A generous guess at the size of the file: every stored line of cells
// full.
std::size_t EstimatedScoreFileSize(int lastRow) {
  std::size_t lines = 0;
  for (int row = 0; row <= std::min(lastRow, ScoreGrid.RowHi()); ++row) {
    for (int slot = kSlotFirstMusic; slot <= kSlotBarLine; ++slot) lines += ScoreGrid.LineStored(slot, row);
  }
  // A negative difference cast to an unsigned size would be enormous, hence the floor of 0.
  const std::size_t columns = static_cast<std::size_t>(std::max(ColumnCount - FirstColumn, 0));
  // Just a hint for Reserve: 10 stored lines of 100 columns give 65536 + 48000 = 113536 bytes.
  return 64 * 1024 + lines * columns * 48;
}

}  // namespace

// The order of the calls is the file format. The sixteen pan values have a fixed number; the lyric
// lines, one per row from 0 to lastRow, and the cell records carry no count of their own, so the
// cells must come last.
std::string BuildScoreFileBytes(void (*front)(ItemWriter&), void (*cellExtras)(ItemWriter&, const ScoreCell&),
                                std::size_t* replaced) {
  ItemWriter w;
  // One clamped value serves all parts below, so they agree on the last row.
  const int lastRow = std::clamp(Settings.Int(si::LastRow), 0, kMaxLastRow);
  w.Reserve(EstimatedScoreFileSize(lastRow));
  front(w);
  WriteBarEntries(w);
  WriteRowRecords(w, lastRow);
  for (int c = 0; c < 16; ++c) LineNum(w, Settings[si::ChannelPan + c]);
  for (int row = 0; row <= lastRow; ++row) LineStr(w, LyricsOfRow(row));
  WriteCellRecords(w, lastRow, cellExtras);
  // Read before TakeBytes hands the buffer away. The pointer may be null.
  if (replaced) *replaced = w.Replaced();
  return w.TakeBytes();
}

bool ReadScoreFileBytes(const std::string& path, std::string& bytes, std::string& why) {
  bool tooLarge = false;
  // On failure `why` first receives the plain reason, which the line below wraps into the user's
  // message. Excess size has its own text.
  if (ReadWholeFileUpTo(path, kMaxScoreFileBytes, bytes, tooLarge, &why)) return true;
  why = tooLarge ? "文件太大，不是乐曲文件。" : "无法读取文件（" + why + "）。";
  return false;
}

// The message says that the current score is unchanged, so call this only before ResetScore, as
// LoadScoreFileWith does.
void ReportScoreFileRefused(const std::string& path, const std::string& why) {
  MsgBox("打开乐曲文件失败：" + path + "\r\n" + why + "\r\n当前乐曲没有改动。", vbExclamation);
}

bool SaveScoreBytes(const std::string& path, const std::function<std::string(std::size_t* replaced)>& build) {
  // The question comes last in the condition, so it appears only for an untitled score under
  // another name than "temp". Any answer but yes goes on with the save without a title.
  if (TitleFromPath(path) != "temp" && ScoreTitle.empty() &&
      AskYesNoCancel("是否需要将文件名设置为曲名？", "取名同步") == vbYes) {
    // Must happen before `build`, or the new title would be missing from the bytes. It stays set
    // even if the write then fails.
    ScoreTitle = TitleFromPath(path);
  }
  std::size_t replaced = 0;
  const std::string bytes = build(&replaced);
  std::string why;
  WriteFailure failure = WriteFailure::None;
  std::error_code ec;
  // Asked before the write, because the failure message depends on whether there was an old file.
  const bool oldFile = std::filesystem::is_regular_file(path, ec);
  if (!WriteFileAtomic(path, bytes, &why, &failure)) {
    MsgBox(SaveFailureMessage(failure, path, why, oldFile), vbExclamation);
    return false;
  }
  // Only after a successful write, so that ScoreFileChangedOnDisk does not take this save for
  // another program's change.
  RememberScoreFileOnDisk(path, ScoreFileFingerprint(bytes));
  // Replaced characters are a warning, not a failure: the file is written and the result is still
  // true.
  if (replaced > 0) {
    MsgBox("乐曲已保存，但其中有 " + std::to_string(replaced) + " 个字符无法按 GBK 编码保存，已存为“?”。",
           vbInformation);
  }
  return true;
}

}  // namespace lor
