// How loud the built-in synthesizer plays, read from its own output, for the
// tests that check a note is heard or silenced.
#pragma once

#include <cmath>
#include <vector>

#include "platform/MidiOutFluidSynth.h"

namespace lor::test {

// Root mean square of the next `ms` milliseconds of both channels, rendered
// from the synthesizer straight into memory: a length of sound, not of time
// waited.
inline double SynthRms(FluidSynthEngine& engine, int ms) {
  const int frames = 44100 * ms / 1000;
  std::vector<float> left(frames), right(frames);
  fluid_synth_write_float(engine.Synth(), frames, left.data(), 0, 1, right.data(), 0, 1);
  double sum = 0;
  for (int i = 0; i < frames; ++i) sum += left[i] * left[i] + right[i] * right[i];
  return std::sqrt(sum / (2.0 * frames));
}

}  // namespace lor::test
