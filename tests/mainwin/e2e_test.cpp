// The program from start to end as a user meets it: the real start
// sequence with the window's hooks, a melody clicked and typed into the
// score picture, saved with Ctrl+S, a new score, the melody reopened from
// the recent list, a normal end and a restart; and a start after the
// program was killed, which offers the safety copy, also when Lorstaff has
// run and closed in between; and each program's own data folder.
#include <QAction>
#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/MidiPorts.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreFile.h"
#include "core/Startup.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "mainwin/MainWindow.h"
#include "texts/MessageTexts.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/SoundFontGate.h"
#include "render/Coordinates.h"
#include "tests/AnsweringDialogs.h"
#include "tests/mainwin/ProgramProcess.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

constexpr int kNo = 7;
constexpr const char* kProgram = "/usr/bin/Lornum";

using test::ClickAt;
using test::EndProgram;
using test::PointProgramAt;
using test::PrepareApplication;
using test::TypeKey;
using test::UseScratchFolder;

void StartProgram() { test::StartProgram(kProgram); }

// The columns of the first row that hold a numbered note, left to right.
std::vector<int> NoteColumns() {
  std::vector<int> columns;
  for (int c = ScoreGrid.ColLo(); c <= ScoreGrid.ColHi(); ++c)
    if (ScoreGrid.Get(c, 23, 0).SymbolCode == -1) columns.push_back(c);
  return columns;
}

// Four bars of quarter notes: a degree key arms the note, a click on the
// first row's note line places it in the next free column.
const int kMelody[16] = {1, 2, 3, 1, 1, 2, 3, 1, 3, 4, 5, 5, 3, 4, 5, 5};

void EnterMelody() {
  int column = FirstNoteColumn;
  for (int degree : kMelody) {
    TypeKey(static_cast<Qt::Key>(Qt::Key_0 + degree));
    ASSERT_EQ(CurrentDegree, 1 << (degree - 1)) << "the digit key arms the degree";
    // The next free column of the first row (bar lines take columns too).
    while (ScoreGrid.Get(column, 46, 0).SymbolCode != 0) ++column;
    ClickAt(ColumnToX(column, 0) + 15, SlotToY(23, 0));
    ASSERT_EQ(ScoreGrid.Get(column, 23, 0).SymbolCode, -1) << "column " << column;
  }
}

