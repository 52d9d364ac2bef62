#pragma once
// One open MIDI output device behind a MidiOutHandle. Closing is destruction.
// The handle table serialises the calls, so a device needs no lock.
#include <cstddef>
#include <cstdint>

namespace lor {

class MidiOutDevice {
 public:
  virtual ~MidiOutDevice() = default;
  // bytes is a complete message (1 to 3 bytes); returns a status.
  virtual int Send(const std::uint8_t* bytes, std::size_t n) = 0;
};

}  // namespace lor
