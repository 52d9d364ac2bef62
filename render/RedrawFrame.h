// Steps of the page redraw that both programs take alike: the failure log
// that reports a redraw's first failure once, the guard that gives the
// score its own settings back after the per-bar settings were applied for
// drawing, the score writes every drawn row needs (its row-start bar, a bar
// mark spread over its system), the block marks and the split of a lyric
// text into verses.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "core/BarSetValues.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"

namespace lor {

class Surface;

// Collects the failures of one redraw so that the user hears of them once,
// when the redraw ends. Before a text object has been drawn the first
// failure is taken for a missing font of the canvas, afterwards for a text
// error. A recovery given for text failures runs at each failure after a
// text object (the face that could not be set is replaced).
class RedrawFailureLog {
 public:
  explicit RedrawFailureLog(const Surface* canvas, std::function<void()> textFailureRecovery = {})
      : canvas_(canvas), textFailureRecovery_(std::move(textFailureRecovery)) {}
  ~RedrawFailureLog();
  RedrawFailureLog(const RedrawFailureLog&) = delete;
  RedrawFailureLog& operator=(const RedrawFailureLog&) = delete;

  template <typename Step>
  void Guard(Step&& step) {
    try {
      step();
    } catch (const std::exception&) {
      Failed();
    }
  }
  void TextObjectDrawn() { textObjectSeen_ = true; }

 private:
  void Failed();
  const Surface* canvas_;
  std::function<void()> textFailureRecovery_;
  std::string message_;
  bool textObjectSeen_ = false;
};

// The per-bar settings applied while drawing (metre, tempo, octave base,
// the voice tables, the drum map) and the tool cursor's glyph are the
// score's own again once the page is drawn, so a redraw never alters what
// a save would write.
class ScoreSettingsKeeper {
 public:
  ScoreSettingsKeeper();
  ~ScoreSettingsKeeper();
  ScoreSettingsKeeper(const ScoreSettingsKeeper&) = delete;
  ScoreSettingsKeeper& operator=(const ScoreSettingsKeeper&) = delete;

 private:
  KeepBarSetValues score_;
  std::int32_t cursorId_;
};

// Every drawn row has a row-start bar cell (code 252) of its own; it is
// written once and counted once in its column's occupancy.
void EnsureRowStartBar(std::int32_t row);

// The mark (Velocity) the compiler writes while printing into the bar cell
// of a bar its voice leaves empty, and into the row-start bar cell of a row
// whose bars are all empty.
inline constexpr std::uint8_t kEmptyBarMark = 2;

// The row-start bar's mark byte: 2 leaves the row's head, tempo mark and
// some bar lines out of a print while "过滤空小节线" is ticked.
std::uint8_t RowStartMark(std::int32_t row);
bool RowLeftOutOfPrint(std::int32_t row);
// The same for the whole system of the row: true only where every row of
// it is marked, so no voice of the system holds music on the page. A row
// of a system that holds music keeps its staff, head and system line, as
// the bar lines it shares with the other voices keep theirs.
bool SystemLeftOutOfPrint(std::int32_t row);

// True while printing with "过滤空小节线" ticked where the bar line in the
// column ends a bar that every voice of the row's system leaves empty: it
// is left out of the page.
bool BarLeftOutOfPrint(std::int32_t column, std::int32_t row);

// A non-zero bar mark of a bar cell applies to the same cell of every
// voice of its system; an empty bar's mark only where the bar is empty in
// every voice: a bar that holds music in one voice is no voice's empty bar,
// and its mark is cleared in all of them. Returns the cell's mark after.
std::uint8_t SpreadBarMark(std::int32_t column, std::int32_t slot, std::int32_t row, std::uint8_t mark);

// The marked columns of the shown rows as light-blue boxes from slot 11 to
// slot 44, on the screen picture only.
void DrawBlockMarks(Surface& canvas, std::int32_t firstDisplayRow, std::int32_t count);

// Splits a lyric text into at most twelve verses at CR LF (a lone CR ends
// a verse too).
void SplitVerses(const std::string& text, std::array<std::string, 12>& verses);

}  // namespace lor
