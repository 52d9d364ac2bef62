// The MIDI key of a numbered note cell, shared by the performance compiler,
// note entry and the MIDI-file export.
#pragma once

#include <cstdint>

namespace lor {

// Semitone of the degree of the last cell GetCellMidiPitch read (0 = rest
// or no degree).
inline std::int32_t DegreeSemitone = 0;

// Semitones above the base key of a degree bit (1 = do .. 64 = si); 0 for a
// rest or a byte that names no degree.
int DegreeSemitones(std::uint8_t degreeBit);
// Semitones of the octave mark written above a numbered note (codes 58..63).
int OctaveMarkSemitones(std::int16_t code);

// Each program defines this: lornum/playback/CellPitch.cpp, lorstaff/playback/CellPitch.cpp.
// 59 + 12 x octaveBase + the degree's semitone + the octave mark in the
// slot above + KeyOffset element 1, with the percussion-voice rules, plus
// 12 x OctaveTransposition. Not limited to 0..127.
double GetCellMidiPitch(int column, int slot, int row, int octaveBase);

}  // namespace lor
