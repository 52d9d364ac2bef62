// What the jukebox (快乐点歌台, Form2) keeps from one opening to the next
// while the program runs: its song list, the remembered drive and folder,
// the song being dragged, the current disc's file and the scenery. Only
// the disc files outlive the run.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "keyboard/JukeboxSongList.h"
#include "keyboard/JukeboxSongs.h"

namespace lor {

// A scenery picture box's last place (twips) and picture.
struct JukeboxSceneryBox {
  double Top = 0;
  double Left = 0;
  std::string Picture;
};

struct JukeboxRunState {
  JukeboxSongList List;
  // The drive (mount point) and folder of the folder lists; empty until
  // the jukebox first lists a folder.
  std::string Drive;
  std::string Folder;
  // The song being dragged and its list index.
  JukeboxSong DragSlot;
  int DraggedIndex = -1;
  // The current disc's file (DiscFilePath).
  std::filesystem::path DiscFile;
  // SceneryList: picture paths at positions 1..5, the latest first.
  std::array<std::string, 6> SceneryList{};
  int SceneryCount = 0;
  int SceneryIndex = 0;
  int SceneryPhase = 0;  // 0 not started, 1 one picture placed, 2 scrolling
  int SceneryUpper = 0;  // which box is on top
  int SceneryLower = 1;
  std::array<JukeboxSceneryBox, 2> SceneryBoxes{};
};

inline JukeboxRunState JukeboxRun;

// The start-up's listing (on the not yet opened jukebox): the working
// folder becomes the jukebox's folder. For Hooks.JukeboxRefresh.
void ListStartFolder();

}  // namespace lor
