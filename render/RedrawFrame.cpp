/*
 * Does the bookkeeping around drawing a page: it gathers failures into one message, restores the
 * cursor glyph, fills in row-start bars and decides which empty rows and bars a print omits. The
 * omission tests read the Velocity byte of a bar cell as its mark. A mark is settled over a whole
 * system, whose first grid row comes from dividing the row by VoicesPerSystem, so SpreadBarMark
 * has to run before BarLeftOutOfPrint can see a cleared mark.
 */
#include "render/RedrawFrame.h"

#include <algorithm>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "platform/Dialogs.h"
#include "platform/Palette.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/RedrawPage.h"
#include "render/VisibleRows.h"

namespace lor {

std::function<void(const std::string&)> RedrawFailureReport = [](const std::string& message) { MsgBox(message); };
std::function<void()> UpdateStatusBar;

RedrawFailureLog::~RedrawFailureLog() {
  if (!message_.empty() && RedrawFailureReport) RedrawFailureReport(message_);
}

void RedrawFailureLog::Failed() {
  if (textObjectSeen_ && textFailureRecovery_) textFailureRecovery_();
  // The first message is kept, so the recovery above has to come before this return to run for
  // later failures too.
  if (!message_.empty()) return;
  if (textObjectSeen_) {
    message_ = "文本错误";
    return;
  }
  const std::string face = canvas_ != nullptr ? canvas_->FontName() : std::string();
  message_ = "无法找到相关字体，" + face + "打印的时候可能会出错，建议您安装相应字体，或者删除文本后重新输入。";
}

ScoreSettingsKeeper::ScoreSettingsKeeper() : cursorId_(CursorId) {}

ScoreSettingsKeeper::~ScoreSettingsKeeper() { CursorId = cursorId_; }

void EnsureRowStartBar(std::int32_t row) {
  // The test uses slot 46 because the count raised below lives there, one slot after the bar.
  if (!ScoreGrid.InRange(FirstColumn - 1, 46, row)) return;
  const ScoreCell& bar = ScoreGrid.Get(FirstColumn - 1, 45, row);
  if (bar.SymbolCode == 252) return;
  // Taken before the write, as bar may refer to the very cell that is overwritten. A cell that
  // already held another symbol was counted before, so only an empty one raises the count.
  const bool wasEmpty = bar.SymbolCode == 0;
  ScoreGrid.At(FirstColumn - 1, 45, row).SymbolCode = 252;
  if (wasEmpty) ScoreGrid.At(FirstColumn - 1, 46, row).SymbolCode += 1;
}

std::uint8_t RowStartMark(std::int32_t row) {
  return ScoreGrid.InRange(FirstColumn - 1, 45, row) ? ScoreGrid.Get(FirstColumn - 1, 45, row).Velocity : 0;
}

bool RowLeftOutOfPrint(std::int32_t row) { return Settings[1190] != 1 && RowStartMark(row) == 2; }

bool SystemLeftOutOfPrint(std::int32_t row) {
  const std::int32_t voices = VoicesPerSystem();
  const std::int32_t first = voices * (row / voices);
  // Rows past the score's last are never drawn: they hold no music.
  const std::int32_t last = std::min(first + voices - 1, Settings.Int(si::LastRow));
  for (std::int32_t r = first; r <= last; ++r)
    if (ScoreGrid.InRange(FirstColumn - 1, 45, r) && !RowLeftOutOfPrint(r)) return false;
  // Reached when no row in range is kept. The row's own mark then decides, which also covers a
  // system lying wholly past the last row, where the loop never runs.
  return RowLeftOutOfPrint(row);
}

namespace {

// True where every voice of the row's system that has a cell there marks
// it as the end of a bar it leaves empty.
bool EmptyInEveryVoice(std::int32_t column, std::int32_t slot, std::int32_t row) {
  const std::int32_t voices = VoicesPerSystem();
  // Integer division finds the system: with 3 voices, row 7 gives 3 * (7 / 3) = 6, so rows 6 to 8
  // are tested.
  const std::int32_t first = voices * (row / voices);
  for (std::int32_t r = first; r < first + voices; ++r) {
    if (!ScoreGrid.InRange(column, slot, r)) continue;
    const ScoreCell& cell = ScoreGrid.Get(column, slot, r);
    if (cell.SymbolCode != 0 && cell.Velocity != kEmptyBarMark) return false;
  }
  return true;
}

}  // namespace

bool BarLeftOutOfPrint(std::int32_t column, std::int32_t row) {
  if (PrintMode == 0 || Settings[1190] == 1 || !ScoreGrid.InRange(column, 45, row)) return false;
  return ScoreGrid.Get(column, 45, row).Velocity == kEmptyBarMark && EmptyInEveryVoice(column, 45, row);
}

std::uint8_t SpreadBarMark(std::int32_t column, std::int32_t slot, std::int32_t row, std::uint8_t mark) {
  if (mark == 0) return 0;
  const std::int32_t voices = VoicesPerSystem();
  const std::int32_t first = voices * (row / voices);
  // This test reads the marks the loop below overwrites, so it must come first. With three bar
  // cells whose Velocity is 2, 0 and 2, a mark of 2 becomes 0 and all three end at 0.
  if (mark == kEmptyBarMark && !EmptyInEveryVoice(column, slot, row)) mark = 0;
  for (std::int32_t r = first; r < first + voices; ++r) {
    if (!ScoreGrid.InRange(column, slot, r)) continue;
    ScoreCell& cell = ScoreGrid.At(column, slot, r);
    if (cell.Velocity != mark) cell.Velocity = mark;
  }
  return mark;
}

void DrawBlockMarks(Surface& canvas, std::int32_t firstDisplayRow, std::int32_t count) {
  if (Settings[si::BlockMarked] != 1 || PrintMode != 0) return;
  canvas.SetForeColor(QBColor(9));
  for (std::int32_t i = firstDisplayRow; i < firstDisplayRow + count; ++i) {
    const std::int32_t row = GridRowOfDisplayRow(i);
    for (std::int32_t c = FirstColumn; c < ColumnCount; ++c) {
      if (!ScoreGrid.InRange(c, 47, row) || ScoreGrid.Get(c, 47, row).SymbolCode != 1) continue;
      const double x = ColumnToX(c, row);
      canvas.Line(x, SlotToY(11, i), x + NominalColumnWidth, SlotToY(44, i), LineShape::FilledBox);
    }
  }
  canvas.SetForeColor(QBColor(0));
}

void SplitVerses(const std::string& text, std::array<std::string, 12>& verses) {
  for (auto& verse : verses) verse.clear();
  std::size_t start = 0;
  // Text after the twelfth separator is dropped, as the loop ends with the array.
  for (std::size_t k = 0; k < verses.size(); ++k) {
    const std::size_t cr = text.find('\r', start);
    if (cr == std::string::npos) {
      verses[k] = text.substr(start);
      return;
    }
    verses[k] = text.substr(start, cr - start);
    // start may now equal text.size(), which substr still accepts, so a separator at the very end
    // yields an empty verse.
    start = cr + 1;
    if (start < text.size() && text[start] == '\n') ++start;
  }
}

}  // namespace lor
