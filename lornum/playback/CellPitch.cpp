// Lornum's MIDI key of a numbered note cell.
#include "playback/CellPitch.h"

#include "core/Helpers.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"

namespace lor {

// Adds a numbered cell's degree, octave mark and octave base to 59, so semitone 1 in octave base 1
// gives 72 without a mark. The key offset or a drum rule follows, and the octave transposition
// applies last to them all. DegreeSemitone is shared state left set for callers.
double GetCellMidiPitch(int column, int slot, int row, int octaveBase) {
  DegreeSemitone = 0;
  const int voiceCount = VoiceCountNow();
  const int voice = voiceCount > 0 ? VoiceOfRow(row, voiceCount) : 0;
  DegreeSemitone = DegreeSemitones(ScoreGrid.Get(column, slot, row).DegreeBit);
  const int shift = ScoreGrid.InRange(column, slot - 1, row)
                        ? OctaveMarkSemitones(ScoreGrid.Get(column, slot - 1, row).SymbolCode)
                        : 0;
  const double plain = 59.0 + 12.0 * octaveBase + DegreeSemitone + shift;
  double key = plain + KeyOffset[1];
  if (Settings.Int(si::VoiceIsDrum + voice) == 1) {
    // 0 plays the program number as the key, 1 drops the key offset, other values change nothing.
    const int drumKey = Settings.Int(si::VoiceDrumKey + voice);
    if (drumKey == 0)
      key = Settings[si::VoiceProgram + voice];
    else if (drumKey == 1)
      key = plain;
  }
  return key + 12.0 * Settings[si::OctaveTransposition];
}

}  // namespace lor
