/*
 * Turns a row's lyric text into lyric cells. DistributeLyrics clears the old cells, splits the
 * text into verses and writes each into its own slot. Clearing must come first, because WriteVerse
 * appends to a cell's text and a second run would otherwise double the syllables.
 */
#include "marks/Lyrics.h"

#include <string>
#include <vector>

#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/Utf8.h"

namespace lor {

namespace {

// Empty text still gives one empty verse. A CR LF pair counts as one break, and the break after
// the tenth verse ends the split.
std::vector<std::string> SplitVerses(const std::string& text) {
  std::vector<std::string> verses(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch != '\r' && ch != '\n') {
      verses.back() += ch;
      continue;
    }
    if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (static_cast<int>(verses.size()) == kLyricVerses) break;
    verses.emplace_back();
  }
  return verses;
}

// Only cells with the lyric code are emptied; other symbols in these slots stay.
void ClearLyricCells(int row) {
  for (int n = 0; n < kLyricVerses; ++n) {
    const int slot = kSlotFirstLyric + n;
    if (!ScoreGrid.LineStored(slot, row)) continue;
    for (int c = FirstNoteColumn; c < ColumnCount; ++c) {
      ScoreCell& cell = ScoreGrid.At(c, slot, row);
      if (cell.SymbolCode != kCodeLyric) continue;
      cell.CellText.clear();
      EmptySymbol(cell, c, row);
    }
  }
}

// The position advances in halves and is truncated to a column, so two ASCII letters share the
// first column and a Chinese character after them takes the second. A space joins the text of a
// filled cell.
void WriteVerse(const std::string& verse, int slot, int row) {
  double position = FirstNoteColumn;
  for (std::size_t i = 0; i < verse.size();) {
    const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(verse[i]));
    const std::string ch = verse.substr(i, length);
    i += length;
    const int column = static_cast<int>(position);
    position += LyricColumns(static_cast<unsigned char>(ch[0]));
    if (column >= ColumnCount) continue;
    ScoreCell& cell = ScoreGrid.At(column, slot, row);
    if (ch == " " && cell.SymbolCode == 0) continue;
    PutSymbol(cell, kCodeLyric, column, row);
    cell.CellText += ch;
  }
}

}  // namespace

void DistributeLyrics(int row) {
  if (row + kLyricRowOffset < 0 || row + kLyricRowOffset >= static_cast<int>(LyricTexts.size())) return;
  if (!ScoreGrid.InRange(FirstNoteColumn, kSlotFirstLyric + kLyricVerses - 1, row)) return;
  ClearLyricCells(row);
  const std::vector<std::string> verses = SplitVerses(LyricsOfRow(row));
  for (std::size_t n = 0; n < verses.size(); ++n) WriteVerse(verses[n], kSlotFirstLyric + static_cast<int>(n), row);
}

std::int32_t LastRowIndex() { return Settings.Int(si::LastRow); }

}  // namespace lor
