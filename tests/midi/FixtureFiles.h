// The checked-in MIDI files the import, schedule and player tests read,
// under tests/midi/fixtures.
#pragma once

#include <filesystem>
#include <string>

namespace lor::test {

// Full path of a file given relative to the fixtures folder.
inline std::string MidiFixtureFile(const std::string& name) {
  return (std::filesystem::path(LOR_SOURCE_DIR) / "tests/midi/fixtures" / name).string();
}

}  // namespace lor::test
