// Parts of the score file that both editions write and read in the same
// form: the checked item reader, the per-bar settings entries, the row
// attributes, the first fourteen items of a cell record, and the steps
// around reading and writing a whole file (size limit, title question,
// temporary file and rename, the messages).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/RowInfo.h"
#include "core/ScoreCell.h"
#include "core/SettingsSet.h"
#include "platform/ItemFile.h"

namespace lor {

// Why a file was refused, for the user.
inline constexpr const char* kFileCutShort = "文件不完整，可能在保存时被截断。";
struct ScoreFileDamaged {
  std::string what;
};

// The item reader with the checks every value of a score file needs: a
// failed read or a value out of its range throws ScoreFileDamaged, naming
// the line.
class ScoreItems {
 public:
  explicit ScoreItems(std::string bytes) : r_(std::move(bytes)) {}

  std::string Str();
  float Num();
  // A single that is later taken as a whole number.
  float WholeNum(const char* what);
  std::int32_t Int();
  std::int32_t IntIn(std::int32_t lo, std::int32_t hi, const char* what);
  std::uint8_t Byte(const char* what) { return static_cast<std::uint8_t>(IntIn(0, 255, what)); }
  std::int16_t Short(const char* what) { return static_cast<std::int16_t>(IntIn(-32768, 32767, what)); }
  bool AtEnd() const { return r_.AtEnd(); }
  void SkipBlankLines() { r_.SkipBlankLines(); }

  [[noreturn]] void Fail(const std::string& what) const;

 private:
  void Check();

  ItemReader r_;
  std::size_t line_ = 1;
};

// Refuses (through `in`) a tempo, octave base or metre out of range: the
// header's, or an active per-bar entry's.
void CheckTempoOctaveMetre(ScoreItems& in, float tempo, float octaveBase, float numerator, float denominator);
// The same check for readers of other files: why the values are refused,
// or nullptr when they are in range.
const char* TempoOctaveMetreProblem(float tempo, float octaveBase, float numerator, float denominator);
// True when a value later taken as a whole number fits one.
bool FitsWholeNumber(float value);
// "第 <line> 行：" + what: where a file's value was refused, for the user.
std::string RefusedAtLine(std::size_t line, const std::string& what);

// The per-bar values a file stores for one SettingsSet entry.
struct ScoreFileBarEntry {
  int Index = 0;
  std::int32_t SetActive = 0, SetMeterNumerator = 0, SetMeterDenominator = 0, SetTempo = 0, SetOctaveBase = 0;
  std::array<std::int32_t, SettingsSetEntry::kVoices> SetBeatAccent{}, SetProgram{}, SetDrumKey{}, SetIsDrum{},
      SetVolume{}, SetRowDefault{};
  bool HasRowDefaults = false;
  // Drum keys of the voices whose drum flag is 1, slot -3..44 by voice.
  std::vector<std::pair<int, std::array<std::uint8_t, SettingsSetEntry::kDrumSlots>>> DrumMaps;
};

struct ScoreFileRow {
  int Row = 0;
  RowRecord Fields;  // fields 0..7 as stored
};

// The count of entries, then each entry: its index, the five values, and
// per voice 0..20 the tables (the row defaults when `rowDefaults`) and,
// for a percussion voice when `drumMaps`, its 48 slot keys.
std::vector<ScoreFileBarEntry> ReadBarEntries(ScoreItems& in, bool rowDefaults, bool drumMaps);
// The count of rows (an empty item is 0), then each row record.
std::vector<ScoreFileRow> ReadRowRecords(ScoreItems& in);
// The read entries and rows into SettingsSet and RowInfo; what the file
// does not hold keeps what it had.
void ApplyBarEntries(const std::vector<ScoreFileBarEntry>& entries);
void ApplyRowRecords(const std::vector<ScoreFileRow>& rows);

// One item and the line end.
void LineNum(ItemWriter& w, float value);
void LineInt(ItemWriter& w, std::int64_t value);
void LineStr(ItemWriter& w, const std::string& text);
// The SettingsSet entries in use, as ReadBarEntries reads them (with row
// defaults and drum maps).
void WriteBarEntries(ItemWriter& w);
// The rows 0..lastRow that carry attributes, an empty count when none.
void WriteRowRecords(ItemWriter& w, int lastRow);
// The fourteen items a cell record starts with: column, slot, tuplet
// number, degree or note kind, code, row, text, accidental, dots, value,
// beam role, voice mode, the 16-bit value, stem. No line end.
void WriteCellItems(ItemWriter& w, int column, int slot, int row, const ScoreCell& c);
// The bytes of the current score's file. `front` writes what the
// editions' files differ in (tag, header, layout, fonts, voices); then
// come the per-bar entries, the row records, the 16 pans, the lyrics of
// rows 0..LastRow and one line per cell of those rows, columns FirstColumn
// .. ColumnCount - 1, slots -3..45 whose SymbolCode is not 0, row by row,
// column by column, slot by slot: the fourteen items and whatever
// `cellExtras` (when given) adds. `replaced` receives the number of
// characters GBK cannot hold, written as '?'.
std::string BuildScoreFileBytes(void (*front)(ItemWriter&), void (*cellExtras)(ItemWriter&, const ScoreCell&),
                                std::size_t* replaced);

// Far above the largest score (about 13 MB for 3000 full rows): a bigger
// file is not read into memory at all.
inline constexpr std::uintmax_t kMaxScoreFileBytes = 256u << 20;

// The whole file, or false with the reason for the user in `why`.
bool ReadScoreFileBytes(const std::string& path, std::string& bytes, std::string& why);
// Tells the user that the file was not opened, and why; the score is as it was.
void ReportScoreFileRefused(const std::string& path, const std::string& why);

// Saving: asks once whether to take the file name as the title when the
// score has none (never for "temp"), builds the bytes, writes them through
// a temporary file and tells the user of a failure (false: the old file
// is whole) or of characters GBK cannot hold.
bool SaveScoreBytes(const std::string& path, const std::function<std::string(std::size_t* replaced)>& build);

}  // namespace lor
