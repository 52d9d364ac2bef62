#include "midi/StandardMidiFile.h"

#include <algorithm>

namespace lor {

namespace {

void PutVariableLength(std::string& out, std::uint32_t value) {
  // Seven bits a byte, most significant first, every byte but the last
  // with its top bit set.
  std::uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (n > 1) out.push_back(static_cast<char>(groups[--n] | 0x80));
  out.push_back(static_cast<char>(groups[0]));
}

void PutBigEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string TrackChunk(const SmfTrack& track) {
  std::string body;
  std::uint32_t now = 0;
  for (const SmfEvent& e : track.Events) {
    const std::uint32_t tick = std::max(e.Tick, now);
    PutVariableLength(body, tick - now);
    now = tick;
    body.append(e.Bytes.begin(), e.Bytes.end());
  }
  PutVariableLength(body, std::max(track.EndTick, now) - now);
  body += "\xFF\x2F";
  body.push_back('\0');

  std::string chunk = "MTrk";
  PutBigEndian(chunk, static_cast<std::uint32_t>(body.size()), 4);
  return chunk + body;
}

}  // namespace

std::vector<std::uint8_t> MetaEvent(std::uint8_t type, const std::string& data) {
  std::string bytes = "\xFF";
  bytes.push_back(static_cast<char>(type));
  PutVariableLength(bytes, static_cast<std::uint32_t>(data.size()));
  bytes += data;
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::string StandardMidiFileBytes(const std::vector<SmfTrack>& tracks, std::uint16_t ticksPerQuarter) {
  std::string file = "MThd";
  PutBigEndian(file, 6, 4);
  PutBigEndian(file, 1, 2);
  PutBigEndian(file, static_cast<std::uint32_t>(tracks.size()), 2);
  PutBigEndian(file, ticksPerQuarter, 2);
  for (const SmfTrack& track : tracks) file += TrackChunk(track);
  return file;
}

}  // namespace lor
