#include "render/staff/RestClearance.h"

#include <algorithm>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "platform/Surface.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffGlyphs.h"

namespace lor {

namespace {

// Room between a rest and the nearest head of the other melody, in slots.
constexpr double kRestGap = 0.5;
// A head reaches this many slots above and below its own.
constexpr double kHeadHalfHeight = 1;

}  // namespace

int ClearRestSlot(int slot, std::int32_t glyph, int voiceMode, int firstColumn, int lastColumn, int row) {
  if (voiceMode != voice_mode::kUpper && voiceMode != voice_mode::kLower) return slot;
  const bool upper = voiceMode == voice_mode::kUpper;
  const int other = upper ? voice_mode::kLower : voice_mode::kUpper;
  bool found = false;
  int nearest = 0;
  for (int c = firstColumn; c <= lastColumn; ++c) {
    const StaffChord chord = FindStaffChord(c, row, other);
    if (chord.notes == 0) continue;
    const int edge = upper ? chord.stemTop : chord.stemBottom;
    nearest = !found ? edge : upper ? std::min(nearest, edge) : std::max(nearest, edge);
    found = true;
  }
  if (!found || SlotHeight <= 0) return slot;
  // The rest's ink in slots from the point it is centred on.
  const InkBox ink = StaffGlyphInk(glyph);
  const double top = ink.top / SlotHeight, bottom = ink.bottom / SlotHeight;
  if (upper) {
    while (slot - 2 >= kSlotFirstMusic && slot + bottom + kRestGap > nearest - kHeadHalfHeight) slot -= 2;
  } else {
    while (slot + 2 <= kSlotLastMusic && slot + top - kRestGap < nearest + kHeadHalfHeight) slot += 2;
  }
  return slot;
}

}  // namespace lor
