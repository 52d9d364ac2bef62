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

namespace {

constexpr std::int16_t kSharpSign = 8;
constexpr std::int16_t kFlatSign = 9;
constexpr std::int16_t kDoubleFlatSign = 10;
constexpr std::int16_t kNaturalSign = 12;
constexpr std::int16_t kDoubleSharpSign = 13;

std::int16_t LeftCode(int column, int slot, int row) {
  return ScoreGrid.InRange(column - 1, slot, row) ? ScoreGrid.Get(column - 1, slot, row).SymbolCode : 0;
}

}  // namespace

int ClampMidiKey(double key) {
  return std::clamp(RoundHalfEven(key), 0, 127);
}

void ComputePitch(int, int column, int slot, int row) {
  CompilerWorkState& w = CompilerWork;
  const int p = RoundHalfEven(GetCellMidiPitch(column, slot, row, w.CurrentOctaveBase));
  const std::int16_t left = LeftCode(column, slot, row);
  // A note's own accidental, like a sign just before it, names the note it
  // holds for in the rest of the bar: this one.
  const std::int16_t own = ScoreGrid.Get(column, slot, row).AccidentalCode;
  int key = p;
  // Every memory that applies replaces the key; the last one wins.
  if (w.KeyDoubleSharp[slot]) key = p + 2;
  if (w.KeySharp[slot]) key = p + 1;
  if (w.BarDoubleSharp[slot]) key = p + 2;
  if (w.BarSharp[slot]) {
    if (left == kSharpSign || own == 1) w.BarSharpPitch[slot] = p;
    if (p == w.BarSharpPitch[slot]) key = p + 1;
  }
  if (w.KeyFlat[slot]) {
    if (left == kFlatSign) w.KeyFlatPitch[slot] = p;
    if (p == w.KeyFlatPitch[slot]) key = p - 1;
  }
  if (w.KeyDoubleFlat[slot]) key = p - 2;
  if (w.BarFlat[slot]) {
    if (left == kFlatSign || own == -1) w.BarFlatPitch[slot] = p;
    if (p == w.BarFlatPitch[slot]) key = p - 1;
  }
  if (w.BarDoubleFlat[slot]) key = p - 2;
  if (w.BarNatural[slot]) {
    if (left == kNaturalSign || own == 3) w.BarNaturalPitch[slot] = p;
    if (p == w.BarNaturalPitch[slot]) key = p;
  }
  ScoreGrid.At(column, slot, row).MidiKey = static_cast<std::uint8_t>(ClampMidiKey(key));
  Settings[si::OctaveTransposition] = 0;
}

void ApplyKeyPitch(int, int column, int slot, int row) {
  CompilerWorkState& w = CompilerWork;
  const ScoreCell& head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, row);
  int p = SlotToPitch(head.DegreeBit, head.AccidentalCode, slot, 0) + 12 * w.OctaveShift;
  const int voiceCount = Settings.Int(si::VoiceCount);
  const int voiceIndex = voiceCount > 0 ? VoiceOfRow(row, voiceCount) : 0;
  if (Settings.Int(si::VoiceIsDrum + voiceIndex) == 1 && voiceIndex < kDrumVoices && slot >= kDrumSlotLo &&
      slot <= kDrumSlotHi)
    p = DrumMapAt(voiceIndex, slot);
  const int base = p + 12 * Settings.Int(si::OctaveTransposition);
  int key = base;
  // Every memory that is set applies here; the last one wins.
  if (w.KeyDoubleSharp[slot]) key = base + 2;
  if (w.KeySharp[slot]) key = base + 1;
  if (w.BarDoubleSharp[slot]) key = base + 2;
  if (w.BarSharp[slot]) key = base + 1;
  if (w.KeyFlat[slot]) key = base - 1;
  if (w.KeyDoubleFlat[slot]) key = base - 2;
  if (w.BarFlat[slot]) key = base - 1;
  if (w.BarDoubleFlat[slot]) key = base - 2;
  if (w.BarNatural[slot]) key = base;
  ScoreGrid.At(column, slot, row).MidiKey = static_cast<std::uint8_t>(ClampMidiKey(key));
  Settings[si::OctaveTransposition] = 0;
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
      case kSharpSign: key = &w.KeySharp; break;
      case kFlatSign: key = &w.KeyFlat; break;
      case kDoubleFlatSign: key = &w.KeyDoubleFlat; break;
      case kNaturalSign: key = &w.KeyNatural; break;
      case kDoubleSharpSign: key = &w.KeyDoubleSharp; break;
      default: return;
    }
    for (int s = slot - 21; s <= slot + 21; s += 7)
      if (s >= kCompilerSlotLo && s <= kCompilerSlotHi) (*key)[s] = 1;
    return;
  }
  switch (code) {
    case kSharpSign: w.BarSharp[slot] = 1; break;
    case kFlatSign: w.BarFlat[slot] = 1; break;
    case kDoubleFlatSign: w.BarDoubleFlat[slot] = 1; break;
    case kNaturalSign: w.BarNatural[slot] = 1; break;
    case kDoubleSharpSign: w.BarDoubleSharp[slot] = 1; break;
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
