// The performance of the whole score as the player sends it, taken on a
// simulated clock without sound and without touching the window, for the
// tests that compare what a score plays with what it should.
#pragma once

#include <cstdint>
#include <vector>

namespace lor::test {

struct CapturedMessage {
  // Milliseconds from the start of the music; 0 for the set-up messages
  // sent before it.
  double TimeMs = 0;
  std::vector<std::uint8_t> Bytes;
};

struct CapturedPerformance {
  std::vector<CapturedMessage> Messages;  // in the order sent
  // The start values the timing was compiled with.
  double Tempo = 0;
  int MeterNumerator = 0;
  int MeterDenominator = 0;
};

// Compiles the score and plays it from its first row to its end. Every
// setting, hook, the MIDI output and the score's jump state are as before
// afterwards, also when an exception passes through. False, with nothing
// captured, while a play session is open (playing or paused) or when the
// music has not ended after two hours.
bool CapturePerformance(CapturedPerformance& out);

}  // namespace lor::test
