// The settings file, the recent-file list and the file commands of the
// main window.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <array>
#include <filesystem>
#include <fstream>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "edit/ToolbarButtons.h"
#include "edit/ToolbarCommand.h"
#include "core/ToolState.h"
#include "mainwin/MainWindow.h"
#include "marks/BarLines.h"
#include "texts/MessageTexts.h"
#include "mainwin/MainWindowOptions.h"
#include "mainwin/files/RecentFiles.h"
#include "mainwin/files/SettingsFile.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/ItemFile.h"
#include "render/RedrawPage.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/ScreenshotFolder.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

constexpr int kYes = 6, kNo = 7, kCancel = 2;

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A file of the old staff program: one voice, rows 0..15, one staff note
// in column 10 of row 0.
std::string OldStaffFileBytes() {
  ItemWriter w;
  auto line = [&w] { w.EndLine(); };
  w.Str("zuz#2.5");
  line();
  for (const char* t : {"标题", "版权", "附加"}) w.Str(t), line();
  for (float v : {1.0f, 0.0f, 96.0f, 0.0f, 3.0f, 4.0f, 15.0f}) w.Num(v), line();
  for (const char* t : {"作曲", "作词", "", "旧标题"}) w.Str(t), line();
  for (int i = 0; i < 16; ++i) w.Int(0), line();
  for (int v = 0; v <= 1; ++v) {
    for (int i = 0; i < 5; ++i) w.Int(v == 0 && i == 0 ? 40 : 100);
    line();
  }
  for (int i = 0; i < 16; ++i) w.Int(64);
  line();
  for (int row = 0; row <= 15; ++row) w.Str(""), line();
  for (int v : {10, 20, 0, 4, -2, 0}) w.Int(v);
  line();
  return w.Bytes();
}

class MainWindowFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::StartMainWindow(); }
  void SetUp() override {
    test::FreshScore();
    RecentFiles.fill(kEmptyRecentEntry);
    fs::remove(RecentFilesPath());
  }
  static MainWindow& form() { return MainForm(); }
};

TEST_F(MainWindowFiles, OptionsSurviveARestartAndMarkTheMenus) {
  预定1();
  Settings[si::TieProcessPasses] = 0;
  Settings[si::BarsPerLine] = 0;
  MainWindowOptions.ExtensionLineColour = 255;
  ASSERT_TRUE(Saveini1());
  预定1();
  Loadini();
  EXPECT_EQ(Settings.Int(si::TieProcessPasses), 0);
  EXPECT_EQ(Settings.Int(si::BarsPerLine), 0);
  EXPECT_EQ(MainWindowOptions.ExtensionLineColour, 255);
  EXPECT_EQ(Settings.Int(si::SessionRunning), 1);
  form().Initform();
  EXPECT_TRUE(form().Menu("CLYC")->isChecked());
  EXPECT_FALSE(form().Menu("CLDC")->isChecked());
  EXPECT_TRUE(form().Menu("ssyf")->isChecked());
  ASSERT_TRUE(Saveini());
  Loadini();
  EXPECT_EQ(Settings.Int(si::SessionRunning), 0);
}

TEST_F(MainWindowFiles, DefaultOptionsGiveTheKnownSettingsLine) {
  预定1();
  Settings[si::SafetyOff] = 0;
  MainWindowOptions.KeptItem = 1;
  ASSERT_TRUE(Saveini1());
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(SettingsFilePath(), bytes));
  // A zero before the point is optional; compare with it.
  for (std::size_t at = bytes.find(",."); at != std::string::npos; at = bytes.find(",.", at)) bytes.insert(++at, "0");
  EXPECT_EQ(bytes,
            "0,1,1,3,0.375,0,7,0.875,16777215,,\"\",1,0,0,1.1,1.5,0,,0,0,500,1,12632256,1,0,0,1,0,0,1,0,0,0,1,0,1,0,0,0"
            "\r\n");
}

