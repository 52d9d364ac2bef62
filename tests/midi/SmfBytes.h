// Raw Standard MIDI File bytes for the import tests: chunks written as
// given, so a test can build a file that is damaged in exactly one place.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace lor::test {

// Builds a Standard MIDI File as byte strings, piece by piece. TrackEvents gathers events behind
// their delta times, Chunk wraps them with the track tag and length, and a test joins such chunks
// behind a Header. Nothing is checked or completed: no end-of-track event is added, so End has to
// be called last where the track should have one.
inline std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (const int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// A variable-length number as the standard writes it.
inline std::string VarLength(std::uint32_t value) {
  // The lowest seven bits go last without the 0x80 flag, and higher groups are put in front with
  // it: 480 becomes 0x83 0x60. Zero still gives one byte.
  std::string s(1, static_cast<char>(value & 0x7F));
  while (value >>= 7) s.insert(s.begin(), static_cast<char>(0x80 | (value & 0x7F)));
  return s;
}

inline std::string BigEndian(std::uint32_t value, int bytes) {
  std::string s;
  for (int i = bytes - 1; i >= 0; --i) s.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return s;
}

// The track count is written as given and not compared with the chunks that follow.
inline std::string Header(int format, int tracks, int division) {
  return "MThd" + BigEndian(6, 4) + BigEndian(static_cast<std::uint32_t>(format), 2) +
         BigEndian(static_cast<std::uint32_t>(tracks), 2) + BigEndian(static_cast<std::uint32_t>(division), 2);
}

inline std::string Track(const std::string& events) {
  return "MTrk" + BigEndian(static_cast<std::uint32_t>(events.size()), 4) + events;
}

// One track's events, each after its delta time.
class TrackEvents {
 public:
  TrackEvents& At(std::uint32_t delta, const std::string& event) {
    bytes_ += VarLength(delta) + event;
    return *this;
  }
  // The length is the delta time of the note-off, so the next event's delta counts from this
  // note's end. Notes that overlap have to be built with At.
  TrackEvents& Note(std::uint32_t delta, int channel, int key, std::uint32_t length, int velocity = 90) {
    At(delta, Bytes({0x90 | channel, key, velocity}));
    return At(length, Bytes({0x80 | channel, key, 0}));
  }
  TrackEvents& Meta(std::uint32_t delta, int type, const std::string& data) {
    return At(delta, Bytes({0xFF, type}) + VarLength(static_cast<std::uint32_t>(data.size())) + data);
  }
  TrackEvents& Tempo(std::uint32_t delta, std::uint32_t microsPerQuarter) {
    return Meta(delta, 0x51, BigEndian(microsPerQuarter, 3));
  }
  // The denominator is given as a power of two: 6/8 is numerator 6, power 3.
  TrackEvents& TimeSignature(std::uint32_t delta, int numerator, int power) {
    return Meta(delta, 0x58, Bytes({numerator, power, 24, 8}));
  }
  TrackEvents& KeySignature(std::uint32_t delta, int sharps, int minor = 0) {
    // Flats are negative and go out as a two's complement byte: -1 becomes 0xFF.
    return Meta(delta, 0x59, Bytes({sharps & 0xFF, minor}));
  }
  TrackEvents& End(std::uint32_t delta = 0) { return Meta(delta, 0x2F, ""); }
  std::string Chunk() const { return Track(bytes_); }
  const std::string& Raw() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace lor::test
