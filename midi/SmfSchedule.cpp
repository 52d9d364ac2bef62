/*
 * Reads every track into messages and tempo changes counted in ticks, then converts the ticks to
 * milliseconds. BuildSmfSchedule runs the steps in order: header, chunks, all tracks, and only
 * then the scheduling, so a damaged file leaves the schedule empty. TempoMap does the conversion
 * and relies on tempo changes sorted by tick. The header's format decides whether the tracks share
 * one map or each gets its own.
 */
#include "midi/SmfSchedule.h"

#include <algorithm>

#include "midi/MidiFileReader.h"
#include "midi/SmfProblemText.h"
#include "midi/SmfReading.h"

namespace lor {

namespace {

constexpr std::uint32_t kDefaultMicrosPerQuarter = 500000;  // 120 quarters a minute
constexpr std::uint8_t kMetaTempo = 0x51;

struct TrackEvent {
  std::uint64_t Tick = 0;
  std::uint32_t Message = 0;
};

struct TempoChange {
  std::uint64_t Tick = 0;
  std::uint32_t MicrosPerQuarter = 0;
};

struct TrackContent {
  std::vector<TrackEvent> Events;
  std::vector<TempoChange> Tempi;
  std::uint64_t EndTick = 0;
};

// The status goes into the lowest byte and the data bytes above it: 90 3C 64 becomes 0x643C90.
std::uint32_t Packed(const SmfEvent& e) {
  return static_cast<std::uint32_t>(e.Status) | static_cast<std::uint32_t>(e.Data1) << 8 |
         static_cast<std::uint32_t>(e.Data2) << 16;
}

bool ReadTrack(std::string_view bytes, SmfChunk chunk, int number, TrackContent& track, std::string& why) {
  SmfTrackReader reader(bytes, chunk);
  SmfEvent e;
  while (reader.Next(e)) {
    // Taken from every event, meta events included, so silence before the end-of-track mark counts
    // towards the length. Ticks never fall within a track, so the last one is the greatest.
    track.EndTick = e.Tick;
    if (e.IsChannelMessage()) {
      track.Events.push_back({e.Tick, Packed(e)});
    } else if (e.IsMeta(kMetaTempo) && e.Payload.size() == 3) {
      const auto byte = [&e](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(e.Payload[i]));
      };
      // The size check above keeps all three indexes in range. For example, 07 A1 20 gives 500000
      // microseconds a quarter.
      const std::uint32_t micros = byte(0) << 16 | byte(1) << 8 | byte(2);
      // A tempo of 0 would put the rest of the song on one instant.
      if (micros > 0) track.Tempi.push_back({e.Tick, micros});
    }
  }
  if (reader.Problem() == SmfProblem::None) return true;
  why = SmfProblemText(reader.Problem(), number);
  return false;
}

// Ticks to milliseconds under a list of tempo changes.
class TempoMap {
 public:
  // `changes` in tick order.
  TempoMap(const std::vector<TempoChange>& changes, int ticksPerQuarter) : msPerTickUnit_(1000.0 * ticksPerQuarter) {
    // A segment at tick 0 always exists, so each tick has a segment to fall in and the default
    // tempo holds up to the first change.
    segments_.push_back({0, 0, kDefaultMicrosPerQuarter});
    for (const TempoChange& c : changes) {
      Segment& last = segments_.back();
      // Of several changes at one tick the last wins; a change at tick 0 replaces the default in
      // the same way.
      if (c.Tick == last.Tick) {
        last.MicrosPerQuarter = c.MicrosPerQuarter;
      } else {
        // The start time builds on the segment before. At 480 ticks a quarter and 500000
        // microseconds, a change at tick 960 starts at 1000 ms.
        segments_.push_back({c.Tick, TimeIn(last, c.Tick), c.MicrosPerQuarter});
      }
    }
  }

  double TimeOf(std::uint64_t tick) const {
    // Finds the first segment that starts after the tick, so the one before it applies; a tick
    // right on a change already belongs to the new tempo.
    auto after = std::upper_bound(segments_.begin(), segments_.end(), tick,
                                  [](std::uint64_t t, const Segment& s) { return t < s.Tick; });
    return TimeIn(*std::prev(after), tick);
  }

 private:
  struct Segment {
    std::uint64_t Tick = 0;
    double StartMs = 0;
    std::uint32_t MicrosPerQuarter = 0;
  };