TEST_F(MainWindowFiles, DamagedOrMissingSettingsFileKeepsDefaults) {
  预定1();
  fs::remove(SettingsFilePath());
  Loadini();
  EXPECT_EQ(Settings.Int(si::MarqueeStepMs), 500);
  // A short line: the items present are taken, the line colour is not.
  WriteText(SettingsFilePath(), "1,3\r\n");
  Loadini();
  EXPECT_EQ(Settings.Int(si::ClefAddManual), 1);
  EXPECT_EQ(Settings.Int(si::InsertDeleteCount), 3);
  EXPECT_FLOAT_EQ(Settings[si::AccentFactor], 1);
  EXPECT_EQ(MainWindowOptions.ExtensionLineColour, 12632256);
  // Text where a number belongs stops the reading there.
  预定1();
  WriteText(SettingsFilePath(), "\"x\",9,9\r\n");
  Loadini();
  EXPECT_EQ(Settings.Int(si::ClefAddManual), 0);
  EXPECT_EQ(Settings.Int(si::InsertDeleteCount), 1);
  // Binary garbage changes nothing and does not throw.
  预定1();
  WriteText(SettingsFilePath(), std::string("\x00\xff\xfe,,\"", 6));
  EXPECT_NO_THROW(Loadini());
  EXPECT_EQ(MainWindowOptions.BackgroundColour, 16777215);
}

// Values outside what the program ever writes take their defaults, and the
// user hears once that the file was damaged.
TEST_F(MainWindowFiles, SettingsOutOfRangeFallBackToDefaultsWithOneMessage) {
  预定1();
  ASSERT_TRUE(Saveini1());
  std::string line;
  ASSERT_TRUE(ReadWholeFile(SettingsFilePath(), line));
  // Items 2 (insert count), 5 (staccato ratio), 9 (background colour) and
  // 21 (marquee step) replaced by values no window sets.
  std::vector<std::string> items;
  std::size_t start = 0;
  for (std::size_t at; (at = line.find_first_of(",\r", start)) != std::string::npos; start = at + 1)
    items.push_back(line.substr(start, at - start));
  items[1] = "1E+30";
  items[4] = "-3";
  items[8] = "-5";
  items[20] = "99999999";
  items[1 + 1] = ".5";  // an ordinary value next to them stays
  std::string damaged;
  for (const std::string& item : items) damaged += (damaged.empty() ? "" : ",") + item;
  WriteText(SettingsFilePath(), damaged + "\r\n");
  预定1();
  dialogs::ClearAsked();
  Loadini();
  EXPECT_EQ(Settings[si::InsertDeleteCount], 1);
  EXPECT_FLOAT_EQ(Settings[si::AccentFactor], 0.5f);
  EXPECT_FLOAT_EQ(Settings[si::StaccatoLengthRatio], 0.375f);
  EXPECT_EQ(MainWindowOptions.BackgroundColour, 16777215);
  EXPECT_EQ(Settings[si::MarqueeStepMs], 500);
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_NE(dialogs::Asked()[0].text.find("4 项设置超出范围"), std::string::npos) << dialogs::Asked()[0].text;
}

// A value no single holds and an item that is no number are damage like any
// value out of range; after the item that is no number the reading stops.
TEST_F(MainWindowFiles, SettingsThatAreNoNumberOrTooLargeFallBackWithTheSameMessage) {
  预定1();
  ASSERT_TRUE(Saveini1());
  std::string line;
  ASSERT_TRUE(ReadWholeFile(SettingsFilePath(), line));
  std::vector<std::string> items;
  std::size_t start = 0;
  for (std::size_t at; (at = line.find_first_of(",\r", start)) != std::string::npos; start = at + 1)
    items.push_back(line.substr(start, at - start));
  items[1] = "1E+300";
  items[2] = ".5";
  items[20] = "NaN";
  std::string damaged;
  for (const std::string& item : items) damaged += (damaged.empty() ? "" : ",") + item;
  WriteText(SettingsFilePath(), damaged + "\r\n");
  预定1();
  Settings[si::MarqueeStepMs] = 20;
  Settings[si::SessionRunning] = 0;
  dialogs::ClearAsked();
  Loadini();
  EXPECT_EQ(Settings[si::InsertDeleteCount], 1);
  EXPECT_FLOAT_EQ(Settings[si::AccentFactor], 0.5f) << "the reading goes on after a number too large";
  EXPECT_EQ(Settings[si::MarqueeStepMs], 500);
  EXPECT_EQ(Settings.Int(si::SessionRunning), 0) << "the reading stops after NaN";
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_NE(dialogs::Asked()[0].text.find("2 项设置超出范围"), std::string::npos) << dialogs::Asked()[0].text;
}

