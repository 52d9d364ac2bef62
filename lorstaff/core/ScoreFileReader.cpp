// Lorstaff's score-file reader: the file of version "jianpuZuz#5.0" read
// and checked in full before anything of the current score changes.
#include <algorithm>
#include <string>
#include <utility>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreLimits.h"
#include "lorstaff/core/ScoreFileContent.h"
#include "marks/ArcTag.h"
#include "platform/Rounding.h"

namespace lor::lorstaff {

namespace {

constexpr std::int16_t kCodeTextObject = 90;
constexpr const char* kTextObjectStyleFields = "~false~false~";
constexpr int kCellItems = 14;

void ReadFonts(ScoreItems& in, ScoreFileContent& f) {
  for (int slot = 1; slot <= 8; ++slot) {
    ScoreFileFont& font = f.Fonts[slot];
    font.Face = in.Str();
    font.Size = in.IntIn(0, 1000, "字号超出范围。");
    font.Bold = in.Int();
  }
}

// The position is tested before Grid.At is used, so a record that lies outside the grid is refused
// instead of being written into it.
void ReadCell(ScoreItems& in, ScoreFileContent& f) {
  ScoreFileCellItems record = ReadScoreFileCellItems(in, kCellItems);
  const int column = record.Column, slot = record.Slot, row = record.Row;
  // The writer stores rows 0..LastRow and slots -3..45 only; the counts,
  // marks and lyrics above are the program's own.
  if (!f.Grid.InRange(column, slot, row) || row < 0 || slot < kSlotFirstMusic || slot > kSlotBarLine) {
    in.Fail("单元格位置超出乐谱范围。");
  }
  ScoreCell& cell = f.Grid.At(column, slot, row);
  StoreScoreFileCellItems(cell, record.Read, kCellItems);

  // ApplyScoreFile raises ArcPairCounter to at least this number, so that the counter is never
  // below a pair already in the loaded score.
  if (!cell.CellText.empty()) f.LargestArcPair = std::max(f.LargestArcPair, ArcPairNumberOfItems(cell.CellText));
  SettleScoreFileCell(f.Grid, column, slot, row);
  // The added fields bring three "~" of their own, so a text with two ends up with five and no
  // longer passes this test.
  if (cell.SymbolCode == kCodeTextObject && TextObjectLacksStyleFields(cell.CellText)) {
    cell.CellText += kTextObjectStyleFields;
  }
}

// Takes the items strictly in file order. The header must come first: its LastRow sizes the grid
// and the lyrics, and its VoiceCount sets how many voices follow.
void ReadScore(ScoreItems& in, ScoreFileContent& f) {
  if (in.Str() != kScoreFileTag) {
    throw ScoreFileDamaged{"这不是五线谱乐曲文件（jianpuZuz#5.0），本程序不能读它。"};
  }
  ReadScoreFileHeader(in, f.Header, [&f](ScoreItems& items) { f.BarlinesJoined = items.Num(); });
  const int lastRow = RoundHalfEven(f.Header.LastRow);
  // With FirstColumn 2 and ColumnCount 57 this spans columns 0 to 59, so the grid geometry must be
  // set before a file is parsed.
  f.Grid.Create(FirstColumn - 2, ColumnCount + 2, lastRow + 1 + CellGrid::kGrowthRows);
  ReadScoreFileLayout(in, f.Layout);
  ReadFonts(in, f);
  // The bound is inclusive: a VoiceCount of 3 reads four voices, 0 to 3.
  for (int v = 0; v <= RoundHalfEven(f.Header.VoiceCount); ++v) f.Voices.push_back(ReadScoreFileVoice(in, true));
  f.BarEntries = ReadBarEntries(in, true, true);
  f.Rows = ReadRowRecords(in);
  for (float& pan : f.Pans) pan = in.WholeNum("声像超出范围。");
  f.Lyrics.reserve(static_cast<std::size_t>(lastRow) + 1);
  for (int row = 0; row <= lastRow; ++row) f.Lyrics.push_back(in.Str());
  // Blank lines between the cell records are no cells.
  for (in.SkipBlankLines(); !in.AtEnd(); in.SkipBlankLines()) ReadCell(in, f);
}

}  // namespace

bool TextObjectLacksStyleFields(const std::string& text) { return std::count(text.begin(), text.end(), '~') < 3; }

// `out` is emptied first because ReadScore appends to its vectors, and again on failure so that no
// half-read score stays in it.
bool ParseScoreFile(std::string bytes, ScoreFileContent& out, std::string& error) {
  out = ScoreFileContent{};
  if (ReadScoreFileItems(std::move(bytes), [&](ScoreItems& in) { ReadScore(in, out); }, error)) return true;
  out = ScoreFileContent{};
  return false;
}

}  // namespace lor::lorstaff
