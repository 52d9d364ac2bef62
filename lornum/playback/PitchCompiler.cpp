// Lornum's pitch passes of the performance compiler: numbered notes by
// degree and octave marks, staff notes by slot, clef and key, each with the
// accidentals in force.
#include "lornum/playback/PitchCompiler.h"

#include <algorithm>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "marks/KeyTables.h"
#include "playback/CellPitch.h"
#include "playback/CompilerState.h"
#include "playback/PitchCompiler.h"

namespace lor::lornum {

namespace {

std::int16_t LeftCode(int column, int slot, int row) {
  return ScoreGrid.InRange(column - 1, slot, row) ? ScoreGrid.Get(column - 1, slot, row).SymbolCode : 0;
}

}  // namespace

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
    if (left == kCodeSharpSign || own == 1) w.BarSharpPitch[slot] = p;
    if (p == w.BarSharpPitch[slot]) key = p + 1;
  }
  if (w.KeyFlat[slot]) {
    if (left == kCodeFlatSign) w.KeyFlatPitch[slot] = p;
    if (p == w.KeyFlatPitch[slot]) key = p - 1;
  }
  if (w.KeyDoubleFlat[slot]) key = p - 2;
  if (w.BarFlat[slot]) {
    if (left == kCodeFlatSign || own == -1) w.BarFlatPitch[slot] = p;
    if (p == w.BarFlatPitch[slot]) key = p - 1;
  }
  if (w.BarDoubleFlat[slot]) key = p - 2;
  if (w.BarNatural[slot]) {
    if (left == kCodeNaturalSign || own == 3) w.BarNaturalPitch[slot] = p;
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

}  // namespace lor::lornum
