// The small General MIDI SoundFont the synthesizer tests play when the
// system has it installed.
#pragma once

namespace lor::test {

inline constexpr const char* kSmallSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

}  // namespace lor::test