// A side file far larger than any the program writes is not read at all.
TEST_F(MainWindowFiles, OversizedSideFilesAreNotRead) {
  预定1();
  WriteText(SettingsFilePath(), "1,5" + std::string(2 << 20, ' ') + "\r\n");
  WriteText(RecentFilesPath(), "\"/tmp/a.mjp\"\r\n" + std::string(2 << 20, '\n'));
  dialogs::ClearAsked();
  Loadini();
  Savefilelist();
  EXPECT_EQ(Settings[si::ClefAddManual], 0);
  EXPECT_EQ(Settings[si::InsertDeleteCount], 1);
  EXPECT_EQ(RecentFiles[1], kEmptyRecentEntry);
  ASSERT_EQ(dialogs::Asked().size(), 2u);
  EXPECT_NE(dialogs::Asked()[0].text.find("rira.ini 太大"), std::string::npos) << dialogs::Asked()[0].text;
  EXPECT_NE(dialogs::Asked()[1].text.find("savefilej.ini 太大"), std::string::npos) << dialogs::Asked()[1].text;
  fs::remove(SettingsFilePath());
}

// An options file that cannot be written (here a folder stands in its
// place, as a full disk would refuse it) is told once, with the reason in
// Chinese; later saves of the same file say nothing more until one succeeds:
// a failure after that is told again.
TEST_F(MainWindowFiles, AnOptionsFileThatCannotBeSavedIsToldOnceUntilItIsSavedAgain) {
  const struct {
    fs::path file;
    bool (*save)();
  } cases[] = {
      {SettingsFilePath(), [] { return Saveini1() && Saveini(); }},
      {RecentFilesPath(), [] { return Savefilechange("/tmp/一.mjp") && Savefilechange("/tmp/二.mjp"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    fs::remove(c.file);
    fs::create_directory(c.file);
    dialogs::ClearAsked();
    EXPECT_FALSE(c.save());
    EXPECT_FALSE(c.save());
    ASSERT_EQ(dialogs::Asked().size(), 1u);
    const std::string text = dialogs::Asked()[0].text;
    EXPECT_NE(text.find(c.file.string()), std::string::npos) << text;
    EXPECT_NE(text.find("文件夹"), std::string::npos) << text;
    EXPECT_EQ(text.find("directory"), std::string::npos) << text;
    fs::remove(c.file);
    EXPECT_TRUE(c.save());
    fs::remove(c.file);
    fs::create_directory(c.file);
    EXPECT_FALSE(c.save());
    EXPECT_EQ(dialogs::Asked().size(), 2u);
    fs::remove(c.file);
  }
}

TEST_F(MainWindowFiles, RecentListMovesEntriesToTheTop) {
  struct Case {
    std::vector<std::string> before;
    std::string path;
    std::vector<std::string> after;
  } cases[] = {
      {{"A", "B", "C", "D", "E"}, "C", {"C", "A", "B", "D", "E"}},
      {{"A", "B", "C", "D", "E"}, "X", {"X", "A", "B", "C", "D"}},
      {{"A", "B", "C", "D", "E"}, "E", {"E", "A", "B", "C", "D"}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 5; ++i) RecentFiles[i + 1] = c.before[i];
    RecentFiles[6] = kEmptyRecentEntry;
    ASSERT_TRUE(Savefilechange(c.path));
    RecentFiles.fill("");
    Savefilelist();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(RecentFiles[i + 1], c.after[i]) << c.path << " " << i;
  }
}

TEST_F(MainWindowFiles, MissingOrDamagedRecentListKeepsTheFreeSlots) {
  fs::remove(RecentFilesPath());
  Savefilelist();
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(RecentFiles[i], kEmptyRecentEntry) << i;
  WriteText(RecentFilesPath(), std::string("\x01\xff,,\"", 5));
  EXPECT_NO_THROW(Savefilelist());
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(RecentFiles[i], kEmptyRecentEntry) << i;
  form().ShowRecentFiles();
  EXPECT_EQ(form().Menu("KSLQM(0)")->text().toStdString(), kEmptyRecentEntry);
}

TEST_F(MainWindowFiles, BothFreeSlotSpellingsAreFree) {
  EXPECT_TRUE(IsFreeRecentSlot("空 白"));
  EXPECT_TRUE(IsFreeRecentSlot("空白"));
  EXPECT_FALSE(IsFreeRecentSlot("/tmp/a.mjp"));
  Settings[si::ScoreModified] = 0;
  RecentFiles[1] = "空白";
  EXPECT_FALSE(form().KSLQM_Click(0));
  EXPECT_TRUE(dialogs::Asked().empty()) << "a free slot neither asks nor tries to load";
}

TEST_F(MainWindowFiles, CancelledSaveAsKeepsTheScoreAndStopsTheCommand) {
  test::PutNote(5, 0, 3, 12);
  Settings[si::ScoreModified] = 1;
  // Yes to "save?", then the save-as dialog is cancelled: nothing is lost.
  dialogs::QueueMsgBoxAnswer(kYes);
  dialogs::QueueFileAnswer("");
  EXPECT_FALSE(form().Opennew_Click());
  EXPECT_EQ(ScoreGrid.At(5, 23, 0).DegreeBit, 4);
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1);
  EXPECT_TRUE(CurrentFileName.empty());
  // Cancel to "save?" also stops.
  dialogs::QueueMsgBoxAnswer(kCancel);
  EXPECT_FALSE(form().M12_Click());
  EXPECT_EQ(ScoreGrid.At(5, 23, 0).DegreeBit, 4);
}

TEST_F(MainWindowFiles, FailedSaveAsKeepsNameMarkAndListAndStopsTheCommand) {
  test::PutNote(5, 0, 3, 12);
  Settings[si::ScoreModified] = 1;
  const fs::path unwritable = test::DataFolder() / "no such folder" / "x.mjp";
  dialogs::QueueMsgBoxAnswer(kYes);  // save first?
  dialogs::QueueFileAnswer(unwritable.string());
  dialogs::QueueMsgBoxAnswer(kNo);   // the file name as the title?
  EXPECT_FALSE(form().Opennew_Click());
  EXPECT_FALSE(fs::exists(unwritable));
  EXPECT_TRUE(CurrentFileName.empty());
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1);
  EXPECT_TRUE(IsFreeRecentSlot(RecentFiles[1]));
  EXPECT_EQ(ScoreGrid.At(5, 23, 0).DegreeBit, 4) << "the new score did not replace it";
  ASSERT_FALSE(dialogs::Asked().empty());
  EXPECT_EQ(dialogs::Asked().back().text.rfind("保存文件失败", 0), 0u) << "the failure is reported";
}

TEST_F(MainWindowFiles, RefusedOverwriteKeepsTheOldName) {
  const fs::path existing = test::DataFolder() / "existing.mjp";
  WriteText(existing, "keep me");
  test::PutNote(5, 0, 1, 12);
  dialogs::QueueFileAnswer(existing.string());
  dialogs::QueueMsgBoxAnswer(kNo);
  EXPECT_FALSE(form().CXWJ_Click());
  EXPECT_TRUE(CurrentFileName.empty());
  // A later plain save asks for a name again instead of overwriting.
  dialogs::QueueFileAnswer("");
  EXPECT_FALSE(form().M14_Click());
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(existing, bytes));
  EXPECT_EQ(bytes, "keep me");
}

