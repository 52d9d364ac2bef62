// A Standard MIDI File as a player sends it: every channel message of every
// track at the millisecond it is due, the tempo changes applied, the tracks
// merged into one order. The jukebox's player (快乐点歌台) plays these.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lor {

struct TimedMidiMessage {
  double TimeMs = 0;          // from the start of the song
  std::uint32_t Message = 0;  // packed as midiOutShortMsg takes it
};

struct SmfSchedule {
  // In time order; messages due at the same time keep the order of their
  // tracks and, within a track, of the file.
  std::vector<TimedMidiMessage> Messages;
  // Up to the song's last event, end-of-track marks included.
  double LengthMs = 0;
};

// Formats 0 and 1 play their tracks together on one tempo map, made of the
// tempo changes of all tracks; format 2 plays its tracks one after another,
// each on its own tempo changes. Until the first tempo change the tempo is
// 120 quarters a minute. System exclusive and meta events are not sent.
// False, with the reason for the user in `why`, when the file is damaged.
bool BuildSmfSchedule(std::string_view bytes, SmfSchedule& schedule, std::string& why);

// Reads the file (refusing one too large to be a song) and builds its
// schedule; false with the reason in `why`.
bool LoadSmfSchedule(const std::filesystem::path& path, SmfSchedule& schedule, std::string& why);

}  // namespace lor
