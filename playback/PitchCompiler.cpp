#include "playback/PitchCompiler.h"

#include <algorithm>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "marks/KeyTables.h"
#include "playback/CellPitch.h"
#include "playback/CompilerState.h"

namespace lor {

int ClampMidiKey(double key) {
  return std::clamp(RoundHalfEven(key), 0, 127);
}

void ResetKeyAccidentals() {
  CompilerWorkState& w = CompilerWork;
  w.KeySharp.Clear();
  w.KeyDoubleSharp.Clear();
  w.KeyFlat.Clear();
  w.KeyDoubleFlat.Clear();
}

void ResetMeasureAccidentals() {
  CompilerWorkState& w = CompilerWork;
  w.BarDoubleSharp.Clear();
  w.BarSharp.Clear();
  w.BarFlat.Clear();
  w.BarDoubleFlat.Clear();
  w.BarNatural.Clear();
}

void ClearSlotAccidentals(int slot) {
  if (slot < kCompilerSlotLo || slot > kCompilerSlotHi) return;
  CompilerWorkState& w = CompilerWork;
  w.BarDoubleSharp[slot] = 0;
  w.BarSharp[slot] = 0;
  w.BarFlat[slot] = 0;
  w.BarDoubleFlat[slot] = 0;
  w.BarNatural[slot] = 0;
}

void RememberAccidentalSign(int code, int slot, bool headColumn) {
  if (slot < kCompilerSlotLo || slot > kCompilerSlotHi) return;
  CompilerWorkState& w = CompilerWork;
  ClearSlotAccidentals(slot);
  if (headColumn) {
    SlotArray<std::uint8_t>* key = nullptr;
    switch (code) {
      case kCodeSharpSign: key = &w.KeySharp; break;
      case kCodeFlatSign: key = &w.KeyFlat; break;
      case kCodeDoubleFlatSign: key = &w.KeyDoubleFlat; break;
      case kCodeNaturalSign: key = &w.KeyNatural; break;
      case kCodeDoubleSharpSign: key = &w.KeyDoubleSharp; break;
      default: return;
    }
    for (int s = slot - 21; s <= slot + 21; s += 7)
      if (s >= kCompilerSlotLo && s <= kCompilerSlotHi) (*key)[s] = 1;
    return;
  }
  switch (code) {
    case kCodeSharpSign: w.BarSharp[slot] = 1; break;
    case kCodeFlatSign: w.BarFlat[slot] = 1; break;
    case kCodeDoubleFlatSign: w.BarDoubleFlat[slot] = 1; break;
    case kCodeNaturalSign: w.BarNatural[slot] = 1; break;
    case kCodeDoubleSharpSign: w.BarDoubleSharp[slot] = 1; break;
    default: break;
  }
}

void RememberNoteAccidental(int accidentalCode, int slot) {
  if (slot < kCompilerSlotLo || slot > kCompilerSlotHi) return;
  CompilerWorkState& w = CompilerWork;
  ClearSlotAccidentals(slot);
  switch (accidentalCode) {
    case 1: w.BarSharp[slot] = 1; break;
    case 2: w.BarDoubleSharp[slot] = 1; break;
    case 3: w.BarNatural[slot] = 1; break;
    case -1: w.BarFlat[slot] = 1; break;
    case -2: w.BarDoubleFlat[slot] = 1; break;
    default: break;
  }
}

}  // namespace lor
