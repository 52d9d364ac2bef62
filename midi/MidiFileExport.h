// Saving the score as a Standard MIDI File.
#pragma once

#include <string>

namespace lor {

inline constexpr int kExportTicksPerQuarter = 480;

// Writes the score as a Standard MIDI File of format 1 to `path`, replacing
// any file of that name: a conductor track with the texts of
// MidiExportInfo, the time signature and the tempo, then one track per MIDI
// channel the music uses. The file appears whole or not at all; false when
// it could not be written, when a play session is open, or when the music
// does not come to an end.
bool SaveMidiFile(const std::string& path);

}  // namespace lor
