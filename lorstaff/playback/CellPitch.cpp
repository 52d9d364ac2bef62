// Lorstaff's MIDI key of a numbered note cell (`ComputePitch`'s unaltered
// key): a byte that names no degree is read from the note's line, and a
// percussion voice's note keeps the key of its degree without the key's
// offset.
#include "playback/CellPitch.h"

#include "core/Helpers.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"

namespace lor {

namespace {

bool NamesDegree(std::uint8_t degreeBit) {
  switch (degreeBit) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 32:
    case 64:
    case 128: return true;
    default: return false;
  }
}

// Semitones of the diatonic step of a line under the key: steps 0..6 give
// 0, 2, 4, 5, 7, 9, 11 (the remainder keeps the sign of the line).
int LineSemitones(int slot) {
  const int step = (slot + KeyOffset[1]) % 7;
  return step <= 2 ? 2 * step : 2 * step - 1;
}

}  // namespace

double GetCellMidiPitch(int column, int slot, int row, int octaveBase) {
  const std::uint8_t degreeBit = ScoreGrid.Get(column, slot, row).DegreeBit;
  DegreeSemitone = NamesDegree(degreeBit) ? DegreeSemitones(degreeBit) : LineSemitones(slot);
  const int mark = ScoreGrid.InRange(column, slot - 1, row)
                       ? OctaveMarkSemitones(ScoreGrid.Get(column, slot - 1, row).SymbolCode)
                       : 0;
  const int voiceCount = VoiceCountNow();
  const int voice = voiceCount > 0 ? VoiceOfRow(row, voiceCount) : 0;
  const bool drum = Settings[si::VoiceIsDrum + voice] == 1.0f;
  const double key = 59.0 + 12.0 * octaveBase + DegreeSemitone + mark + (drum ? 0 : KeyOffset[1]);
  return key + 12.0 * Settings[si::OctaveTransposition];
}

}  // namespace lor
