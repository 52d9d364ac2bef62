// What one Standard MIDI File export builds before the file is written:
// the conductor track and one track per voice, each voice's channel and
// the program of each channel. `ResetMidiMake` empties it at the start of
// every export.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "midi/StandardMidiFile.h"
#include "playback/VoiceRoute.h"

namespace lor {

inline constexpr int kExportTicksPerQuarter = 96;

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
};

struct MidiExportTables {
  SmfTrackWriter Conductor;
  std::uint32_t TempoMicros = 0;  // the tempo last written
  std::array<std::int32_t, 16> ChannelProgram{};
  std::vector<ExportVoiceTrack> Voices;  // voice v at index v - 1
};

inline MidiExportTables MidiMake;

}  // namespace lor
