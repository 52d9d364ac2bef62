#include "midi/MidiFileExport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "core/ScoreTables.h"
#include "midi/PerformanceCapture.h"
#include "midi/StandardMidiFile.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

namespace lor {

namespace {

constexpr int kChannels = 16;
// The tempo meta holds microseconds a quarter in 24 bits: at least 4 BPM.
constexpr double kMinTempo = 4.0;
constexpr double kMaxTempo = 1000.0;
constexpr double kDefaultTempo = 120.0;
// The player silences every channel when it stops; in a file that is noise.
constexpr std::uint8_t kAllSoundOff = 120;
constexpr std::uint8_t kAllNotesOff = 123;

std::uint32_t MicrosecondsPerQuarter(double tempo) {
  if (!std::isfinite(tempo) || tempo <= 0) tempo = kDefaultTempo;
  tempo = std::clamp(tempo, kMinTempo, kMaxTempo);
  return static_cast<std::uint32_t>(std::lround(60'000'000.0 / tempo));
}

std::uint32_t TickOf(double ms, std::uint32_t usPerQuarter) {
  const double ticks = ms * 1000.0 * kExportTicksPerQuarter / usPerQuarter;
  return ticks > 0 ? static_cast<std::uint32_t>(std::lround(ticks)) : 0;
}

bool IsNoteOn(const std::vector<std::uint8_t>& b) { return b.size() == 3 && (b[0] & 0xF0) == 0x90 && b[2] > 0; }
bool IsNoteOff(const std::vector<std::uint8_t>& b) {
  return b.size() == 3 && ((b[0] & 0xF0) == 0x80 || ((b[0] & 0xF0) == 0x90 && b[2] == 0));
}
bool IsSilenceAll(const std::vector<std::uint8_t>& b) {
  return b.size() == 3 && (b[0] & 0xF0) == 0xB0 && (b[1] == kAllSoundOff || b[1] == kAllNotesOff);
}

std::vector<std::uint8_t> NoteOff(int channel, int key) {
  return {static_cast<std::uint8_t>(0x80 | channel), static_cast<std::uint8_t>(key), 0x40};
}

// nn dd cc bb: dd the power of two of the denominator; 24 MIDI clocks a
// quarter. A metre that the event cannot express is left out.
bool TimeSignature(int numerator, int denominator, std::vector<std::uint8_t>& event) {
  if (numerator < 1 || numerator > 255 || denominator < 1 || denominator > 64) return false;
  if ((denominator & (denominator - 1)) != 0) return false;
  std::uint8_t power = 0;
  while ((1 << power) < denominator) ++power;
  const int clocks = std::max(1, 96 / denominator);
  event = {0xFF, 0x58, 0x04, static_cast<std::uint8_t>(numerator), power, static_cast<std::uint8_t>(clocks), 0x08};
  return true;
}

SmfTrack ConductorTrack(const CapturedPerformance& performance, std::uint32_t usPerQuarter) {
  SmfTrack track;
  const std::string& notice = MidiExportInfo[0];
  const std::string& title = MidiExportInfo[1];
  const std::string& extra = MidiExportInfo[2];
  if (!title.empty()) track.Events.push_back({0, MetaEvent(0x03, Utf8ToGbk(title))});
  if (!notice.empty()) track.Events.push_back({0, MetaEvent(0x02, Utf8ToGbk(notice))});
  if (!extra.empty()) track.Events.push_back({0, MetaEvent(0x01, Utf8ToGbk(extra))});
  std::vector<std::uint8_t> metre;
  if (TimeSignature(performance.MeterNumerator, performance.MeterDenominator, metre))
    track.Events.push_back({0, metre});
  track.Events.push_back({0, {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(usPerQuarter >> 16),
                              static_cast<std::uint8_t>(usPerQuarter >> 8), static_cast<std::uint8_t>(usPerQuarter)}});
  return track;
}

// One track per channel with notes; every note that is still on at the end
// is switched off there, and a program change that repeats the channel's
// program is dropped.
std::vector<SmfTrack> ChannelTracks(const CapturedPerformance& performance, std::uint32_t usPerQuarter,
                                    std::uint32_t& endTick) {
  std::array<bool, kChannels> used{};
  for (const CapturedMessage& m : performance.Messages)
    if (IsNoteOn(m.Bytes)) used[m.Bytes[0] & 0x0F] = true;

  std::array<SmfTrack, kChannels> tracks;
  std::array<int, kChannels> program;
  program.fill(-1);
  std::map<std::pair<int, int>, int> sounding;
  endTick = 0;
  for (const CapturedMessage& m : performance.Messages) {
    const std::vector<std::uint8_t>& b = m.Bytes;
    if (b.empty() || b[0] < 0x80 || b[0] >= 0xF0 || IsSilenceAll(b)) continue;
    const int channel = b[0] & 0x0F;
    if (!used[channel]) continue;
    const std::uint32_t tick = TickOf(m.TimeMs, usPerQuarter);
    if ((b[0] & 0xF0) == 0xC0) {
      if (b.size() < 2 || program[channel] == b[1]) continue;
      program[channel] = b[1];
    }
    if (IsNoteOn(b)) {
      sounding[{channel, b[1]}] += 1;
    } else if (IsNoteOff(b)) {
      auto it = sounding.find({channel, b[1]});
      if (it == sounding.end()) continue;
      if (--it->second == 0) sounding.erase(it);
      tracks[channel].Events.push_back({tick, NoteOff(channel, b[1])});
      endTick = std::max(endTick, tick);
      continue;
    }
    tracks[channel].Events.push_back({tick, b});
    endTick = std::max(endTick, tick);
  }
  for (const auto& [note, count] : sounding)
    for (int i = 0; i < count; ++i) tracks[note.first].Events.push_back({endTick, NoteOff(note.first, note.second)});

  std::vector<SmfTrack> out;
  for (int channel = 0; channel < kChannels; ++channel) {
    if (!used[channel]) continue;
    tracks[channel].EndTick = endTick;
    out.push_back(std::move(tracks[channel]));
  }
  return out;
}

}  // namespace

bool SaveMidiFile(const std::string& path) {
  CapturedPerformance performance;
  if (!CapturePerformance(performance)) return false;
  const std::uint32_t usPerQuarter = MicrosecondsPerQuarter(performance.Tempo);
  std::uint32_t endTick = 0;
  std::vector<SmfTrack> channels = ChannelTracks(performance, usPerQuarter, endTick);
  std::vector<SmfTrack> tracks{ConductorTrack(performance, usPerQuarter)};
  tracks.front().EndTick = endTick;
  for (SmfTrack& t : channels) tracks.push_back(std::move(t));
  return WriteFileAtomic(path, StandardMidiFileBytes(tracks, kExportTicksPerQuarter));
}

}  // namespace lor
