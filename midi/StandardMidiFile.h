// Bytes of a Standard MIDI File of format 1: a header chunk and one track
// chunk per track, events placed by absolute tick.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lor {

struct SmfEvent {
  std::uint32_t Tick = 0;
  // A channel message, or a meta event starting with 0xFF. Never a
  // running-status fragment.
  std::vector<std::uint8_t> Bytes;
};

struct SmfTrack {
  // In tick order; events of the same tick keep their order.
  std::vector<SmfEvent> Events;
  // The end-of-track meta goes here, or after the last event if that is later.
  std::uint32_t EndTick = 0;
};

// The meta event FF type len data, the length as a variable-length quantity.
std::vector<std::uint8_t> MetaEvent(std::uint8_t type, const std::string& data);

// The whole file: "MThd" (format 1, the track count, ticksPerQuarter) and
// every track as an "MTrk" chunk closed by FF 2F 00.
std::string StandardMidiFileBytes(const std::vector<SmfTrack>& tracks, std::uint16_t ticksPerQuarter);

}  // namespace lor
