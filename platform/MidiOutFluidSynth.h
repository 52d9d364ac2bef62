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

// True when the file starts like a SoundFont (a RIFF "sfbk" chunk). Cheap:
// reads twelve bytes.
bool LooksLikeSoundFont(const std::filesystem::path& file);

// The name of the built-in synthesizer in device lists.
std::string BuiltInSynthName();

// A synthesizer with a SoundFont; with audio it also plays through an audio
// driver (LOR_AUDIO_DRIVER names one, else PulseAudio, then ALSA).
class FluidSynthEngine {
 public:
  // What the engine shares with its worker thread.
  struct Loader;

  // The synthesizer and its driver at once, the SoundFont on a worker thread
  // (reading a large one takes most of a second), once the loads are not
  // held (platform/SoundFontGate.h). Until it is in, every message sent is
  // kept with its time and played once it is: the channel set-up at once,
  // the notes from then on as far apart as they were sent, so a note played
  // before the SoundFont is in sounds late rather than never. nullptr on
  // failure, with *status MMSYSERR_NODRIVER (no sound output, no SoundFont,
  // or a file that is not one) or MMSYSERR_ERROR, and the reason in *error.
  static std::unique_ptr<FluidSynthEngine> Start(bool withAudio, int* status, std::string* error);
  // Start, then wait for the SoundFont (and for the release of held loads);
  // a SoundFont that fails to load is a failure here (MMSYSERR_ERROR).
  static std::unique_ptr<FluidSynthEngine> Create(bool withAudio, int* status, std::string* error);
  // A load still waiting or running, or kept messages still playing, are
  // not waited for: the worker stops on its own and frees the synthesizer.
  ~FluidSynthEngine();
  FluidSynthEngine(const FluidSynthEngine&) = delete;
  FluidSynthEngine& operator=(const FluidSynthEngine&) = delete;

  fluid_synth_t* Synth() const { return synth_; }

  // Blocks until the SoundFont load has ended and the messages kept
  // meanwhile were played; true when it succeeded, else false with the
  // reason in *error. The synthesizer then stays silent.
  bool WaitLoaded(std::string* error = nullptr);
  // True once the SoundFont is in; kept messages may still be playing.
  bool Loaded() const;

  // Plays one complete MIDI message (channel messages and system reset).
  // Safe from any thread.
  void Send(const std::uint8_t* bytes, std::size_t n);

  // Every voice cut and every channel back to its start state, as a freshly
  // opened device.
  void Reset();

 private:
  FluidSynthEngine();

  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_audio_driver_t* driver_ = nullptr;
  std::shared_ptr<Loader> loader_;
};

// Opens the built-in synthesizer. It is started once and kept for the whole
// run; closing the returned device resets it. The open returns while the
// SoundFont is still loading. nullptr with *status on failure; a later open
// tries again.
std::unique_ptr<MidiOutDevice> OpenBuiltInSynth(int* status);
// Starts the built-in synthesizer on a worker thread (loading its library
// and opening the sound output), so that a program's first open, which
// takes that start or its failure, waits less or not at all.
void StartBuiltInSynthAhead();

}  // namespace lor
