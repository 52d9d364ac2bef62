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
#include "playback/PitchCompiler.h"

namespace lor {

namespace {

std::int16_t LeftCode(int column, int slot, int row) {
  return ScoreGrid.InRange(column - 1, slot, row) ? ScoreGrid.Get(column - 1, slot, row).SymbolCode : 0;
}

}  // namespace

void ResetMeasureAccidentalsForExport() { ExportCompiler.Accidentals.ResetMeasure(); }

void ClearSlotAccidentalsForExport(int slot) { ExportCompiler.Accidentals.ClearSlot(slot); }

void ComputePitchForExport(int column, int slot, int row) {
  ExportCompilerState& w = ExportCompiler;
  const int p = RoundHalfEven(GetCellMidiPitch(column, slot, row, w.CompileOctave));
  Settings[si::OctaveTransposition] = 0;
  const int key =
      w.Accidentals.NumberedKey(p, LeftCode(column, slot, row), ScoreGrid.Get(column, slot, row).AccidentalCode, slot);
  ScoreGrid.At(column, slot, row).MidiKey = static_cast<std::uint8_t>(ClampMidiKey(key));
}

void ApplyKeyPitchForExport(int column, int slot, int row) {
  ExportCompilerState& w = ExportCompiler;
  const ScoreCell& head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, row);
  // SlotToPitch counts the octave base already; the octave marks add the
  // shift on top, as the player does.
  int b = SlotToPitch(head.DegreeBit, head.AccidentalCode, slot, 0) + 12 * w.OctaveShift;
  const int voiceCount = Settings.Int(si::VoiceCount);
  const int voice = voiceCount > 0 ? VoiceOfRow(row, voiceCount) : 0;
  if (Settings.Int(si::VoiceIsDrum + voice) == 1 && voice < kDrumVoices && slot >= kDrumSlotLo && slot <= kDrumSlotHi)
    b = DrumMapAt(voice, slot);
  const int key = w.Accidentals.StaffKey(b + 12 * Settings.Int(si::OctaveTransposition), slot);
  ScoreGrid.At(column, slot, row).MidiKey = static_cast<std::uint8_t>(ClampMidiKey(key));
  Settings[si::OctaveTransposition] = 0;
}

}  // namespace lor
