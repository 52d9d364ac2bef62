#include "keyboard/JukeboxSongList.h"

#include "core/Settings.h"

namespace lor {

namespace {

constexpr int kEndReached = -1;     // the next next-page command shows the first page
constexpr int kDiscOnOnePage = -2;  // the next-page command does nothing

int CurrentButton() { return Settings.Int(si::JukeboxSongButton); }

}  // namespace

bool JukeboxSongList::DiscMode() const { return Settings.Int(si::JukeboxDiscMode) == 1; }

std::vector<JukeboxSong> JukeboxSongList::Songs() const {
  if (DiscMode()) return disc_;
  std::vector<JukeboxSong> songs;
  for (std::string& name : ListMidiFiles(folder_)) songs.push_back({folder_, std::move(name)});
  return songs;
}

void JukeboxSongList::ClearButtons(int from) {
  for (int b = from; b < kButtons; ++b) buttons_[static_cast<std::size_t>(b)] = Button{};
}

// Songs first, first + 1 … onto buttons 0, 1 …; true when the list ends
// inside the page.
bool JukeboxSongList::Fill(const std::vector<JukeboxSong>& songs, std::size_t first) {
  for (int b = 0; b < kButtons; ++b) {
    const std::size_t index = first + static_cast<std::size_t>(b);
    if (index >= songs.size()) return true;
    buttons_[static_cast<std::size_t>(b)] = Button{songs[index], static_cast<int>(index)};
  }
  return false;
}

void JukeboxSongList::ListFolder(const std::string& folder) {
  Settings[si::JukeboxPage] = 0;
  ClearButtons(0);
  folder_ = folder;
  std::vector<JukeboxSong> songs;
  for (std::string& name : ListMidiFiles(folder_)) songs.push_back({folder_, std::move(name)});
  Fill(songs, 0);
}

void JukeboxSongList::ShowDisc(std::vector<JukeboxSong> songs) {
  disc_ = std::move(songs);
  ClearButtons(0);
  Fill(disc_, 0);
  if (!disc_.empty()) folder_ = disc_.back().Folder;
  Settings[si::JukeboxPage] = !disc_.empty() && disc_.size() <= static_cast<std::size_t>(kButtons) ? kDiscOnOnePage : 0;
}

void JukeboxSongList::FirstPage() {
  // Button 0 too: a list that has become empty leaves no stale song behind.
  ClearButtons(0);
  const std::vector<JukeboxSong> songs = Songs();
  if (songs.empty()) return;
  Fill(songs, 0);
  Settings[si::JukeboxPage] = 0;
}

void JukeboxSongList::NextPage() {
  const int page = Settings.Int(si::JukeboxPage);
  if (page == kDiscOnOnePage) return;
  if (page == kEndReached) {
    FirstPage();
    return;
  }
  const int next = page + 1;
  Settings[si::JukeboxPage] = static_cast<float>(next);
  const std::vector<JukeboxSong> songs = Songs();
  if (songs.empty()) return;
  buttons_[0] = Button{songs[0], 0};
  const std::size_t first = static_cast<std::size_t>(next) * kButtons;
  if (songs.size() < first) {
    // The list ended before this page: the buttons keep what they showed.
    Settings[si::JukeboxPage] = kEndReached;
    return;
  }
  ClearButtons(0);
  if (Fill(songs, first)) Settings[si::JukeboxPage] = kEndReached;
}

void JukeboxSongList::TurnPageAtEnd() {
  const int b = CurrentButton();
  if (b >= 0 && b < kButtons && !At(b).Empty()) return;
  NextPage();
  // A list that ends with a full page turns onto an empty one; the first
  // page follows it.
  if (At(0).Empty()) NextPage();
  Settings[si::JukeboxSongButton] = 0;
}

void JukeboxSongList::NextSong() {
  if (Settings.Int(si::JukeboxPlaying) == 1) {
    Settings[si::JukeboxPlaying] = 0;
  } else {
    Settings[si::JukeboxSongButton] = static_cast<float>(CurrentButton() + 1);
  }
  TurnPageAtEnd();
  Settings[si::JukeboxLitButton] = Settings[si::JukeboxSongButton];
}

int JukeboxSongList::ButtonToPlay() {
  TurnPageAtEnd();
  Settings[si::JukeboxLitButton] = Settings[si::JukeboxSongButton];
  return CurrentButton();
}

}  // namespace lor
