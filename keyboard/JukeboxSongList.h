// The song list of the jukebox (快乐点歌台, Form2) and its 50 song buttons:
// the folder listing (the Change handler of `Dir1`), a disc's songs
// (`progmidi`), the pages (`caidanpage`, the next-page command) and the
// current song that the next-song command and loop mode step through
// (`playbutton`). The page and the current song are kept in Settings
// (JukeboxPage, JukeboxSongButton, JukeboxLitButton, JukeboxPlaying); the
// list lasts for the whole run.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "keyboard/JukeboxSongs.h"

namespace lor {

class JukeboxSongList {
 public:
  static constexpr int kButtons = 50;

  // A song button: the song and its index in the list (its Tag); an empty
  // button has index -1.
  struct Button {
    JukeboxSong Song;
    int Index = -1;
    bool Empty() const { return Index < 0; }
  };

  // Lists `folder` (a folder-list change): the first 50 songs on the
  // buttons, page 0. The folder becomes the one that folder mode lists.
  void ListFolder(const std::string& folder);
  // Shows a disc's songs (after reading its file): the first 50 on the
  // buttons; the page is -2 when they all fit, so the next-page command
  // does nothing, else 0. A disc with songs makes the folder of its last
  // song the list's folder.
  void ShowDisc(std::vector<JukeboxSong> songs);
  // The first page again: in folder mode from a fresh listing of the folder.
  void FirstPage();
  // The next page; after the last one the list starts again at the first.
  void NextPage();

  // The next-song command: marks the current song, or moves on to the next
  // one (turning the page at its end). A song just started is only marked.
  void NextSong();
  // The button loop mode plays now: the current song's, turning the page
  // when the current song lies beyond it. Marks it.
  int ButtonToPlay();

  const Button& At(int button) const { return buttons_[static_cast<std::size_t>(button)]; }
  // The songs of the disc shown last (the current disc's table).
  const std::vector<JukeboxSong>& DiscSongs() const { return disc_; }
  // The folder of folder mode (JukeboxFolder).
  const std::string& Folder() const { return folder_; }
  // How many songs the list has (the folder's, or the disc's).
  std::size_t SongCount() const { return DiscMode() ? disc_.size() : ListMidiFiles(folder_).size(); }
  bool DiscMode() const;

 private:
  std::vector<JukeboxSong> Songs() const;
  void ClearButtons(int from);
  bool Fill(const std::vector<JukeboxSong>& songs, std::size_t first);
  // When the current song's button is past the page or empty: the next page.
  void TurnPageAtEnd();

  std::array<Button, kButtons> buttons_{};
  std::string folder_;
  std::vector<JukeboxSong> disc_;
};

}  // namespace lor