// A name typed without a type is saved with the score's own, so that the
// open dialog shows the file; the question before replacing a file asks
// about that name. A type the user typed stays.
TEST_F(MainWindowFiles, ANameTypedWithoutATypeGetsTheScoresOwn) {
  test::PutNote(5, 0, 1, 12);
  struct Case {
    const char* typed;
    const char* saved;
  };
  for (const Case& c : {Case{"无类型", "无类型.mjp"}, Case{"有类型.mjp", "有类型.mjp"}, Case{"别的.txt", "别的.txt"}}) {
    const fs::path saved = test::DataFolder() / c.saved;
    fs::remove(saved);
    dialogs::QueueFileAnswer((test::DataFolder() / c.typed).string());
    ASSERT_TRUE(form().CXWJ_Click()) << c.typed;
    EXPECT_EQ(CurrentFileName, saved.string());
    EXPECT_TRUE(fs::exists(saved)) << c.saved;
  }
  EXPECT_FALSE(fs::exists(test::DataFolder() / "无类型"));

  const fs::path existing = test::DataFolder() / "无类型.mjp";
  WriteText(existing, "keep me");
  dialogs::ClearAsked();
  dialogs::QueueFileAnswer((test::DataFolder() / "无类型").string());
  dialogs::QueueMsgBoxAnswer(kNo);
  EXPECT_FALSE(form().CXWJ_Click());
  ASSERT_EQ(dialogs::Asked().size(), 2u) << "the name, then whether to replace it";
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(existing, bytes));
  EXPECT_EQ(bytes, "keep me");
}

