/*
 * Builds a MIDI file in memory: a track writer turns absolute ticks into deltas and gathers event
 * bytes, Chunk frames them with a length and an end-of-track event, and StandardMidiFileBytes
 * joins the finished chunks behind the header.
 */
#include "midi/StandardMidiFile.h"

#include <algorithm>

namespace lor {

namespace {

void PutBigEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void PutVariableLength(std::string& out, std::uint32_t value) {
  // Five groups of seven bits hold any 32-bit value.
  std::uint8_t groups[5];
  int n = 0;
  // The low group comes out first, so the bytes are written in reverse: 300 gives 0x2C, 0x02 and
  // is written 82 2C. Zero still yields one byte.
  do {
    groups[n++] = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (n > 1) out.push_back(static_cast<char>(groups[--n] | 0x80));
  out.push_back(static_cast<char>(groups[0]));
}

void SmfTrackWriter::Delta(std::uint32_t tick) {
  // Without this the unsigned subtraction would wrap to a huge delta.
  tick = std::max(tick, now_);
  PutVariableLength(body_, tick - now_);
  now_ = tick;
}

void SmfTrackWriter::Add(std::uint32_t tick, std::initializer_list<std::uint8_t> bytes) {
  Delta(tick);
  for (std::uint8_t b : bytes) body_.push_back(static_cast<char>(b));
}

void SmfTrackWriter::Add(std::uint32_t tick, std::string_view bytes) {
  Delta(tick);
  body_.append(bytes);
}

std::string SmfTrackWriter::Chunk(std::uint32_t endTick) const {
  std::string chunk = "MTrk";
  std::string end;
  PutVariableLength(end, std::max(endTick, now_) - now_);
  end += "\xFF\x2F";
  // Pushed on its own, because appending a literal stops at its first zero byte.
  end.push_back('\0');
  PutBigEndian(chunk, static_cast<std::uint32_t>(body_.size() + end.size()), 4);
  chunk.reserve(chunk.size() + body_.size() + end.size());
  chunk += body_;
  chunk += end;
  return chunk;
}

std::string MetaEvent(std::uint8_t type, std::string_view data) {
  std::string bytes = "\xFF";
  bytes.push_back(static_cast<char>(type));
  PutVariableLength(bytes, static_cast<std::uint32_t>(data.size()));
  bytes += data;
  return bytes;
}

std::string StandardMidiFileBytes(const std::vector<std::string>& chunks, std::uint16_t ticksPerQuarter) {
  std::string file = "MThd";
  // The header's length: three two-byte fields follow.
  PutBigEndian(file, 6, 4);
  PutBigEndian(file, 1, 2);
  PutBigEndian(file, static_cast<std::uint32_t>(chunks.size()), 2);
  PutBigEndian(file, ticksPerQuarter, 2);
  for (const std::string& chunk : chunks) file += chunk;
  return file;
}

}  // namespace lor
