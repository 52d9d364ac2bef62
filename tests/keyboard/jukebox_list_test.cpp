// The jukebox's song lists without its window: a folder's songs, the
// pages of the 50 buttons, the current song of the next-song command and
// of loop mode, and the disc files.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/Settings.h"
#include "core/SideFile.h"
#include "keyboard/JukeboxDiscFiles.h"
#include "keyboard/JukeboxSongList.h"
#include "keyboard/JukeboxSongs.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

// A fresh folder `name` in the program's own, which goes when it ends.
fs::path Scratch(const std::string& name) {
  static const test::TempFolder scratch("lor_jukebox_list");
  const fs::path folder = scratch / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

// A folder of `count` songs named 000.mid, 001.mid …
std::string FolderOfSongs(int count) {
  const fs::path folder = Scratch("songs" + std::to_string(count));
  for (int i = 0; i < count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.mid", i);
    Touch(folder / name);
  }
  return folder.string();
}

int Page() { return Settings.Int(si::JukeboxPage); }

// The list indices on the buttons, -1 for an empty one.
std::vector<int> Indices(const JukeboxSongList& list) {
  std::vector<int> indices;
  for (int b = 0; b < JukeboxSongList::kButtons; ++b) indices.push_back(list.At(b).Index);
  return indices;
}

// Buttons 0.. show `first` … `last`, the rest are empty.
std::vector<int> Shown(int first, int last) {
  std::vector<int> indices(JukeboxSongList::kButtons, -1);
  for (int i = first; i <= last; ++i) indices[static_cast<std::size_t>(i - first)] = i;
  return indices;
}

class JukeboxList : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings[si::JukeboxDiscMode] = 0;
    Settings[si::JukeboxPage] = 0;
    Settings[si::JukeboxSongButton] = 0;
    Settings[si::JukeboxLitButton] = 0;
    Settings[si::JukeboxPlaying] = 0;
  }
};

TEST_F(JukeboxList, AFolderListsItsMidiFilesByNameWhateverTheirName) {
  const fs::path folder = Scratch("names");
  for (const char* name :
       {"b.mid", "A.b.c.mid", "LOUD.MID", "with blank.mid", "中文歌曲.mid", "Mixed.Mid", "x.midi", "notes.txt", "mid"})
    Touch(folder / name);
  fs::create_directory(folder / "folder.mid");
  EXPECT_EQ(ListMidiFiles(folder.string()), (std::vector<std::string>{"A.b.c.mid", "b.mid", "LOUD.MID", "Mixed.Mid",
                                                                      "with blank.mid", "中文歌曲.mid"}));
  EXPECT_TRUE(ListMidiFiles((folder / "missing").string()).empty());

  const struct {
    const char* file;
    const char* caption;
  } captions[] = {{"A.b.c.mid", "A"},           {"LOUD.MID", "LOUD"},           {"with blank.mid", "with blank"},
                  {"中文歌曲.mid", "中文歌曲"}, {"noextension", "noextension"}, {".hidden.mid", ".hidden.mid"}};
  for (const auto& c : captions) EXPECT_EQ(SongCaption(c.file), c.caption) << c.file;

  // The button's song is the listed file itself, not its caption + ".mid".
  JukeboxSongList list;
  list.ListFolder(folder.string());
  EXPECT_EQ(list.At(0).Song.Path(), folder / "A.b.c.mid");
  EXPECT_EQ(list.At(2).Song.Path(), folder / "LOUD.MID");
}

