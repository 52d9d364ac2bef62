// The jukebox's discs (快乐点歌台, Form2): ten saved song lists, the side
// files "midi0" … "midi9" in the program folder. One line per song, two
// texts: the folder and the file name, `"folder","name.mid"`.
#pragma once

#include <string>
#include <vector>

#include "keyboard/JukeboxSongs.h"

namespace lor {

inline constexpr int kJukeboxDiscCount = 10;

// The file of disc n (0..9).
std::filesystem::path DiscFilePath(int disc);

// The songs of a disc file in order, up to its first line without a file
// name. A missing or unreadable file is an empty disc.
std::vector<JukeboxSong> ReadDiscFile(const std::filesystem::path& file);

// Adds a song at the end of the disc file, which is made when missing. The
// lines already there stay as they are. False, with the reason in `why`,
// when it cannot be written or the song's folder or name has characters
// the file cannot hold; the file is then unchanged.
bool AppendToDiscFile(const std::filesystem::path& file, const JukeboxSong& song, std::string& why);

// Writes the disc file anew with these songs. False, with the reason in
// `why`, when it cannot be written; the old file then stays.
bool RewriteDiscFile(const std::filesystem::path& file, const std::vector<JukeboxSong>& songs, std::string& why);

}  // namespace lor
