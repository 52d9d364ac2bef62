// The MIDI export of the main window: the proposed name, the overwrite
// question, the export dialog and the file step.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/ProgramState.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/ScoreGrid.h"
#include "mainwin/MainWindow.h"
#include "mainwin/export/MidiExportTextsWindow.h"
#include "mainwin/export/MidiExportName.h"
#include "texts/MessageTexts.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/WhenModal.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

constexpr int kYes = 6, kNo = 7, kOk = 1;

std::string ReadAll(const fs::path& path) {
  std::string bytes;
  ReadWholeFile(path, bytes);
  return bytes;
}

class MidiExportWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::StartMainWindow();
    ConnectMidiExport(MainForm());
  }
  void SetUp() override {
    test::FreshScore();
    test::PutNote(4, 0, 1, 12);
    test::PutNote(5, 0, 3, 12);
    folder_ = test::DataFolder() / "export";
    fs::create_directories(folder_);
    MidiExportInfo = {"", "", ""};
  }
  void TearDown() override { fs::remove_all(folder_); }
  static MainWindow& form() { return MainForm(); }

  static std::vector<dialogs::AskedDialog> Asked(dialogs::DialogKind kind) {
    std::vector<dialogs::AskedDialog> out;
    for (const auto& a : dialogs::Asked())
      if (a.kind == kind) out.push_back(a);
    return out;
  }

  fs::path folder_;
};

TEST(MidiExportName, ReplacesOnlyTheFilesOwnExtension) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "Example.mid"},
      {".mus", "Example.mid"},
      {".mjp", "Example.mid"},
      {".mjw", "Example.mid"},
      {"D:\\a.b\\x.mjp", "D:\\a.b\\x.mid"},
      {"/home/u/a.b/x.mjw", "/home/u/a.b/x.mid"},
      {"/s/x.tar.mus", "/s/x.tar.mid"},
      {"/s.d/noext", "/s.d/noext.mid"},
      {"C:\\s.d\\noext", "C:\\s.d\\noext.mid"},
      {"x.mjp", "x.mid"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(MidiExportDefaultName(path), expected) << path;
}

TEST_F(MidiExportWindow, AsksWhereToWriteAndWritesWithoutTouchingTheScore) {
  CurrentFileName = (folder_ / "song.v2.mjp").string();
  Settings[si::ScoreModified] = 1;
  const fs::path target = folder_ / "song.v2.mid";
  dialogs::QueueFileAnswer(target.string());
  ASSERT_TRUE(form().DoneMIDI());

  const auto saves = Asked(dialogs::DialogKind::Save);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].title, "转换MIDI文件");
  EXPECT_EQ(saves[0].text, "MIDI Files (*.mid)|*.mid");
  EXPECT_EQ(saves[0].initial, target.string());
  EXPECT_TRUE(Asked(dialogs::DialogKind::MessageBox).empty()) << "a new file needs no question";
  EXPECT_EQ(ReadAll(target).substr(0, 4), "MThd");
  EXPECT_EQ(CurrentFileName, (folder_ / "song.v2.mjp").string());
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1);
  EXPECT_EQ(ScoreGrid.Get(4, 23, 0).SymbolCode, -1);
}

TEST_F(MidiExportWindow, ExistingFileIsReplacedOnlyAfterYes) {
  const fs::path target = folder_ / "old.mid";
  { std::ofstream(target, std::ios::binary) << "old"; }

  dialogs::QueueFileAnswer(target.string());
  dialogs::QueueMsgBoxAnswer(kNo);
  EXPECT_FALSE(form().DoneMIDI());
  EXPECT_EQ(ReadAll(target), "old");
  const auto boxes = Asked(dialogs::DialogKind::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "同名文件已经存在，是否需要覆盖之");
  EXPECT_EQ(boxes[0].title, "储存文件信息");
  EXPECT_EQ(boxes[0].style, 292);

  dialogs::QueueFileAnswer(target.string());
  dialogs::QueueMsgBoxAnswer(kYes);
  EXPECT_TRUE(form().DoneMIDI());
  EXPECT_EQ(ReadAll(target).substr(0, 4), "MThd");
}

TEST_F(MidiExportWindow, CancelledOrFailedExportWritesNothing) {
  dialogs::QueueFileAnswer("");
  EXPECT_FALSE(form().DoneMIDI());
  EXPECT_TRUE(Asked(dialogs::DialogKind::MessageBox).empty());

  dialogs::ClearAsked();
  dialogs::QueueFileAnswer((folder_ / "missing" / "x.mid").string());
  dialogs::QueueMsgBoxAnswer(kOk);
  EXPECT_FALSE(form().DoneMIDI());
  const auto boxes = Asked(dialogs::DialogKind::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("missing"), std::string::npos) << "the box says what failed: " << boxes[0].text;
  EXPECT_EQ(boxes[0].style, 48);
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(MidiExportWindow, MenuDialogOkStoresTheTextsAndExports) {
  MidiExportInfo = {"旧版权", "旧标题", ""};
  const fs::path target = folder_ / "menu.mid";
  dialogs::QueueFileAnswer(target.string());
  test::WhenModal<MidiExportTextsWindow> typeAndOk([](MidiExportTextsWindow& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("转换MIDI"));
    EXPECT_EQ(d.Label1[1]->text(), QStringLiteral("请为您的作品取名"));
    EXPECT_EQ(d.Label1[0]->text(), QStringLiteral("请输入您的版权信息"));
    EXPECT_EQ(d.Command1->text(), QStringLiteral("确 定"));
    EXPECT_EQ(d.txtNote[1]->text(), QStringLiteral("旧标题")) << "the dialog opens with the stored texts";
    d.txtNote[0]->setText(QStringLiteral("版权"));
    d.txtNote[1]->setText(QStringLiteral("小曲"));
    d.txtNote[2]->setText(QStringLiteral("附加"));
    d.Command1->click();
  });
  form().Menu("zhmidi")->trigger();
  ASSERT_TRUE(typeAndOk.acted());
  EXPECT_EQ(MidiExportInfo, (std::array<std::string, 3>{"版权", "小曲", "附加"}));
  EXPECT_EQ(PathVariants[kPathMidiExportInfo + 1], "小曲");
  const std::string bytes = ReadAll(target);
  EXPECT_EQ(bytes.substr(0, 4), "MThd");
  EXPECT_NE(bytes.find("\xD0\xA1\xC7\xFA"), std::string::npos) << "the title, in GBK";
}

TEST_F(MidiExportWindow, MenuDialogCancelKeepsTheTextsAndExportsNothing) {
  MidiExportInfo = {"版权", "标题", "附加"};
  test::WhenModal<MidiExportTextsWindow> typeAndCancel([](MidiExportTextsWindow& d) {
    d.txtNote[1]->setText(QStringLiteral("改了"));
    d.Command2->click();
  });
  form().Menu("zhmidi")->trigger();
  ASSERT_TRUE(typeAndCancel.acted());
  EXPECT_EQ(MidiExportInfo[1], "标题");
  EXPECT_TRUE(Asked(dialogs::DialogKind::Save).empty());
}

}  // namespace
}  // namespace lor