TEST(EndToEnd, MelodySavedReopenedFromTheRecentListAndOptionsKeptOverARestart) {
  const fs::path folder = UseScratchFolder("LOR_E2E_MELODY", "melody");
  PointProgramAt(folder);
  PrepareApplication();
  StartProgram();
  MainWindow& form = MainForm();

  EnterMelody();
  ASSERT_EQ(NoteColumns().size(), 16u);
  std::vector<int> degrees;
  for (int c : NoteColumns()) degrees.push_back(__builtin_ctz(ScoreGrid.Get(c, 23, 0).DegreeBit) + 1);
  EXPECT_EQ(degrees, std::vector<int>(std::begin(kMelody), std::end(kMelody)));
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1);
  const std::vector<ScoreCell> written = test::SavedCells(4);

  // Ctrl+S on an untitled score asks for a name.
  const fs::path file = folder / "data" / "歌.mjp";
  dialogs::QueueFileAnswer(file.string());
  dialogs::QueueMsgBoxAnswer(kNo);  // not the file's name as the title
  TypeKey(Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(CurrentFileName, file.string());
  EXPECT_EQ(Settings.Int(si::ScoreModified), 0);
  EXPECT_EQ(form.Menu("KSLQM(0)")->text().toStdString(), file.string());

  // A new score (Ctrl+N) empties the picture.
  TypeKey(Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(NoteColumns().empty());
  EXPECT_TRUE(CurrentFileName.empty());

  // The melody comes back from the recent list, cell for cell.
  form.Menu("KSLQM(0)")->trigger();
  EXPECT_EQ(CurrentFileName, file.string());
  EXPECT_EQ(Settings.Int(si::ScoreModified), 0);
  EXPECT_TRUE(test::SavedCells(4) == written) << "the reopened cells differ from the saved ones";

  // An option changed in the menus survives a normal end and a new start,
  // which offers no safety copy.
  form.Menu("CLYC")->trigger();
  ASSERT_EQ(Settings.Int(si::TieProcessPasses), 0);
  EndProgram();
  Settings[si::TieProcessPasses] = 1;
  StartProgram();
  EXPECT_TRUE(CurrentFileName.empty()) << "a new start is untitled";
  EXPECT_EQ(Settings.Int(si::TieProcessPasses), 0);
  EXPECT_TRUE(MainForm().Menu("CLYC")->isChecked());
  EXPECT_EQ(MainForm().Menu("KSLQM(0)")->text().toStdString(), file.string());
  for (const auto& asked : dialogs::Asked()) EXPECT_NE(asked.text, MessageTexts.MsgRecoveredFile);
  EndProgram();
  fs::remove_all(folder);
}

// The synthesizer's SoundFont is read after the main window shows, not on
// the way to it: the start holds the read back, as main() does, and the
// window's start step lets it go once the window is up.
TEST(EndToEnd, TheSoundFontIsReadOnceTheMainWindowShows) {
  const fs::path folder = UseScratchFolder("LOR_E2E_SOUNDFONT", "soundfont");
  PointProgramAt(folder);
  PrepareApplication();
  HoldSoundFontLoads();
  StartupArgs args;
  args.executable = kProgram;
  ASSERT_EQ(Main(args), StartOutcome::Running);
  EXPECT_TRUE(MainForm().isVisible());
  EXPECT_TRUE(SoundFontLoadsHeld()) << "read on the way to the window";
  QCoreApplication::processEvents();
  EXPECT_FALSE(SoundFontLoadsHeld()) << "still held after the window showed";
  ReleaseSoundFontLoads();
  EndProgram();
  fs::remove_all(folder);
}

TEST(EndToEnd, AKilledProgramOffersItsSafetyCopyAtTheNextStart) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const fs::path folder = UseScratchFolder("LOR_E2E_KILLED", "killed");
  PointProgramAt(folder);
  const fs::path copy = folder / "data" / "temp.mus";

  // The child runs the program, lets its timer reach the safety copy's
  // tick and is killed.
  EXPECT_EXIT(
      {
        PrepareApplication();
        StartProgram();
        EnterMelody();
        Settings[si::AutosaveTick] = 2599;
        MainForm().Timer1_Timer();
        if (fs::exists(copy)) std::raise(SIGKILL);
        std::exit(1);
      },
      testing::KilledBySignal(SIGKILL), "");
  ASSERT_TRUE(fs::exists(copy));

  PrepareApplication();
  StartProgram();
  const auto asked = dialogs::Asked();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().text, "很高兴又见到您，上次您没有正常退出，这是我为您保留的文件。");
  std::vector<int> degrees;
  for (int c : NoteColumns()) degrees.push_back(__builtin_ctz(ScoreGrid.Get(c, 23, 0).DegreeBit) + 1);
  EXPECT_EQ(degrees, std::vector<int>(std::begin(kMelody), std::end(kMelody)));
  EXPECT_NE(CurrentFileName, copy.string()) << "the copy is not the score's own file";
  // The recovered melody is saved nowhere else: closing asks first.
  dialogs::QueueMsgBoxAnswer(kNo);
  EndProgram();
  EXPECT_EQ(dialogs::Asked().back().text, MessageTexts.MsgSaveChanges);
  fs::remove_all(folder);
}

TEST(EndToEnd, AKilledProgramStartedWithAFileOffersItsSafetyCopyAndKeepsItUntilAnswered) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const fs::path folder = UseScratchFolder("LOR_E2E_KILLED_FILE", "killed_file");
  PointProgramAt(folder);
  const fs::path copy = folder / "data" / "temp.mus";
  const fs::path song = folder / "song.mjp";

  EXPECT_EXIT(
      {
        PrepareApplication();
        StartProgram();
        EnterMelody();
        if (!SaveScoreFile(song.string())) std::exit(1);
        Settings[si::AutosaveTick] = 2599;
        MainForm().Timer1_Timer();
        if (fs::exists(copy)) std::raise(SIGKILL);
        std::exit(1);
      },
      testing::KilledBySignal(SIGKILL), "");
  std::string kept;
  ASSERT_TRUE(ReadWholeFile(copy, kept));

  // The desktop starts the program with the file.
  PrepareApplication();
  dialogs::ClearAsked();
  // The timer's tick of the safety copy comes while the question is up;
  // the answer is No.
  std::string duringQuestion;
  auto previous = SetDialogProvider(std::make_unique<test::AnsweringDialogs>([&](const std::string&) {
    Settings[si::AutosaveTick] = 2599;
    MainForm().Timer1_Timer();
    EXPECT_TRUE(ReadWholeFile(copy, duringQuestion));
    return kNo;
  }));
  StartupArgs args;
  args.executable = kProgram;
  args.commandLine = song.string();
  ASSERT_EQ(Main(args), StartOutcome::Running);
  SetDialogProvider(std::move(previous));
  MainForm().show();
  const auto asked = dialogs::Asked();
  ASSERT_EQ(asked.size(), 1u) << "the safety copy is offered";
  EXPECT_NE(asked[0].text.find("上次您没有正常退出"), std::string::npos);
  EXPECT_EQ(duringQuestion, kept) << "the copy stays as it was until the user has answered";
  EXPECT_EQ(CurrentFileName, song.string()) << "No opens the file";
  EndProgram();
  fs::remove_all(folder);
}

