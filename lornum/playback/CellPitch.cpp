// Lornum's MIDI key of a numbered note cell.
#include "playback/CellPitch.h"

#include "core/Helpers.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"

namespace lor {

namespace {

int SemitoneOfDegree(std::uint8_t degreeBit) {
  switch (degreeBit) {
    case 1: return 1;
    case 2: return 3;
    case 4: return 5;
    case 8: return 6;
    case 16: return 8;
    case 32: return 10;
    case 64: return 12;
    default: return 0;
  }
}

int OctaveMarkShift(std::int16_t code) {
  switch (code) {
    case 58: return 36;
    case 59: return 24;
    case 60: return 12;
    case 61: return -12;
    case 62: return -24;
    case 63: return -36;
    default: return 0;
  }
}

}  // namespace

double GetCellMidiPitch(int column, int slot, int row, int octaveBase) {
  DegreeSemitone = 0;
  const int voiceCount = VoiceCountNow();
  const int voice = voiceCount > 0 ? VoiceOfRow(row, voiceCount) : 0;
  DegreeSemitone = SemitoneOfDegree(ScoreGrid.Get(column, slot, row).DegreeBit);
  const int shift =
      ScoreGrid.InRange(column, slot - 1, row) ? OctaveMarkShift(ScoreGrid.Get(column, slot - 1, row).SymbolCode) : 0;
  const double plain = 59.0 + 12.0 * octaveBase + DegreeSemitone + shift;
  double key = plain + KeyOffset[1];
  if (Settings.Int(si::VoiceIsDrum + voice) == 1) {
    const int drumKey = Settings.Int(si::VoiceDrumKey + voice);
    if (drumKey == 0)
      key = Settings[si::VoiceProgram + voice];
    else if (drumKey == 1)
      key = plain;
  }
  return key + 12.0 * Settings[si::OctaveTransposition];
}

}  // namespace lor
