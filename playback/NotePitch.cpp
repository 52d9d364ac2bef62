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
#include "playback/PlaybackEdition.h"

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

void ApplyKeyPitch(int, int column, int slot, int row) {
  CompilerWorkState& w = CompilerWork;
  const ScoreCell& head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, row);
  int p = SlotToPitch(head.DegreeBit, head.AccidentalCode, slot, 0);
  if (ThisPlaybackEdition().StaffNotesTakeOctaveShift) p += 12 * w.OctaveShift;
  const int voiceCount = Settings.Int(si::VoiceCount);
  const int voiceIndex = voiceCount > 0 ? VoiceOfRow(row, voiceCount) : 0;
  if (Settings.Int(si::VoiceIsDrum + voiceIndex) == 1 && voiceIndex < kDrumVoices && slot >= kDrumSlotLo &&
      slot <= kDrumSlotHi)
    p = DrumMapAt(voiceIndex, slot);
  const int key = w.Accidentals.StaffKey(p + 12 * Settings.Int(si::OctaveTransposition), slot);
  ScoreGrid.At(column, slot, row).MidiKey = static_cast<std::uint8_t>(ClampMidiKey(key));
  Settings[si::OctaveTransposition] = 0;
}

}  // namespace lor
