// What one Standard MIDI File export builds before the file is written:
// the conductor track and one track per voice, each voice's channel and
// the program of each channel. `ResetMidiMake` empties it at the start of
// every export.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "midi/StandardMidiFile.h"
#include "playback/MelodyLines.h"
#include "playback/VoiceRoute.h"

namespace lor {

inline constexpr int kExportTicksPerQuarter = 96;

// A channel message of a voice's track, kept until the whole track is
// known: the melody lines of a staff start notes while others still sound,
// so the messages are written in the order of their ticks only at the end.
struct ExportChannelEvent {
  // At one tick: the note-offs of notes started before, then program
  // changes, then note-ons, then the note-off of a note that lasts no tick.
  enum Order : std::uint8_t { kEndsEarlier, kProgram, kStarts, kEndsAtOnce };
  std::uint32_t Tick = 0;
  Order Place = kStarts;
  std::array<std::uint8_t, 3> Bytes{};
  std::uint8_t Size = 0;
};

struct ExportVoiceTrack {
  SmfTrackWriter Track;
  std::int32_t Channel = 0;  // `ExportChannel`
  // Where the export scheduler stands in the score.
  VoiceRoutePosition Route;
  double Position = 0;         // ticks from the start, unrounded
  std::int32_t Program = -1;         // the program last written
  std::int32_t ProgramChannel = -1;  // and the channel it went to
  // The music slots that hold anything in the row last sounded.
  std::int32_t SlotsRow = INT32_MIN;
  std::vector<std::int32_t> Slots;
  // The staff bar being written, the tick it started at and the column
  // last written of it (-1 before its first).
  StaffBarTimeline Bar;
  double BarStart = 0;
  std::int32_t BarColumn = -1;
  std::vector<ExportChannelEvent> Events;
};

struct MidiExportTables {
  SmfTrackWriter Conductor;
  std::uint32_t TempoMicros = 0;  // the tempo last written
  std::array<std::int32_t, 16> ChannelProgram{};
  std::vector<ExportVoiceTrack> Voices;  // voice v at index v - 1
};

inline MidiExportTables MidiMake;

}  // namespace lor