// Every save path proposes and writes this program's own type, for a
// score of staves only too: under the staff edition's ".mus" the file would
// be one that edition lists and then refuses. A score of both notations
// keeps the mixed type.
TEST_F(MainWindowFiles, EverySavePathProposesAndWritesThisProgramsOwnType) {
  constexpr int kNumbered = 1, kStaff = 5;
  const std::string own = "简谱文件 (*.mjp)|*.mjp", mixed = "混排谱 (*.mjw)|*.mjw";
  struct Case {
    const char* what;
    std::array<int, 2> notation;  // of the score's two voices
    const char* name;             // the score's file name; in the data folder when `named`
    bool named;
    bool plainSave;               // 保存文件 rather than 另存为
    const char* proposed;         // the name in the save dialog; in the data folder when `named`
    const std::string& filter;
    const char* saved;  // the name typed has no type
  };
  const Case cases[] = {
      {"staves only, untitled, 另存为", {kStaff, kStaff}, "", false, false, "谱.mjp", own, "存.mjp"},
      {"staves only, untitled, 保存文件", {kStaff, kStaff}, "", false, true, "谱.mjp", own, "存.mjp"},
      {"staves only, left untitled by a cancelled 另存为", {kStaff, kStaff}, ".mus", false, true, "谱.mjp", own, "存.mjp"},
      {"staves only, named, 另存为", {kStaff, kStaff}, "旧谱.mjp", true, false, "旧谱.mjp", own, "存.mjp"},
      {"the first voice on a staff", {kStaff, kNumbered}, "", false, false, "谱.mjw", mixed, "存.mjw"},
      {"numbered rows", {kNumbered, kNumbered}, "", false, false, "谱.mjp", own, "存.mjp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::FreshScore();
    Settings[si::VoiceCount] = 2;
    VoiceNotation[0] = static_cast<std::uint8_t>(c.notation[0]);
    VoiceNotation[1] = static_cast<std::uint8_t>(c.notation[1]);
    test::PutNote(5, 0, 1, 12);
    ScoreTitle = "谱";
    auto inFolder = [&c](const char* name) { return c.named ? (test::DataFolder() / name).string() : std::string(name); };
    CurrentFileName = inFolder(c.name);
    const fs::path saved = test::DataFolder() / c.saved;
    fs::remove(saved);
    dialogs::QueueFileAnswer((test::DataFolder() / "存").string());
    ASSERT_TRUE(c.plainSave ? form().M14_Click() : form().CXWJ_Click());
    const auto asked = dialogs::Asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, dialogs::DialogKind::Save);
    EXPECT_EQ(asked[0].initial, inFolder(c.proposed));
    EXPECT_EQ(asked[0].text, c.filter);
    EXPECT_EQ(CurrentFileName, saved.string());
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(saved, bytes));
    EXPECT_EQ(bytes.rfind("\"jianpuZuz#6.0\"", 0), 0u) << "the file is this program's own";
  }
}

TEST_F(MainWindowFiles, FailedOpenKeepsScoreNameAndList) {
  const fs::path good = test::DataFolder() / "good.mjp";
  test::PutNote(7, 0, 2, 12);
  dialogs::QueueFileAnswer(good.string());
  ASSERT_TRUE(form().CXWJ_Click());
  EXPECT_EQ(CurrentFileName, good.string());
  EXPECT_EQ(RecentFiles[1], good.string());
  const fs::path broken = test::DataFolder() / "broken.mjp";
  WriteText(broken, "not a score\r\n");
  dialogs::QueueFileAnswer(broken.string());
  EXPECT_FALSE(form().M12_Click());
  EXPECT_EQ(CurrentFileName, good.string());
  EXPECT_EQ(RecentFiles[1], good.string());
  EXPECT_EQ(ScoreGrid.At(7, 23, 0).DegreeBit, 2);
}

