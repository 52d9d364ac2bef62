// The pitch passes of the performance compiler: numbered notes by degree
// and octave marks, staff notes by slot, clef and key, each with the
// accidentals in force.
#include "playback/NotePitch.h"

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

namespace lor {

namespace {

std::int16_t LeftCode(int column, int slot, int row) {
  return ScoreGrid.InRange(column - 1, slot, row) ? ScoreGrid.Get(column - 1, slot, row).SymbolCode : 0;
}

}  // namespace

void ComputePitch(int, int column, int slot, int row) {
  CompilerWorkState& w = CompilerWork;
  const int p = RoundHalfEven(GetCellMidiPitch(column, slot, row, w.CurrentOctaveBase));
  const int key =
      w.Accidentals.NumberedKey(p, LeftCode(column, slot, row), ScoreGrid.Get(column, slot, row).AccidentalCode, slot);
  ScoreGrid.At(column, slot, row).MidiKey = static_cast<std::uint8_t>(ClampMidiKey(key));
  Settings[si::OctaveTransposition] = 0;
}

StaffSlotSound StaffSlotSoundOf(int slot, int row) {
  const int voiceCount = Settings.Int(si::VoiceCount);
  const int voiceIndex = voiceCount > 0 ? VoiceOfRow(row, voiceCount) : 0;
  if (Settings.Int(si::VoiceIsDrum + voiceIndex) == 1 && voiceIndex < kDrumVoices && slot >= kDrumSlotLo &&
      slot <= kDrumSlotHi)
    return {DrumMapAt(voiceIndex, slot), 0, true};
  const ScoreCell& head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, row);
  const int keyed = SlotToPitch(head.DegreeBit, head.AccidentalCode, slot, 0);
  // SlotToPitch has just built the alterations of this clef and key.
  const int alteration = KeyAlteration(slot);
  return {keyed - alteration, alteration, false};
}

int StaffNoteKey(const StaffSlotSound& sound, int octaveShift, const AccidentalMemory& accidentals, int slot) {
  const int natural = sound.natural + (sound.drum ? 0 : 12 * octaveShift) + 12 * Settings.Int(si::OctaveTransposition);
  return accidentals.StaffKey(natural, sound.keyAlteration, slot);
}

void ApplyKeyPitch(int, int column, int slot, int row) {
  CompilerWorkState& w = CompilerWork;
  // An octave line ("8va" over the staff) sounds its notes an octave higher
  // (lower) in both programs, as the export writes them.
  const int key = StaffNoteKey(StaffSlotSoundOf(slot, row), w.OctaveShift, w.Accidentals, slot);
  ScoreGrid.At(column, slot, row).MidiKey = static_cast<std::uint8_t>(ClampMidiKey(key));
  Settings[si::OctaveTransposition] = 0;
}

}  // namespace lor
