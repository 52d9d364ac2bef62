// What the jukebox's tests and its timing benchmark share: the fixture
// songs, what a message looks like on the wire, and a sink that times
// messages to a fraction of a millisecond. Free of GoogleTest, so the
// benchmark can include it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/Clock.h"
#include "platform/MidiOut.h"

namespace lor::test {

namespace fs = std::filesystem;

inline fs::path Fixture(const char* name) { return fs::path(LOR_SOURCE_DIR) / "tests/midi/fixtures" / name; }

// All sound off or all notes off, as a stopped song sends them.
inline bool IsSilence(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() == 3 && (bytes[0] & 0xF0) == 0xB0 && (bytes[1] == 120 || bytes[1] == 123);
}

// The bytes of a message packed as midiOutShortMsg takes them.
inline std::uint32_t Packed(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t packed = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) packed |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
  return packed;
}

// Records like RecordingMidiSink, with the time of each message to a
// fraction of a millisecond, so that lateness is measured, not rounded.
class TimingSink : public MidiOutSink {
 public:
  struct Sent {
    std::vector<std::uint8_t> bytes;
    double timeMs = 0;
  };
  void Send(const std::uint8_t* bytes, std::size_t n) override {
    const double now = timeGetTimePrecise();
    std::lock_guard lock(mutex_);
    sent_.push_back({std::vector<std::uint8_t>(bytes, bytes + n), now});
  }
  std::vector<Sent> Messages() const {
    std::lock_guard lock(mutex_);
    return sent_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Sent> sent_;
};

}  // namespace lor::test