TEST_F(MainWindowFiles, MelodySavedThenReopenedFromTheRecentList) {
  const int degrees[] = {1, 2, 3, 1, 3, 4, 5, 5, 6, 5, 4, 3, 2, 1, 1, 1};
  for (int i = 0; i < 16; ++i) test::PutNote(5 + 2 * i, 0, degrees[i], 12);
  Settings[si::ScoreModified] = 1;
  const fs::path file = test::DataFolder() / "melody.mjp";
  dialogs::QueueFileAnswer(file.string());
  ASSERT_TRUE(form().M14_Click());
  EXPECT_EQ(Settings.Int(si::ScoreModified), 0);
  ASSERT_TRUE(form().Opennew_Click());
  EXPECT_EQ(ScoreGrid.At(5, 23, 0).SymbolCode, 0);
  EXPECT_EQ(form().Menu("KSLQM(0)")->text().toStdString(), file.string());
  ASSERT_TRUE(form().KSLQM_Click(0));
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(ScoreGrid.At(5 + 2 * i, 23, 0).DegreeBit, 1u << (degrees[i] - 1)) << i;
    EXPECT_EQ(ScoreGrid.At(5 + 2 * i, 23, 0).ValueCode, 12) << i;
  }
  EXPECT_EQ(CurrentFileName, file.string());
  // The window's title names the score; a new score has the program's title
  // (the marquee stopped, so that the title is all there is).
  const float marquee = Settings[si::MarqueeStepMs];
  Settings[si::MarqueeStepMs] = 0;
  form().ClearTitleMarquee();
  form().Timer1_Timer();
  EXPECT_TRUE(form().windowTitle().startsWith("melody.mjp")) << form().windowTitle().toStdString();
  ASSERT_TRUE(form().Opennew_Click());
  form().Timer1_Timer();
  EXPECT_EQ(form().windowTitle().toStdString(), ProgramTitle());
  Settings[si::MarqueeStepMs] = marquee;
}

// The bar lines of a row's first system, by column.
std::vector<int> BarColumnsOfRow0() {
  std::vector<int> columns;
  for (int c = FirstNoteColumn; c < ColumnCount; ++c)
    if (ScoreGrid.Get(c, kSlotBarLine, 0).SymbolCode != 0) columns.push_back(c);
  return columns;
}

// A score set to 2/4 bars its rows six to a row, but the option of the bar
// spacing stays as the user chose it: a new score, in this run or after a
// restart, is barred by that option (four bars a row by default), not by
// the last score's metre; a spacing chosen afterwards takes over.
TEST_F(MainWindowFiles, ANewScoreIsBarredByTheOptionNotByTheLastScoresMetre) {
  预定1();
  Settings[si::MeterNumerator] = 2;
  Settings[si::MeterDenominator] = 4;
  FitEmptyRowsToMetre();
  EXPECT_EQ(BarColumnsOfRow0().size(), 6u) << "six bars of 2/4";
  EXPECT_EQ(Settings.Int(si::BarsPerLine), 1) << "the option stays";
  ASSERT_TRUE(Saveini1());
  Loadini();
  EXPECT_EQ(Settings.Int(si::BarsPerLine), 1) << "and so does the saved option";

  ASSERT_TRUE(form().Opennew_Click());
  std::vector<int> bars = BarColumnsOfRow0();
  ASSERT_EQ(bars.size(), 4u) << "four 4/4 bars a row";
  EXPECT_EQ(bars[1] - bars[0], 14);

  // A spacing chosen in the menu after the metre's counts for the score.
  Settings[si::MeterNumerator] = 2;
  FitEmptyRowsToMetre();
  form().Menu("ssyf")->trigger();
  ResetUndoAndBarCells();
  AddBarLines();
  bars = BarColumnsOfRow0();
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(bars[1] - bars[0], 18);
  Settings[si::BarsPerLine] = 1;
}