TEST_F(JukeboxList, NextPageWalksThePagesAndComesBackToTheFirst) {
  const struct {
    int songs;
    // After each next-page command: the page value and the buttons.
    std::vector<std::pair<int, std::vector<int>>> steps;
  } cases[] = {
      // Nothing to show: the command changes nothing visible.
      {0, {{1, Shown(0, -1)}, {2, Shown(0, -1)}}},
      // The list ends before the second page: only the end is noted.
      {30, {{-1, Shown(0, 29)}, {0, Shown(0, 29)}}},
      // Exactly 50: an empty page, then the first again.
      {50, {{-1, Shown(50, 49)}, {0, Shown(0, 49)}}},
      // 51: the 51st alone on the second page.
      {51, {{-1, Shown(50, 50)}, {0, Shown(0, 49)}}},
      {120, {{1, Shown(50, 99)}, {-1, Shown(100, 119)}, {0, Shown(0, 49)}}},
  };
  for (const auto& c : cases) {
    JukeboxSongList list;
    list.ListFolder(FolderOfSongs(c.songs));
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(Indices(list), Shown(0, std::min(c.songs, 50) - 1)) << c.songs;
    for (std::size_t k = 0; k < c.steps.size(); ++k) {
      list.NextPage();
      EXPECT_EQ(Page(), c.steps[k].first) << c.songs << " songs, step " << k;
      EXPECT_EQ(Indices(list), c.steps[k].second) << c.songs << " songs, step " << k;
    }
  }
}

TEST_F(JukeboxList, ADiscThatFitsOnePageStaysThereALongerOneTurns) {
  const std::string folder = FolderOfSongs(3);
  for (const int size : {3, 50, 51}) {
    std::vector<JukeboxSong> disc;
    for (int i = 0; i < size; ++i) disc.push_back({i == size - 1 ? "/last" : folder, std::to_string(i) + ".mid"});
    JukeboxSongList list;
    list.ListFolder(folder);
    Settings[si::JukeboxDiscMode] = 1;
    list.ShowDisc(disc);
    EXPECT_EQ(Page(), size <= 50 ? -2 : 0) << size;
    // The folder comes from the disc's own last song.
    EXPECT_EQ(list.Folder(), "/last");
    list.NextPage();
    if (size <= 50) {
      EXPECT_EQ(Indices(list), Shown(0, size - 1)) << size;
    } else {
      EXPECT_EQ(Indices(list), Shown(50, 50));
      EXPECT_EQ(list.At(0).Song.FileName, "50.mid");
    }
  }
  // An empty disc leaves the folder as it was.
  JukeboxSongList list;
  list.ListFolder(folder);
  Settings[si::JukeboxDiscMode] = 1;
  list.ShowDisc({});
  EXPECT_EQ(list.Folder(), folder);
  EXPECT_EQ(Indices(list), Shown(0, -1));
}

TEST_F(JukeboxList, TheCurrentSongGoesOnToTheFirstPageAfterTheLast) {
  for (const int songs : {3, 50, 51}) {
    JukeboxSongList list;
    list.ListFolder(FolderOfSongs(songs));
    Settings[si::JukeboxSongButton] = 0;
    Settings[si::JukeboxPlaying] = 0;
    std::vector<int> played;
    for (int k = 0; k < songs + 2; ++k) {
      // As loop mode does: play the current song, then count on.
      const int button = list.ButtonToPlay();
      EXPECT_EQ(Settings.Int(si::JukeboxLitButton), button);
      played.push_back(list.At(button).Index);
      Settings[si::JukeboxSongButton] = static_cast<float>(button + 1);
    }
    std::vector<int> expected;
    for (int k = 0; k < songs + 2; ++k) expected.push_back(k % songs);
    EXPECT_EQ(played, expected) << songs << " songs";
  }
  // The next-song command: a song just started is only marked.
  JukeboxSongList list;
  list.ListFolder(FolderOfSongs(3));
  Settings[si::JukeboxSongButton] = 2;
  Settings[si::JukeboxPlaying] = 1;
  list.NextSong();
  EXPECT_EQ(Settings.Int(si::JukeboxLitButton), 2);
  EXPECT_EQ(Settings.Int(si::JukeboxPlaying), 0);
  list.NextSong();
  EXPECT_EQ(Settings.Int(si::JukeboxLitButton), 0);
}

