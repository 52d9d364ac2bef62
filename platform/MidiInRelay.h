#pragma once
// Carries MIDI input from the thread it arrives on to the UI thread: stamps
// each message with the clock, packs it into the 32-bit word and queues it,
// so the callback sees every message in arrival order.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/MidiIn.h"

namespace lor {

class MidiInRelay {
 public:
  explicit MidiInRelay(MidiInCallback callback);
  ~MidiInRelay();  // stops, like Stop()
  MidiInRelay(const MidiInRelay&) = delete;
  MidiInRelay& operator=(const MidiInRelay&) = delete;

  // One complete message as it arrived, on any thread. Empty messages, data
  // without a status and system messages (0xF0 and above) are ignored.
  void Receive(const std::uint8_t* bytes, std::size_t n);

  // After this, queued messages that have not yet run are dropped.
  void Stop();

 private:
  struct Target;
  std::shared_ptr<Target> target_;
  std::mutex order_;  // stamp and queue as one step, so times follow queue order
};

}  // namespace lor
