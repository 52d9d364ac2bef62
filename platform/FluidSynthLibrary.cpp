#include "platform/FluidSynthLibrary.h"

#include <dlfcn.h>

namespace lor {

namespace {

template <typename Call>
bool Find(void* library, const char* name, Call& call) {
  call = reinterpret_cast<Call>(dlsym(library, name));
  return call != nullptr;
}

}  // namespace

const FluidSynthCalls* FluidSynth() {
  static const FluidSynthCalls* const loaded = []() -> const FluidSynthCalls* {
    void* library = dlopen("libfluidsynth.so.3", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static FluidSynthCalls calls;
    const bool found =
        Find(library, "fluid_set_log_function", calls.setLogFunction) &&
        Find(library, "new_fluid_settings", calls.newSettings) &&
        Find(library, "delete_fluid_settings", calls.deleteSettings) &&
        Find(library, "fluid_settings_setnum", calls.settingsSetNum) &&
        Find(library, "fluid_settings_setstr", calls.settingsSetStr) &&
        Find(library, "new_fluid_synth", calls.newSynth) && Find(library, "delete_fluid_synth", calls.deleteSynth) &&
        Find(library, "new_fluid_audio_driver", calls.newAudioDriver) &&
        Find(library, "delete_fluid_audio_driver", calls.deleteAudioDriver) &&
        Find(library, "fluid_synth_sfload", calls.sfload) && Find(library, "fluid_synth_noteoff", calls.noteOff) &&
        Find(library, "fluid_synth_noteon", calls.noteOn) &&
        Find(library, "fluid_synth_key_pressure", calls.keyPressure) && Find(library, "fluid_synth_cc", calls.cc) &&
        Find(library, "fluid_synth_program_change", calls.programChange) &&
        Find(library, "fluid_synth_channel_pressure", calls.channelPressure) &&
        Find(library, "fluid_synth_pitch_bend", calls.pitchBend) &&
        Find(library, "fluid_synth_system_reset", calls.systemReset);
    if (!found) return nullptr;
    // Looked up among the library's own dependencies: loaded on its own, its
    // OpenMP runtime is not among the program's global names.
    Find(library, "omp_set_num_threads", calls.setOpenMpThreads);
    return &calls;
  }();
  return loaded;
}

}  // namespace lor
