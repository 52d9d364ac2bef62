// Bytes of a Standard MIDI File of format 1: a header chunk and one track
// chunk per track. Each event is written as its explicit bytes (status and
// data, or a meta event), never as a running-status fragment, after the
// delta time from the event before it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace lor {

// One track, built event by event in time order.
class SmfTrackWriter {
 public:
  // Appends an event at an absolute tick; a tick before the previous
  // event's counts as that event's.
  void Add(std::uint32_t tick, std::initializer_list<std::uint8_t> bytes);
  void Add(std::uint32_t tick, std::string_view bytes);
  std::uint32_t LastTick() const { return now_; }

  // "MTrk", the length of the bytes that follow, the events and the end of
  // track at endTick (or at the last event when that is later).
  std::string Chunk(std::uint32_t endTick) const;

 private:
  void Delta(std::uint32_t tick);

  std::string body_;
  std::uint32_t now_ = 0;
};

// Appends a value as a variable-length quantity: seven bits a byte, most
// significant first, every byte but the last with its top bit set.
void PutVariableLength(std::string& out, std::uint32_t value);

// The meta event FF type len data, the length as a variable-length quantity.
std::string MetaEvent(std::uint8_t type, std::string_view data);

// The whole file: "MThd" (format 1, the track count, ticksPerQuarter), then
// the track chunks.
std::string StandardMidiFileBytes(const std::vector<std::string>& chunks, std::uint16_t ticksPerQuarter);

}  // namespace lor