// A slur armed, its first click made, in one score does not reach into
// the next: the new score and an opened one start with the note tool.
TEST_F(MainWindowFiles, AToolArmedInOneScoreIsPutDownWhenAnotherComes) {
  const fs::path file = test::DataFolder() / "armed.mjp";
  dialogs::QueueFileAnswer(file.string());
  ASSERT_TRUE(form().M14_Click());
  for (int step = 0; step < 2; ++step) {
    ToolbarCommand("a11", 1);
    ASSERT_TRUE(ToolbarButtonPressed(11));
    Settings[si::SlurMode] = 1;  // the first click is made
    ASSERT_TRUE(step == 0 ? form().Opennew_Click() : form().OpenScore(file.string()));
    EXPECT_EQ(Settings.Int(si::SlurMode), 0) << step;
    EXPECT_FALSE(ToolbarButtonPressed(11)) << step;
    EXPECT_EQ(CurrentTool, 1) << "the note tool, step " << step;
    EXPECT_TRUE(ToolbarButtonPressed(33)) << step;
  }
}

// "宋体" and "黑体" draw through the CJK font the program maps them to, so
// opening a saved score finds them; a face that is truly missing is still
// reported, once, and replaced.
TEST_F(MainWindowFiles, OpeningASavedScoreFindsTheMappedChineseFaces) {
  ASSERT_EQ(FontSlots[1].face, "宋体");
  ASSERT_EQ(FontSlots[3].face, "黑体");
  FontSlots[7].face = "没有这种字体";
  test::PutNote(5, 0, 1, 12);
  const fs::path file = test::DataFolder() / "fonts.mjp";
  dialogs::QueueFileAnswer(file.string());
  ASSERT_TRUE(form().M14_Click());
  dialogs::ClearAsked();
  ASSERT_TRUE(form().KSLQM_Click(0));
  int fontMessages = 0;
  for (const auto& box : dialogs::Asked()) fontMessages += box.text.rfind("无法找到字体", 0) == 0;
  EXPECT_EQ(fontMessages, 1);
  EXPECT_EQ(FontSlots[1].face, "宋体");
  EXPECT_EQ(FontSlots[3].face, "黑体");
  EXPECT_EQ(FontSlots[7].face, DigitFontFace);
}

TEST_F(MainWindowFiles, RecentOldStaffFileIsConvertedOnlyWhenTheFirstVoiceIsAStaff) {
  const fs::path old = test::DataFolder() / "old.mus";
  const std::string bytes = OldStaffFileBytes();
  WriteText(old, bytes);
  // A numbered first voice reads it as a score file, which it is not: the
  // open score stays.
  test::PutNote(7, 0, 2, 12);
  RecentFiles[1] = old.string();
  EXPECT_FALSE(form().KSLQM_Click(0));
  EXPECT_EQ(ScoreGrid.At(7, 23, 0).DegreeBit, 2);
  EXPECT_TRUE(CurrentFileName.empty());
  // With a staff first voice it is converted and saved beside the old one,
  // as a file of this program's own type.
  dialogs::ClearQueue();
  ResetVoiceNotation(5);
  ASSERT_NE(IsStaffLine(0), 0);
  EXPECT_TRUE(form().KSLQM_Click(0));
  const fs::path converted = test::DataFolder() / "old2005.mjp";
  EXPECT_EQ(CurrentFileName, converted.string());
  EXPECT_EQ(RecentFiles[1], converted.string());
  EXPECT_EQ(RecentFiles[2], old.string());
  EXPECT_EQ(Settings.Int(si::ScoreModified), 0);
  EXPECT_NE(ScoreGrid.At(10, 21, 0).SymbolCode, 0);
  std::string after;
  ASSERT_TRUE(ReadWholeFile(old, after));
  EXPECT_EQ(after, bytes) << "the old file is left as it was";
}

