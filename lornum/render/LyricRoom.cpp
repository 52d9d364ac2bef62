#include "lornum/render/LyricRoom.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreCell.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "lornum/marks/JumpWordPlace.h"
#include "lornum/render/ChordStack.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "lornum/render/PageFurniture.h"
#include "lornum/render/RowMarks.h"
#include "lornum/render/StaffRowInk.h"
#include "render/Coordinates.h"
#include "render/RedrawFrame.h"
#include "render/RedrawState.h"
#include "platform/Surface.h"
#include "render/RowRoom.h"
#include "render/VisibleRows.h"
#include "render/staff/BarNumber.h"
#include "render/staff/MarkRoom.h"

namespace lor::lornum {

namespace {

// Every row leaves room below its notes for two verses; lyrics that reach
// lower push the next row down.

// Index of the last verse drawn, or -1 when none is.
int LastVerse(const std::string& text) {
  SplitVerses(text, LyricVerses);
  for (int k = 9; k >= 0; --k)
    if (!LyricVerses[static_cast<std::size_t>(k)].empty()) return k;
  return -1;
}

}  // namespace

double LyricFontSize() {
  const FontSlot& slot = FontSlots[2];
  // Ten-point lyrics print a point smaller, so a Chinese syllable fills one column.
  if (slot.face == TextFontFace && slot.size == 10) return (10 - 1) * FontScale;
  return static_cast<double>(slot.size) * FontScale;
}

void SelectLyricFont(Surface& surface) {
  surface.SetFontName(FontSlots[2].face);
  surface.SetFontSize(LyricFontSize());
  surface.SetFontBold(FontSlots[2].bold != 0);
}

double VerseSpacing(Surface& surface) {
  SelectLyricFont(surface);
  return std::max(Zoom * static_cast<double>(Settings[si::NoteSpacing]), surface.TextHeight("啊"));
}

const std::string* RowLyrics(std::int32_t row) {
  const std::int64_t index = static_cast<std::int64_t>(row) + kLyricRowOffset;
  if (index < 0 || index >= static_cast<std::int64_t>(LyricTexts.size())) return nullptr;
  const std::string& text = LyricTexts[static_cast<std::size_t>(index)];
  return text.empty() ? nullptr : &text;
}

namespace {

// The rows before and after the page whose room a page redraw lays out: a
// row's place reads the room of the row shown above it, and a mark may
// reach a row beside the page.
constexpr std::int32_t kRoomRowsAround = 2;

// What every row's room is measured with, taken once a layout.
struct RoomMeasures {
  bool lyrics = false;
  double spacing = 0;
  double usualRoom = 0;
  double clear = 0;  // the blank kept between a row of tall chords and the row above
};

RoomMeasures MeasuresNow() {
  RoomMeasures m;
  m.lyrics = Settings[si::ProcessLyrics] == 0;
  m.spacing = VerseSpacing(CurrentSurface());
  m.usualRoom = (LyricSlot - 23) * static_cast<double>(SlotHeight) + m.spacing;
  m.clear = DigitHalfHeight;
  return m;
}

bool HasVerses(std::int32_t row, const RoomMeasures& m) {
  const std::string* text = m.lyrics ? RowLyrics(row) : nullptr;
  return text != nullptr && LastVerse(*text) >= 0;
}

// The grid row shown above the row when it has verses; -1 otherwise.
std::int32_t RowWithVersesAbove(std::int32_t row, const RoomMeasures& m) {
  const std::int32_t displayRow = DisplayRowOfGridRow(row);
  if (displayRow <= 0) return -1;
  const std::int32_t above = GridRowOfDisplayRow(displayRow - 1);
  return above < 0 || above == row || !HasVerses(above, m) ? -1 : above;
}

// Where a staff row's lyrics meet the row shown under them (or a staff
// row stands under lyrics), the lower row stands low enough for its ink
// to clear the last verse. Numbered rows under numbered lyrics keep the
// usual room, but for the bar numbers over a system's first row, which
// clear the verse too.
bool ClearsLyricsAbove(std::int32_t row, const RoomMeasures& m) {
  const std::int32_t above = RowWithVersesAbove(row, m);
  return above >= 0 && (IsStaffLine(row) != 0 || IsStaffLine(above) != 0);
}

// The bottom of a row's last verse on the display row; far above the page
// for a row without verses.
double LastVerseBottom(std::int32_t row, std::int32_t displayRow) {
  const RoomMeasures m = MeasuresNow();
  const std::string* text = m.lyrics ? RowLyrics(row) : nullptr;
  const int last = text != nullptr ? LastVerse(*text) : -1;
  if (last < 0) return -std::numeric_limits<double>::infinity();
  return SlotToY(kSlotStaffMiddleLine, displayRow) + FirstVerseDepth(row) + (last + 1) * m.spacing;
}

void LayOutRow(std::int32_t row, const RoomMeasures& m) {
  const std::string* text = m.lyrics ? RowLyrics(row) : nullptr;
  const int last = text != nullptr ? LastVerse(*text) : -1;
  const NotesReach reach = RowNotesReach(row);
  // A staff row's ink: its lines, notes and marks.
  double below = IsStaffLine(row) != 0 ? StaffRowInkReach(row).below : reach.below;
  if (last >= 0) {
    const double depth = FirstVerseDepth(row) + last * m.spacing;
    SetRowRoomBelow(row, std::max(0.0, depth - m.usualRoom));
    below = std::max(below, depth + m.spacing);
  }
  const double stackAbove = reach.stacked ? reach.above + m.clear : 0;
  double above = stackAbove;
  // A jump word or segno over the row, risen over an ending's bracket.
  const std::int32_t displayRow = DisplayRowOfGridRow(row);
  if (const std::optional<double> jumps = displayRow >= 0 ? JumpMarksTop(displayRow) : std::nullopt)
    above = std::max(above, SlotToY(kSlotStaffMiddleLine, displayRow) - *jumps + m.clear);
  if (ClearsLyricsAbove(row, m))
    above = std::max(above, (IsStaffLine(row) != 0 ? StaffRowInkReach(row).above : reach.above) + m.clear);
  if (displayRow >= 0 && RowWithVersesAbove(row, m) >= 0)
    for (const InkBox& number : BarNumbersInk(row, displayRow))
      above = std::max(above, SlotToY(kSlotStaffMiddleLine, displayRow) - number.top + m.clear);
  SetRowInkReach(row, above, below);
  // Chords stacked over the row and nothing else rising higher: the row
  // stands as low as its chords need where they stand under the notes of
  // the numbered row shown before it.
  const std::int32_t upper = displayRow > 0 ? GridRowOfDisplayRow(displayRow - 1) : -1;
  if (reach.stacked && above == stackAbove && IsStaffLine(row) == 0 && upper >= 0 && upper != row &&
      IsStaffLine(upper) == 0 && !HasVerses(upper, m))
    SetRowInkStep(row, upper, InterlockedRowsStep(upper, row, m.clear));
}

// A page's first row clears the title drawn over it.
void SetHeadRoom() {
  if (const std::optional<double> room = TitleRoomOverFirstRow()) SetPageHeadRoom(*room);
}

}  // namespace

void LayOutRowRoom() {
  const std::int32_t lastRow = std::max(0, Settings.Int(si::LastRow));
  ClearRowRoom(lastRow);
  SetHeadRoom();
  const RoomMeasures m = MeasuresNow();
  for (std::int32_t row = 0; row <= lastRow; ++row) LayOutRow(row, m);
  // The jump words over a row take their room with the row's (LayOutRow).
  LayOutMarkRoom(0, lastRow + 1, LastVerseBottom, nullptr);
}

void LayOutShownRowRoom(std::int32_t firstDisplayRow, std::int32_t count) {
  const std::int32_t lastRow = std::max(0, Settings.Int(si::LastRow));
  ClearRowRoom(lastRow);
  SetHeadRoom();
  const RoomMeasures m = MeasuresNow();
  const std::int32_t from = std::max(0, GridRowOfDisplayRow(firstDisplayRow - kRoomRowsAround));
  const std::int32_t to = std::min(lastRow, GridRowOfDisplayRow(firstDisplayRow + count + kRoomRowsAround));
  for (std::int32_t row = from; row <= to; ++row) LayOutRow(row, m);
  LayOutMarkRoom(firstDisplayRow - kRoomRowsAround, count + 2 * kRoomRowsAround, LastVerseBottom, nullptr);
}

}  // namespace lor::lornum
