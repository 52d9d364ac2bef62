#include "lorstaff/render/LyricRoom.h"

#include <algorithm>

#include "core/PageGeometry.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "lorstaff/render/RowInk.h"
#include "lorstaff/render/RowTexts.h"
#include "render/Coordinates.h"
#include "render/RowRoom.h"
#include "render/VisibleRows.h"

namespace lor::lorstaff {

namespace {

// A row's note line, which the row room is measured from.
constexpr int kNoteLineSlot = 23;
// Twips kept clear between the last verse and the ink of the row under it.
constexpr double kClearOfLyrics = 60;

bool HasLyrics(std::int32_t row) { return LyricRowValid(row) && !LyricsOfRow(row).empty(); }

}  // namespace

void LayOutLyricRoom(std::int32_t firstDisplayRow, std::int32_t count, bool entryBoxes) {
  ClearRowRoom(std::max(0, Settings.Int(si::LastRow)));
  if (Settings[si::ProcessLyrics] != 0) return;
  const bool entry = entryBoxes && Settings.Int(si::LyricEntry) == 1;
  double lyricsAbove = 0;
  for (std::int32_t d = std::max(0, firstDisplayRow - 1); d < firstDisplayRow + count; ++d) {
    const std::int32_t row = GridRowOfDisplayRow(d);
    const bool lyrics = HasLyrics(row);
    const bool box = entry && d >= firstDisplayRow && LyricRowValid(row);
    if (lyricsAbove <= 0 && !lyrics && !box) continue;
    const MeasuredAsFirstShown measured(d);
    const double noteLine = SlotToY(kNoteLineSlot, d);
    const double above = lyricsAbove > 0 ? noteLine - RowInkTop(row, d) + kClearOfLyrics : 0;
    double bottom = lyrics ? LastVerseBottom(row, d) : -1e9;
    if (box) bottom = std::max(bottom, LyricBoxBottom(row, d));
    const double below = std::max(0.0, bottom - noteLine);
    SetRowInkReach(row, above, below);
    lyricsAbove = below;
  }
}

}  // namespace lor::lorstaff