TEST_F(MainWindowFiles, SafetyCopyIsWrittenSilentlyAndKeepsTheName) {
  test::PutNote(5, 0, 5, 12);
  CurrentFileName = "/nonexistent/folder/x.mjp";
  Settings[si::ScoreModified] = 1;
  Settings[si::SafetyOff] = 0;
  Settings[si::AutosaveTick] = 2599;
  fs::remove(test::DataFolder() / "temp.mus");
  form().Timer1_Timer();
  EXPECT_TRUE(fs::exists(test::DataFolder() / "temp.mus"));
  EXPECT_EQ(CurrentFileName, "/nonexistent/folder/x.mjp");
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1);
  EXPECT_TRUE(dialogs::Asked().empty());
  // With the safety switch off no copy is written.
  fs::remove(test::DataFolder() / "temp.mus");
  Settings[si::SafetyOff] = 1;
  Settings[si::AutosaveTick] = 2599;
  form().Timer1_Timer();
  EXPECT_FALSE(fs::exists(test::DataFolder() / "temp.mus"));
  CurrentFileName.clear();
}

TEST_F(MainWindowFiles, SafetyCopyIsOfferedAfterAnAbnormalEnd) {
  test::PutNote(9, 0, 6, 12);
  Settings[si::SafetyOff] = 0;
  Settings[si::AutosaveTick] = 2599;
  form().Timer1_Timer();
  ASSERT_TRUE(Saveini1());  // the run "crashes" here: the running flag stays 1
  test::FreshScore();
  Settings[si::SessionRunning] = 0;
  Loadini();
  ASSERT_EQ(Settings.Int(si::SessionRunning), 1);
  OpenStartScore("");
  EXPECT_EQ(ScoreGrid.At(9, 23, 0).DegreeBit, 32);
  const auto asked = dialogs::Asked();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().text, MessageTexts.MsgRecoveredFile);
}

TEST_F(MainWindowFiles, ClosingIsRefusedWhilePlayingAndCancelKeepsTheWindow) {
  Settings[si::PlayStatus] = 2;
  EXPECT_FALSE(form().close());
  ASSERT_FALSE(dialogs::Asked().empty());
  Settings[si::PlayStatus] = 0;
  dialogs::ClearAsked();
  Settings[si::ScoreModified] = 1;
  dialogs::QueueMsgBoxAnswer(kCancel);
  EXPECT_FALSE(form().close());
  EXPECT_EQ(dialogs::Asked().back().style, 563);
}

TEST_F(MainWindowFiles, RowRemovalSaysWhatTheRowsHoldBeforeRemoving) {
  form().SetScoreScroll(0, 32);
  const int rowsBefore = ScoreGrid.RowHi();
  test::PutNote(5, 20, 1, 12);
  test::PutNote(7, 20, 2, 12);
  dialogs::QueueMsgBoxAnswer(kNo);
  EXPECT_FALSE(form().RemoveLast16Rows());
  ASSERT_FALSE(dialogs::Asked().empty());
  EXPECT_NE(dialogs::Asked().back().text.find("2"), std::string::npos) << "the count of filled columns";
  EXPECT_EQ(form().VScroll1->maximum(), 32);
  EXPECT_EQ(ScoreGrid.RowHi(), rowsBefore);
  dialogs::QueueMsgBoxAnswer(kYes);
  EXPECT_TRUE(form().RemoveLast16Rows());
  EXPECT_EQ(form().VScroll1->maximum(), 16);
  EXPECT_EQ(ScoreGrid.RowHi(), 32);
  // At the smallest size the question is asked but nothing goes.
  dialogs::QueueMsgBoxAnswer(kYes);
  EXPECT_FALSE(form().RemoveLast16Rows());
  EXPECT_EQ(form().VScroll1->maximum(), 16);
}

TEST_F(MainWindowFiles, ScreenshotShowsTheWindowWithAScore) {
  for (int i = 0; i < 8; ++i) test::PutNote(5 + 2 * i, 0, 1 + i % 7, 12);
  form().resize(1100, 800);
  form().show();
  form().Initform();
  RedrawPage(0);
  QApplication::processEvents();
  const QImage shot = form().grab().toImage();
  const test::TempFolder folder("mainwin_screenshot");
  const fs::path png = folder / "mainwin_screenshot.png";
  ASSERT_TRUE(shot.save(QString::fromStdString(png.string())));
  test::KeepInScreenshotFolder(png, png.filename().string());
  // Something besides the background is drawn.
  int dark = 0;
  for (int y = 0; y < shot.height(); y += 3)
    for (int x = 0; x < shot.width(); x += 3) dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
  EXPECT_GT(dark, 200);
  form().hide();
}

}  // namespace
}  // namespace lor
