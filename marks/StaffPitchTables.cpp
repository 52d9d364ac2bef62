// The slot-to-pitch and pitch-to-slot tables of a staff row under its clef
// and key, which both programs' `SlotToPitch` and `PitchToSlot` fill.
#include "marks/StaffPitchTables.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "core/ScoreCell.h"
#include "core/Settings.h"
#include "marks/KeyTables.h"
#include "platform/Rounding.h"

namespace lor {

namespace {

// Slot -> pitch and pitch -> slot, indices -100..150.
constexpr int kTableLo = -100, kTableHi = 150;
std::array<std::int32_t, kTableHi - kTableLo + 1> SlotPitchTable{};
std::array<std::int32_t, kTableHi - kTableLo + 1> PitchSlotTable{};
// Which pitches some slot of the staff carries; the fill values of
// PitchSlotTable cannot tell a missing pitch from one on slot 1.
std::array<bool, kTableHi - kTableLo + 1> PitchHasSlot{};

bool InTable(long long i) { return i >= kTableLo && i <= kTableHi; }
std::size_t TableIndex(long long i) { return static_cast<std::size_t>(i - kTableLo); }

int ClefBase(int clef) {
  switch (clef) {
    case 0: return 8;
    case 1: return 14;
    case 2: return 20;
    case 4: return 16;
    case 5: return 12;
    default: return 9;
  }
}

// Fills both tables for the clef and the key already in AlterationTable.
void FillPitchTables(int clef) {
  PitchHasSlot.fill(false);
  const int a = ClefBase(clef);
  // Octave bases far outside any real score would overflow the pitch; they
  // are held to a range that still lands every pitch off the tables.
  const double octaveBase = std::clamp(static_cast<double>(Settings[si::OctaveBase]), -100.0, 100.0);
  const long long top = RoundHalfEven(12.0 * octaveBase + 68.0) + 56;
  for (int s = -3; s <= 44; ++s) {
    const int n = s + a;
    const int b = n / 7;
    const int c = n % 7;
    const int d = c >= 3 ? 1 : 0;
    const long long p = top - 12LL * b - 2LL * c + d + KeyAlteration(s);
    SlotPitchTable[TableIndex(s)] = static_cast<std::int32_t>(std::clamp<long long>(p, INT32_MIN, INT32_MAX));
    if (InTable(p)) {
      PitchSlotTable[TableIndex(p)] = s;
      PitchHasSlot[TableIndex(p)] = true;
    }
  }
}

}  // namespace

bool StaffPitchHasSlot(long long pitch) { return InTable(pitch) && PitchHasSlot[TableIndex(pitch)]; }

std::int32_t StaffSlotToPitch(int clef, int keySharps, double slot, int offset) {
  BuildKeyAlterations(clef, keySharps);
  SlotPitchTable.fill(0);
  PitchSlotTable.fill(0);
  for (int i = 0; i <= 128; ++i) {
    SlotPitchTable[TableIndex(i)] = 1;
    PitchSlotTable[TableIndex(i)] = 1;
  }
  FillPitchTables(clef);
  const long long s = std::isfinite(slot) ? RoundHalfEven(std::clamp(slot, -1000.0, 1000.0)) : 0;
  const std::int32_t pitch = InTable(s) ? SlotPitchTable[TableIndex(s)] : 0;
  return pitch + offset;
}

std::int32_t StaffPitchToSlot(int clef, int keySharps, int pitch, int& flat) {
  BuildKeyAlterations(clef, keySharps);
  for (int i = kTableLo; i <= kTableHi; ++i) {
    const std::int32_t fill = i <= 60 ? 1 : 128;
    SlotPitchTable[TableIndex(i)] = fill;
    PitchSlotTable[TableIndex(i)] = fill;
  }
  FillPitchTables(clef);
  auto lookup = [](long long p) -> std::int32_t {
    if (InTable(p)) return PitchSlotTable[TableIndex(p)];
    return p <= 60 ? 1 : 128;
  };
  const bool own = InTable(pitch) && PitchHasSlot[TableIndex(pitch)];
  std::int32_t s;
  if (pitch != 0 && !own) {
    s = lookup(static_cast<long long>(pitch) + 1);
    flat = -1;
  } else {
    s = lookup(pitch);
    flat = 0;
  }
  // A pitch above the staff's range has no slot at all: keep it at the top.
  if (s > 44) s = -1;
  if (s < -1) s = -1;
  return s;
}

std::optional<StaffSpelling> StaffSpellingOfPitch(int clef, int keySharps, int pitch, SpellingLean lean, bool minor) {
  int flat = 0;
  StaffPitchToSlot(clef, keySharps, pitch, flat);
  // The tables and the key's alterations are those of this clef and key;
  // unaltered, the slots' pitches fall strictly from slot to slot.
  const SpelledPitch spelled = SpellPitch(keySharps, pitch, lean, minor);
  const int plain = pitch - spelled.alteration;
  for (int slot = -1; slot <= kSlotLastMusic; ++slot) {
    const int keyAlteration = KeyAlteration(slot);
    if (SlotPitchTable[TableIndex(slot)] - keyAlteration != plain) continue;
    if (spelled.alteration == keyAlteration) return StaffSpelling{slot, 0};
    switch (spelled.alteration) {
      case 1: return StaffSpelling{slot, kNoteSharp};
      case -1: return StaffSpelling{slot, kNoteFlat};
      default: return StaffSpelling{slot, kNoteNatural};
    }
  }
  return std::nullopt;
}

}  // namespace lor
