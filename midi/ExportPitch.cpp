// Pitches of the MIDI-file export compiler: `ComputePitchForExport`,
// `ApplyKeyPitchForExport` and the accidental memories they read.
#include <algorithm>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "marks/KeyTables.h"
#include "midi/ExportCompiler.h"
#include "midi/ExportCompilerState.h"
#include "playback/CellPitch.h"
#include "playback/NotePitch.h"
#include "playback/PitchCompiler.h"

namespace lor {

namespace {

// A note in the grid's first column has no left neighbour, so it reports code 0 instead of reading
// outside the grid.
std::int16_t LeftCode(int column, int slot, int row) {
  return ScoreGrid.InRange(column - 1, slot, row) ? ScoreGrid.Get(column - 1, slot, row).SymbolCode : 0;
}

}  // namespace

void ResetMeasureAccidentalsForExport() { ExportCompiler.Accidentals.ResetMeasure(); }

void ClearSlotAccidentalsForExport(int slot) { ExportCompiler.Accidentals.ClearSlot(slot); }

// Rounds the cell's pitch to a whole key, then lets the slot's accidental memory settle the final
// key from it, the symbol to the left and the cell's own accidental.
void ComputePitchForExport(int column, int slot, int row) {
  ExportCompilerState& w = ExportCompiler;
  const int p = RoundHalfEven(GetCellMidiPitch(column, slot, row, w.CompileOctave));
  // Cleared once the pitch has been taken, so a transposition in force for this note does not
  // carry over to the next.
  Settings[si::OctaveTransposition] = 0;
  const int key =
      w.Accidentals.NumberedKey(p, LeftCode(column, slot, row), ScoreGrid.Get(column, slot, row).AccidentalCode, slot);
  // The clamp comes before the cast, since a key too large for a byte would wrap round to another
  // pitch.
  ScoreGrid.At(column, slot, row).MidiKey = static_cast<std::uint8_t>(ClampMidiKey(key));
}

void ApplyKeyPitchForExport(int column, int slot, int row) {
  ExportCompilerState& w = ExportCompiler;
  // The octave marks shift staff notes in the file as the player does.
  const int key = StaffNoteKey(StaffSlotSoundOf(slot, row), w.OctaveShift, w.Accidentals, slot);
  ScoreGrid.At(column, slot, row).MidiKey = static_cast<std::uint8_t>(ClampMidiKey(key));
  Settings[si::OctaveTransposition] = 0;
}

}  // namespace lor
