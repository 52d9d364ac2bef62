// Standard MIDI File reader (`ReadMidiFile`, `ReadMetaEvent`): turns a file
// of format 0, 1 or 2 into one event ring per track and keeps what the file
// says about key, tempo and metre, then hands over to the import. A file
// of format 0 is split by channel, so each channel becomes a track of its
// own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace lor {

// Music longer than this many quarter notes is refused: the score could
// not hold it, and the analysis would make an event for every beat of it.
inline constexpr std::int64_t kMaxImportQuarters = 40000;
// Files larger than this are refused unread.
inline constexpr std::uintmax_t kMaxMidiFileBytes = 8u << 20;

// The bytes of the MIDI file at `path`. False, with the reason for the
// user in `why`, when it is larger than kMaxMidiFileBytes or cannot be read
// (a folder, a device or a pipe is refused unopened, with its reason).
bool ReadMidiFileBytes(const std::filesystem::path& path, std::string& bytes, std::string& why);

// Empties the import state (MidiImport); the score is not touched.
void ResetMidiTables();

// Reads the bytes of a Standard MIDI File into MidiImport. False, with the
// reason for the user in `why`, when the file cannot be imported.
bool ReadMidiTracks(std::string_view bytes, std::string& why);

// Imports the file at `path` as the new score, its voices in `notation`
// where the program writes more than one: reads it, asks for the options
// and writes the score. False when it was refused (the reason has been
// shown); the score open before is then left as it was.
bool ReadMidiFileAs(const std::string& path, int notation);
// The same in the notation of the open score's first voice.
bool ReadMidiFile(const std::string& path);

}  // namespace lor
