#include "lornum/render/RowMarks.h"

#include <algorithm>
#include <optional>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScanSteps.h"
#include "core/ScoreGrid.h"
#include "lornum/marks/JumpWordPlace.h"
#include "lornum/render/ChordStack.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "lornum/render/StaffRowInk.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/RedrawState.h"
#include "render/staff/MarkRoom.h"

namespace lor::lornum {

std::vector<double> LowDotDepths(int count, std::uint8_t valueCode) {
  double base[3] = {1.1, 1.35, 1.7};
  switch (valueCode) {
    case 24: base[0] = 1.35, base[1] = 1.7, base[2] = 2.05; break;
    case 48: base[0] = 1.65, base[1] = 2.0, base[2] = 2.35; break;
    case 96: base[0] = 1.95, base[1] = 2.3, base[2] = 2.65; break;
    default: break;
  }
  return std::vector<double>(base, base + std::clamp(count, 0, 3));
}

std::vector<double> ChordLowDotDepths(int count) {
  static constexpr double kDepths[] = {0.9, 1.2, 1.5};
  return std::vector<double>(kDepths, kDepths + std::clamp(count, 0, 3));
}

double LowestUnderlineDepth(std::uint8_t valueCode) {
  switch (valueCode) {
    case 24: return 0.9;
    case 48: return 1.2;
    case 96: return 1.5;
    default: return 0;
  }
}

double FirstVerseDepth(std::int32_t row) {
  const double lyricSlot = (LyricSlot - 23) * static_cast<double>(SlotHeight);
  // A staff row's verses start below every mark of the staff.
  if (IsStaffLine(row) != 0) return std::max(lyricSlot, StaffRowInkReach(row).below + 30 * Zoom);
  const double d = DigitHalfHeight;
  // Below the note line, from slot 22 (the octave marks) on.
  const double slot22 = -static_cast<double>(SlotHeight);
  double bottom = 0;
  for (std::int32_t c = FirstColumn; c <= ColumnCount; ++c) {
    ++ScanSteps;
    if (!ScoreGrid.InRange(c, 23, row)) continue;
    const ScoreCell& note = ScoreGrid.Get(c, 23, row);
    if (note.SymbolCode == -1 && LowestUnderlineDepth(note.ValueCode) > 0)
      bottom = std::max(bottom, LowestUnderlineDepth(note.ValueCode) * d);
    const std::int16_t mark = ScoreGrid.Get(c, 22, row).SymbolCode;
    if (mark < kOneDotBelow || mark > kThreeDotsBelow) continue;
    const std::vector<double> depths = LowDotDepths(mark - 60, note.ValueCode);
    // The first dot hangs from the drawn slot height, the others from the
    // nominal one (as they are drawn); a dot is centred on its point.
    const double hang = depths.size() == 1 ? DrawSlotHeight : SlotHeight;
    bottom = std::max(bottom, slot22 + hang + depths.back() * d + OctaveDotRadius);
  }
  // Fermatas and wedges under the digits, with the blank they keep.
  const std::int32_t shown = Settings.Int(si::FirstShownRow);
  const double noteLine = SlotToY(23, shown);
  for (std::int32_t c = FirstNoteColumn; c <= ColumnCount; ++c) {
    if (!ScoreGrid.InRange(c, kSlotOccupancy, row) || ScoreGrid.Get(c, kSlotOccupancy, row).SymbolCode == 0) continue;
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
      if (IsRoomMark(ScoreGrid.Get(c, s, row).SymbolCode))
        if (const std::optional<InkBox> mark = RoomMarkInkClearOfLyrics(c, s, row, shown, false))
          bottom = std::max(bottom, mark->bottom - noteLine);
  }
  return bottom > 0 ? std::max(lyricSlot, bottom + 30 * Zoom) : lyricSlot;
}

double RowMarksTop(std::int32_t row, std::int32_t displayRow) {
  const double d = DigitHalfHeight;
  double top = SlotToY(23, displayRow) - d;
  for (std::int32_t c = FirstColumn; c <= ColumnCount; ++c) {
    for (std::int32_t slot = 5; slot <= 23; slot += 6) {
      if (!ScoreGrid.InRange(c, slot, row)) continue;
      const ScoreCell& note = ScoreGrid.Get(c, slot, row);
      if (note.SymbolCode != -1) continue;
      double reach = SlotToY(slot, displayRow) - StackShift(c, slot, row) - d;
      // High octave dots stand up to one and a half half-heights above.
      const std::int16_t mark = ScoreGrid.Get(c, slot - 1, row).SymbolCode;
      if (mark >= kThreeDotsAbove && mark <= kOneDotAbove) reach -= 1.6 * d;
      // A tuplet's arch and number rise about three slots and a digit.
      if (note.CellText == "357头" || note.CellText == "357尾") reach -= 3 * SlotHeight + d;
      top = std::min(top, reach);
    }
    // Fermatas, dynamics and wedges over the notes.
    if (!ScoreGrid.InRange(c, kSlotOccupancy, row) || ScoreGrid.Get(c, kSlotOccupancy, row).SymbolCode == 0) continue;
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
      if (IsRoomMark(ScoreGrid.Get(c, s, row).SymbolCode))
        if (const std::optional<InkBox> mark = RoomMarkInk(c, s, row, displayRow, false))
          top = std::min(top, mark->top);
  }
  // FINE, D.S., D.C. and the segno over the row.
  if (const std::optional<double> jumps = JumpMarksTop(displayRow)) top = std::min(top, *jumps);
  return top;
}

}  // namespace lor::lornum
