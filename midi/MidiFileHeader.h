// The start of an exported Standard MIDI File: the conductor track (texts,
// metre, key, tempo) and the first events of every voice track (program
// and pan), and the channel and program of each voice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lor {

// `ResetMidiMake`: empties every table of the export.
void ResetMidiMake();

// `BuildMidiHeader`: loads the start settings (set 0) without sending
// anything, then the conductor track and the program change and pan of
// every voice track at tick 0.
void BuildMidiHeader();

// `ExportProgramMap`: fills the channel of every voice and the program of
// every channel from the current settings (percussion voices on channel 9,
// no other voice there; the later of two voices on one channel gives its
// program) and returns the program of the channel.
int ExportProgramMap(int channel);

// The tempo meta event FF 51 03 of a tempo in quarters a minute: the
// microseconds a quarter, kept within 1..FFFFFF hex; a tempo that is not
// above 0 counts as 120.
std::uint32_t TempoMicros(double tempo);
std::string TempoEvent(std::uint32_t micros);

// FF 58 04 nn dd cc 08 for a numerator 1..255 and a power-of-two
// denominator 1..64; nothing for a metre the event cannot hold.
std::optional<std::string> TimeSignatureEvent(int numerator, int denominator);

// Sharps (flats negative) of the key at the start of the first row: the
// key signature of a staff row, the key of a numbered row; 0 without one.
int StartKeySharps();

}  // namespace lor
