/*
 * Loads the synthesizer library on demand and resolves its functions by name into one table that
 * callers share. The outcome of the first call, table or nullptr, is kept for the life of the
 * process.
 */
#include "platform/FluidSynthLibrary.h"

#include <dlfcn.h>

#include "platform/LibraryCalls.h"

namespace lor {

const FluidSynthCalls* FluidSynth() {
  // The static's initialiser runs once, and threads arriving meanwhile wait for it. A failure is
  // kept as well, so later calls do not try again.
  static const FluidSynthCalls* const loaded = []() -> const FluidSynthCalls* {
    // RTLD_NOW makes unresolved functions fail here instead of at a later call; RTLD_LOCAL keeps
    // the library's names out of other libraries' lookups.
    void* library = dlopen("libfluidsynth.so.3", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static FluidSynthCalls calls;
    // The chain stops at the first missing name; the half-filled table is then never handed out.
    const bool found = FindCall(library, "fluid_set_log_function", calls.setLogFunction) &&
                       FindCall(library, "new_fluid_settings", calls.newSettings) &&
                       FindCall(library, "delete_fluid_settings", calls.deleteSettings) &&
                       FindCall(library, "fluid_settings_setnum", calls.settingsSetNum) &&
                       FindCall(library, "fluid_settings_setstr", calls.settingsSetStr) &&
                       FindCall(library, "new_fluid_synth", calls.newSynth) &&
                       FindCall(library, "delete_fluid_synth", calls.deleteSynth) &&
                       FindCall(library, "new_fluid_audio_driver", calls.newAudioDriver) &&
                       FindCall(library, "delete_fluid_audio_driver", calls.deleteAudioDriver) &&
                       FindCall(library, "fluid_synth_sfload", calls.sfload) &&
                       FindCall(library, "fluid_synth_noteoff", calls.noteOff) &&
                       FindCall(library, "fluid_synth_noteon", calls.noteOn) &&
                       FindCall(library, "fluid_synth_key_pressure", calls.keyPressure) &&
                       FindCall(library, "fluid_synth_cc", calls.cc) &&
                       FindCall(library, "fluid_synth_program_change", calls.programChange) &&
                       FindCall(library, "fluid_synth_channel_pressure", calls.channelPressure) &&
                       FindCall(library, "fluid_synth_pitch_bend", calls.pitchBend) &&
                       FindCall(library, "fluid_synth_system_reset", calls.systemReset);
    if (!found) return nullptr;
    // Looked up among the library's own dependencies: loaded on its own, its
    // OpenMP runtime is not among the program's global names.
    FindCall(library, "omp_set_num_threads", calls.setOpenMpThreads);
    // The library is not closed after success, so these pointers stay valid.
    return &calls;
  }();
  return loaded;
}

}  // namespace lor
