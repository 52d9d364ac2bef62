#pragma once
// The calls of libfluidsynth that the built-in synthesizer makes. The
// library is loaded when the synthesizer is first started, not with the
// program: with the thirty-odd libraries it needs (sound servers, audio file
// formats, SDL, Wayland) it made every start map, relocate and page in about
// a third more libraries before the first window could show.
#include <fluidsynth.h>

namespace lor {

struct FluidSynthCalls {
  decltype(&fluid_set_log_function) setLogFunction = nullptr;
  decltype(&new_fluid_settings) newSettings = nullptr;
  decltype(&delete_fluid_settings) deleteSettings = nullptr;
  decltype(&fluid_settings_setnum) settingsSetNum = nullptr;
  decltype(&fluid_settings_setstr) settingsSetStr = nullptr;
  decltype(&new_fluid_synth) newSynth = nullptr;
  decltype(&delete_fluid_synth) deleteSynth = nullptr;
  decltype(&new_fluid_audio_driver) newAudioDriver = nullptr;
  decltype(&delete_fluid_audio_driver) deleteAudioDriver = nullptr;
  decltype(&fluid_synth_sfload) sfload = nullptr;
  decltype(&fluid_synth_noteoff) noteOff = nullptr;
  decltype(&fluid_synth_noteon) noteOn = nullptr;
  decltype(&fluid_synth_key_pressure) keyPressure = nullptr;
  decltype(&fluid_synth_cc) cc = nullptr;
  decltype(&fluid_synth_program_change) programChange = nullptr;
  decltype(&fluid_synth_channel_pressure) channelPressure = nullptr;
  decltype(&fluid_synth_pitch_bend) pitchBend = nullptr;
  decltype(&fluid_synth_system_reset) systemReset = nullptr;
  // The thread count of the OpenMP runtime the library was built with;
  // nullptr when it uses none.
  void (*setOpenMpThreads)(int) = nullptr;
};

// Loads the library at the first call (safe from any thread); nullptr when
// it cannot be loaded or lacks a call: then there is no built-in synthesizer.
const FluidSynthCalls* FluidSynth();

}  // namespace lor
