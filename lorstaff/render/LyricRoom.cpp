#include "lorstaff/render/LyricRoom.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/PageGeometry.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "lorstaff/render/RowInk.h"
#include "lorstaff/render/RowTexts.h"
#include "render/Coordinates.h"
#include "render/RowRoom.h"
#include "render/VisibleRows.h"
#include "render/staff/BarNumber.h"
#include "render/staff/StaffSegno.h"

namespace lor::lorstaff {

namespace {

// A row's note line, which the row room is measured from.
constexpr int kNoteLineSlot = 23;
// Twips kept clear between the last verse and the ink of the row under it.
constexpr double kClearOfLyrics = 60;

// Twips the row's ink above its note line must clear the verse over it:
// its notes and marks, and the bar numbers over a system's first row. A
// row's middle line is set on a whole slot, which may take up to half a
// slot of the room; the numbers, which the verse would touch, keep it.
double InkAboveToClear(std::int32_t row, std::int32_t displayRow, double noteLine) {
  double above = noteLine - RowInkTop(row, displayRow);
  for (const InkBox& number : BarNumbersInk(row, displayRow))
    above = std::max(above, noteLine - number.top + SlotHeight / 2.0);
  return above;
}

bool HasLyrics(std::int32_t row) { return LyricRowValid(row) && !LyricsOfRow(row).empty(); }

// Twips the segnos over the row shown at the display row reach above its
// note line, risen over an ending's bracket; none without one.
std::optional<double> SegnosOverRow(std::int32_t displayRow) {
  const MeasuredAsFirstShown measured(displayRow);
  const std::optional<double> top = StaffSegnosTop(displayRow, -std::numeric_limits<double>::infinity(),
                                                   std::numeric_limits<double>::infinity());
  if (!top) return std::nullopt;
  return SlotToY(kNoteLineSlot, displayRow) - *top;
}

// The row shown at the display row keeps how far its ink reaches below its
// note line, so that a segno of the row under it stands clear of it.
void KeepInkBelow(std::int32_t displayRow) {
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  if (displayRow < 0 || row < 0 || RowInkBelow(row) > 0) return;
  const MeasuredAsFirstShown measured(displayRow);
  const double below = RowInkBottom(row, displayRow) - SlotToY(kNoteLineSlot, displayRow);
  SetRowInkReach(row, RowInkAbove(row), std::max(0.0, below));
}

}  // namespace

void LayOutLyricRoom(std::int32_t firstDisplayRow, std::int32_t count, bool entryBoxes) {
  ClearRowRoom(std::max(0, Settings.Int(si::LastRow)));
  const bool lyricsShown = Settings[si::ProcessLyrics] == 0;
  const bool entry = lyricsShown && entryBoxes && Settings.Int(si::LyricEntry) == 1;
  double lyricsAbove = 0;
  for (std::int32_t d = std::max(0, firstDisplayRow - 1); d < firstDisplayRow + count; ++d) {
    const std::int32_t row = GridRowOfDisplayRow(d);
    const bool lyrics = lyricsShown && HasLyrics(row);
    const bool box = entry && d >= firstDisplayRow && LyricRowValid(row);
    const std::optional<double> segnos = SegnosOverRow(d);
    if (lyricsAbove <= 0 && !lyrics && !box && !segnos) continue;
    if (segnos && lyricsAbove <= 0) KeepInkBelow(d - 1);
    const MeasuredAsFirstShown measured(d);
    const double noteLine = SlotToY(kNoteLineSlot, d);
    double above = lyricsAbove > 0 ? InkAboveToClear(row, d, noteLine) + kClearOfLyrics : 0;
    if (segnos) above = std::max(above, *segnos + kClearOfLyrics);
    double bottom = lyrics ? LastVerseBottom(row, d) : -1e9;
    if (box) bottom = std::max(bottom, LyricBoxBottom(row, d));
    const double below = std::max(0.0, bottom - noteLine);
    SetRowInkReach(row, above, below);
    lyricsAbove = below;
  }
}

}  // namespace lor::lorstaff