  // `tick` must not lie before the segment's start, or the unsigned difference would wrap.
  double TimeIn(const Segment& s, std::uint64_t tick) const {
    return s.StartMs + static_cast<double>(tick - s.Tick) * s.MicrosPerQuarter / msPerTickUnit_;
  }

  // Ticks per quarter times 1000, which also turns microseconds into milliseconds. It is not 0,
  // because the header check refuses a division of 0.
  double msPerTickUnit_;
  std::vector<Segment> segments_;
};

void SortByTick(std::vector<TempoChange>& tempi) {
  // Has to be stable: for changes at the same tick, TempoMap lets the later one in track order
  // win.
  std::stable_sort(tempi.begin(), tempi.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.Tick < b.Tick; });
}

// Formats 0 and 1: every track on the one tempo map.
void ScheduleTogether(std::vector<TrackContent>& tracks, int ticksPerQuarter, SmfSchedule& schedule) {
  std::vector<TrackEvent> events;
  std::vector<TempoChange> tempi;
  std::uint64_t endTick = 0;
  for (TrackContent& t : tracks) {
    events.insert(events.end(), t.Events.begin(), t.Events.end());
    tempi.insert(tempi.end(), t.Tempi.begin(), t.Tempi.end());
    endTick = std::max(endTick, t.EndTick);
  }
  // The events were appended track by track, so a stable sort keeps that order among messages at
  // the same tick.
  std::stable_sort(events.begin(), events.end(),
                   [](const TrackEvent& a, const TrackEvent& b) { return a.Tick < b.Tick; });
  SortByTick(tempi);
  const TempoMap map(tempi, ticksPerQuarter);
  schedule.Messages.reserve(events.size());
  for (const TrackEvent& e : events) schedule.Messages.push_back({map.TimeOf(e.Tick), e.Message});
  schedule.LengthMs = map.TimeOf(endTick);
}

// Format 2: each track a song of its own, played after the one before.
void ScheduleOneAfterAnother(std::vector<TrackContent>& tracks, int ticksPerQuarter, SmfSchedule& schedule) {
  double start = 0;
  for (TrackContent& t : tracks) {
    SortByTick(t.Tempi);
    const TempoMap map(t.Tempi, ticksPerQuarter);
    for (const TrackEvent& e : t.Events) schedule.Messages.push_back({start + map.TimeOf(e.Tick), e.Message});
    // The next track starts at this one's last event, not at its last message, so a closing
    // silence is kept.
    start += map.TimeOf(t.EndTick);
  }
  schedule.LengthMs = start;
}

}  // namespace

bool BuildSmfSchedule(std::string_view bytes, SmfSchedule& schedule, std::string& why) {
  schedule = SmfSchedule{};
  SmfHeader header;
  if (const SmfProblem p = ReadSmfHeader(bytes, header); p != SmfProblem::None) {
    why = SmfProblemText(p, 0);
    return false;
  }
  std::vector<SmfChunk> chunks;
  if (const SmfProblem p = FindSmfTracks(bytes, header.TrackCount, chunks); p != SmfProblem::None) {
    // The chunks found so far are intact, so the problem lies in the track after them, counted
    // from 1.
    why = SmfProblemText(p, static_cast<int>(chunks.size()) + 1);
    return false;
  }
  std::vector<TrackContent> tracks(chunks.size());
  for (std::size_t i = 0; i < chunks.size(); ++i)
    if (!ReadTrack(bytes, chunks[i], static_cast<int>(i) + 1, tracks[i], why)) return false;
  if (header.Format == 2) {
    ScheduleOneAfterAnother(tracks, header.TicksPerQuarter, schedule);
  } else {
    ScheduleTogether(tracks, header.TicksPerQuarter, schedule);
  }
  return true;
}

bool LoadSmfSchedule(const std::filesystem::path& path, SmfSchedule& schedule, std::string& why) {
  // Cleared here as well, because a file that cannot be read never reaches BuildSmfSchedule.
  schedule = SmfSchedule{};
  std::string bytes;
  // The bytes may go when this returns: the schedule holds packed messages and times, no views
  // into them.
  return ReadMidiFileBytes(path, bytes, why) && BuildSmfSchedule(bytes, schedule, why);
}

}  // namespace lor