TEST_F(JukeboxList, DiscFilesKeepEverySongAndWriteOnlyWhatTheyCanHold) {
  const fs::path folder = Scratch("discs");
  const fs::path disc = folder / "midi3";
  // Made on first use, every song added at the end; a disc of any length.
  std::vector<JukeboxSong> songs;
  for (int i = 0; i < 600; ++i)
    songs.push_back({"/音乐/my songs " + std::to_string(i % 7), "歌 " + std::to_string(i) + ".a.MID"});
  std::string why;
  for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(AppendToDiscFile(disc, songs[i], why)) << why;
  EXPECT_EQ(ReadDiscFile(disc), std::vector<JukeboxSong>(songs.begin(), songs.begin() + 3));
  ASSERT_TRUE(RewriteDiscFile(disc, std::vector<JukeboxSong>(songs.begin(), songs.end() - 1), why)) << why;
  ASSERT_TRUE(AppendToDiscFile(disc, songs.back(), why)) << why;
  EXPECT_EQ(ReadDiscFile(disc), songs);

  std::string before;
  ASSERT_TRUE(ReadWholeFile(disc, before));
  EXPECT_FALSE(AppendToDiscFile(disc, {"/music", "naïve ♪.mid"}, why));
  EXPECT_FALSE(why.empty());
  std::string after;
  ASSERT_TRUE(ReadWholeFile(disc, after));
  EXPECT_EQ(after, before);

  songs.erase(songs.begin() + 17);
  ASSERT_TRUE(RewriteDiscFile(disc, songs, why)) << why;
  EXPECT_EQ(ReadDiscFile(disc), songs);
  ASSERT_TRUE(RewriteDiscFile(disc, {}, why));
  EXPECT_EQ(fs::file_size(disc), 0u);
  EXPECT_TRUE(ReadDiscFile(disc).empty());
  EXPECT_TRUE(ReadDiscFile(folder / "midi9").empty());
}

// A disc is a side file: one larger than side files may be is not read,
// and no song is added that would make it so.
TEST_F(JukeboxList, DiscFilesStayWithinTheSizeOfASideFile) {
  const fs::path disc = Scratch("full") / "midi2";
  const JukeboxSong song{"/音乐/" + std::string(200, 'a'), "歌.mid"};
  std::string why;
  int added = 0;
  while (AppendToDiscFile(disc, song, why)) ++added;
  EXPECT_NE(why.find("歌碟已满"), std::string::npos) << why;
  EXPECT_LE(fs::file_size(disc), kMaxSideFileBytes);
  dialogs::ClearAsked();
  EXPECT_EQ(ReadDiscFile(disc).size(), static_cast<std::size_t>(added));
  EXPECT_TRUE(dialogs::Asked().empty());

  std::ofstream(disc, std::ios::app | std::ios::binary) << std::string(kMaxSideFileBytes, '\n');
  EXPECT_TRUE(ReadDiscFile(disc).empty());
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_NE(dialogs::Asked()[0].text.find("midi2 太大"), std::string::npos) << dialogs::Asked()[0].text;
}

TEST_F(JukeboxList, DiscFilesOfOtherWritersAreReadUpToTheirFirstEmptyName) {
  const fs::path disc = Scratch("old") / "midi0";
  // GBK text, CR LF line ends, a line without a final line end; an empty
  // name ends the list.
  std::ofstream(disc, std::ios::binary) << "\"/home/a\",\"\xB8\xE8.mid\"\r\n"
                                        << "\"/home/b\",\"two.mid\"\r\n\r\n"
                                        << "\"/home/c\",\"\"\r\n"
                                        << "\"/home/d\",\"after.mid\"";
  const std::vector<JukeboxSong> read = ReadDiscFile(disc);
  EXPECT_EQ(read, (std::vector<JukeboxSong>{{"/home/a", "歌.mid"}, {"/home/b", "two.mid"}}));
  // A song added after a last line without its line end starts a line of its own.
  const fs::path open = Scratch("open") / "midi1";
  std::ofstream(open, std::ios::binary) << "\"/home/a\",\"one.mid\"";
  std::string why;
  ASSERT_TRUE(AppendToDiscFile(open, {"/home/b", "two.mid"}, why));
  EXPECT_EQ(ReadDiscFile(open), (std::vector<JukeboxSong>{{"/home/a", "one.mid"}, {"/home/b", "two.mid"}}));
}

}  // namespace
}  // namespace lor