// The program finds its data folder as on a user's machine: in `home`,
// with no folder named in the environment. The home is the runtime folder
// of the programs run from here too, which must be private.
void PointHomeAt(const fs::path& home) {
  fs::permissions(home, fs::perms::owner_all, fs::perm_options::replace);
  ::setenv("HOME", home.c_str(), 1);
  for (const char* variable : {"LOR_DATA_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) ::unsetenv(variable);
}

std::string ReadBytes(const fs::path& file) {
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(file, bytes)) << file;
  return bytes;
}

TEST(DataFolders, EachProgramStartedInAFreshHomeCreatesOnlyItsOwnDataFolder) {
  const struct {
    const char* program;
    const char* folder;
    const char* other;
  } programs[] = {{"Lornum", "Lornum", "lorstaff"}, {"Lorstaff", "Lorstaff", "lornum"}};
  for (const auto& p : programs) {
    const test::TempFolder scratch(std::string("lor_fresh_home_") + p.program);
    const fs::path& home = scratch.path();
    ASSERT_EQ(test::RunBuiltProgram(p.program, home, {"HOME=" + home.string()}), 0) << p.program;
    EXPECT_TRUE(fs::exists(home / ".local" / "share" / p.folder / "rira.ini")) << p.program;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home)) {
      std::string name = entry.path().filename().string();
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      EXPECT_EQ(name.find(p.other), std::string::npos) << p.program << " made " << entry.path();
    }
  }
}

TEST(DataFolders, AKilledLornumsSafetyCopyIsStillOfferedAfterLorstaffHasRunAndClosed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const fs::path home = UseScratchFolder("LOR_E2E_TWO_PROGRAMS", "two_programs");
  PointHomeAt(home);
  const fs::path own = home / ".local" / "share" / "Lornum";

  EXPECT_EXIT(
      {
        PrepareApplication();
        StartProgram();
        EnterMelody();
        Settings[si::AutosaveTick] = 2599;
        MainForm().Timer1_Timer();
        if (fs::exists(own / "temp.mus")) std::raise(SIGKILL);
        std::exit(1);
      },
      testing::KilledBySignal(SIGKILL), "");
  const std::string settings = ReadBytes(own / "rira.ini");
  const std::string copy = ReadBytes(own / "temp.mus");

  ASSERT_EQ(test::RunBuiltProgram("Lorstaff", home, {"HOME=" + home.string()}), 0);
  EXPECT_TRUE(fs::exists(home / ".local" / "share" / "Lorstaff" / "rira.ini"));
  EXPECT_EQ(ReadBytes(own / "rira.ini"), settings) << "Lorstaff leaves Lornum's running flag alone";
  EXPECT_EQ(ReadBytes(own / "temp.mus"), copy);

  PrepareApplication();
  StartProgram();
  const auto asked = dialogs::Asked();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().text, "很高兴又见到您，上次您没有正常退出，这是我为您保留的文件。");
  std::vector<int> degrees;
  for (int c : NoteColumns()) degrees.push_back(__builtin_ctz(ScoreGrid.Get(c, 23, 0).DegreeBit) + 1);
  EXPECT_EQ(degrees, std::vector<int>(std::begin(kMelody), std::end(kMelody)));
  dialogs::QueueMsgBoxAnswer(kNo);
  EndProgram();
  fs::remove_all(home);
}

}  // namespace
}  // namespace lor
