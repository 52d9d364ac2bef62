// The songs of the jukebox (快乐点歌台, Form2): a song is a MIDI file, kept
// as its folder and its file name, and a folder's songs are its ".mid"
// files. Plain C++, so the lists can be tested without windows.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lor {

struct JukeboxSong {
  std::string Folder;    // as the folder list gives it, without a trailing separator
  std::string FileName;  // the listed file's own name, extension included

  bool Empty() const { return FileName.empty(); }
  std::filesystem::path Path() const;
  bool operator==(const JukeboxSong&) const = default;
};

// What a song button shows: the file name up to its first ".", or the whole
// name when that leaves nothing.
std::string SongCaption(const std::string& fileName);

// The plain files of `folder` whose extension is ".mid" in any case, by
// name (letters compared without case). Empty when the folder cannot be read.
std::vector<std::string> ListMidiFiles(const std::string& folder);

// `folder` as the jukebox keeps it: without a trailing separator, except
// the root itself.
std::string JukeboxFolderText(const std::filesystem::path& folder);

}  // namespace lor
