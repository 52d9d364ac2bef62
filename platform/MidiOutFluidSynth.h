#pragma once
// The built-in software synthesizer: FluidSynth with a General MIDI
// SoundFont, playing through the machine's sound system.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <fluidsynth.h>

#include "platform/MidiOutDevice.h"

namespace lor {

// The SoundFont to load: LOR_SOUNDFONT when it names a file, else the
// system's default General MIDI SoundFont, else TimGM6mb; empty when none.
std::filesystem::path FindSoundFont();

// The name of the built-in synthesizer in device lists.
std::string BuiltInSynthName();

// A synthesizer with the SoundFont loaded; with audio it also plays through
// an audio driver (LOR_AUDIO_DRIVER names one, else PulseAudio, then ALSA).
class FluidSynthEngine {
 public:
  // nullptr on failure, with *status MMSYSERR_NODRIVER (no sound output or no
  // SoundFont) or MMSYSERR_ERROR, and the reason in *error.
  static std::unique_ptr<FluidSynthEngine> Create(bool withAudio, int* status, std::string* error);
  ~FluidSynthEngine();
  FluidSynthEngine(const FluidSynthEngine&) = delete;
  FluidSynthEngine& operator=(const FluidSynthEngine&) = delete;

  fluid_synth_t* Synth() const { return synth_; }

  // Plays one complete MIDI message (channel messages and system reset).
  void Send(const std::uint8_t* bytes, std::size_t n);

  // Every voice cut and every channel back to its start state, as a freshly
  // opened device.
  void Reset();

 private:
  FluidSynthEngine() = default;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_audio_driver_t* driver_ = nullptr;
};

// Opens the built-in synthesizer. It is started once and kept for the whole
// run (loading a SoundFont takes up to a second); closing the returned device
// resets it. nullptr with *status on failure; a later open tries again.
std::unique_ptr<MidiOutDevice> OpenBuiltInSynth(int* status);

}  // namespace lor
