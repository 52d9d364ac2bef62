// The MIDI messages of the electronic keyboard window: melody on channel 2,
// the drum accompaniment on channel 10, pan on all sixteen channels. Every
// message goes to the program's MIDI output; a failing send is ignored, as
// a keyboard that cannot sound has nothing to report per note.
#pragma once

#include <cstdint>

namespace lor {

inline constexpr int kMelodyNoteOn = 0x91;
inline constexpr int kMelodyNoteOff = 0x81;
inline constexpr int kMelodyProgram = 0xC1;
inline constexpr int kDrumNoteOn = 0x99;
inline constexpr int kPanController = 10;

// status + first * 256 + second * 65536, the data bytes held to 0..127.
std::uint32_t KeyboardMessage(int status, int first, int second = 0);

void SendKeyboardMessage(std::uint32_t message);
// Program change 0xC1 with KeyboardProgram.
void SendMelodyProgram();
// Controller 10 with `pan` on channels 0..15.
void SendPanToAllChannels(int pan);

}  // namespace lor
