#include "render/staff/FermataPlace.h"

#include <algorithm>
#include <cmath>

#include "core/ScoreGrid.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffStems.h"

namespace lor {

namespace {

// The fermata's ink reaches about a slot below its slot's y (its dot) and
// about two above it (its arc); a slot's blank stays between it and the
// stem's tip.
constexpr int kInkBelow = 1;
constexpr int kInkAbove = 2;
constexpr int kBlank = 1;

}  // namespace

int FermataSlotShift(int column, int slot, int row) {
  int shift = 0;
  for (const int voiceMode : {voice_mode::kFree, voice_mode::kLower, voice_mode::kUpper}) {
    const StaffChord chord = FindStaffChord(column, row, voiceMode);
    if (chord.notes == 0) continue;
    const ScoreCell& head = ScoreGrid.Get(column, chord.stemTop, row);
    if (!IsChordHead(head, voiceMode)) continue;
    const int stem = static_cast<int>(std::ceil(kStemSlots));
    if (!StemPointsDown(head) && slot < chord.stemTop) {
      const int tip = chord.stemTop - stem;
      shift = std::min(shift, tip - kBlank - kInkBelow - slot);
    } else if (StemPointsDown(head) && slot > chord.stemBottom) {
      const int tip = chord.stemBottom + stem;
      shift = std::max(shift, tip + kBlank + kInkAbove - slot);
    }
  }
  return shift;
}

}  // namespace lor
