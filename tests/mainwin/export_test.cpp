// The MIDI export of the main window: the proposed name, the overwrite
// question, the export dialog and the file step.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "core/ProgramState.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/ScoreGrid.h"
#include "mainwin/MainWindow.h"
#include "mainwin/export/MeasuredTextBox.h"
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

// Runs the export from the menu or from DoneMIDI with no one at the screen. Answers for the file
// dialog and the message boxes are queued before the call that asks for them, and WhenModal acts
// on the texts dialog while the menu trigger waits inside it. The dialogs asked are then read back
// from a log, and the written file from the test's own folder. The texts travel through
// MidiExportInfo, which fills the dialog's boxes and takes them back on OK.
constexpr int kYes = 6, kNo = 7, kOk = 1;

// Characters typed into the widget, as the keyboard and input method
// send them.
void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    // The key code is 0, so the box can go by the event's text alone. Each QChar makes one event,
    // which suits the texts here, as none needs a surrogate pair.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
  }
}

std::string ReadAll(const fs::path& path) {
  std::string bytes;
  // The result is not looked at, so a file that cannot be read shows up as a failed comparison in
  // the caller.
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

  // The dialog opened from the menu with `stored` in box `box` (0 the
  // copyright, 1 the title, 2 the extra text), `act` done on the box, then
  // cancelled.
  static void InTheBox(std::size_t box, const QString& stored, const std::function<void(MeasuredTextBox&)>& act) {
    // The other two boxes are emptied as well. The tested text goes in through the stored texts
    // rather than by typing, which is how a text over the limit can get into a box.
    MidiExportInfo = {"", "", ""};
    MidiExportInfo[box] = stored.toStdString();
    // Has to exist before the menu is triggered, because trigger() does not return until the
    // dialog is closed.
    test::WhenModal<MidiExportTextsWindow> change([&](MidiExportTextsWindow& d) {
      act(*d.txtNote[box]);
      d.Command2->click();
    });
    form().Menu("zhmidi")->trigger();
    // Without this check a dialog that never opened would pass unnoticed, as the expectations
    // inside `act` would not have run.
    ASSERT_TRUE(change.acted());
  }

  // Keeps the order in which the dialogs were asked, so element 0 is the first of its kind in the
  // log.
  static std::vector<dialogs::AskedDialog> Asked(dialogs::DialogKind kind) {
    std::vector<dialogs::AskedDialog> out;
    for (const auto& a : dialogs::Asked())
      if (a.kind == kind) out.push_back(a);
    return out;
  }

  fs::path folder_;
};

// A dot in a folder name is no extension: "/s.d/noext" gains ".mid" instead of being cut at "/s".
// Of several extensions the last one goes, and an empty name or a bare extension gives
// "Example.mid".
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
  // Set to 1 so that an export which cleared the mark, as saving the score does, would be noticed.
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

  // The file dialog comes first and the question about the existing file second, so both answers
  // are queued before the call.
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
  // An empty answer stands for a cancelled file dialog, after which no message box may follow.
  dialogs::QueueFileAnswer("");
  EXPECT_FALSE(form().DoneMIDI());
  EXPECT_TRUE(Asked(dialogs::DialogKind::MessageBox).empty());

  // Empties the log, so that the count below covers the failed export alone.
  dialogs::ClearAsked();
  // The folder does not exist, so the write has to fail; the export must report that and not
  // create the folder.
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
  // The texts are also kept in PathVariants at the same offsets, so index 1 is the title there
  // too.
  EXPECT_EQ(PathVariants[kPathMidiExportInfo + 1], "小曲");
  const std::string bytes = ReadAll(target);
  EXPECT_EQ(bytes.substr(0, 4), "MThd");
  // Compared as bytes, since the literal 小曲 in this source is not in the file's encoding; each of
  // its two characters takes two bytes.
  EXPECT_NE(bytes.find("\xD0\xA1\xC7\xFA"), std::string::npos) << "the title, in GBK";
}

// Each box holds at most its limit by the measure of a MIDI file's texts
// (the copyright text 100, the title and the extra text 125, a wide
// character counting 2): a typed or pasted change that would pass it is
// undone as a whole. The boxes take several lines.
TEST_F(MidiExportWindow, EachBoxKeepsItsLimitAndUndoesAChangeThatPassesItWhole) {
  enum class Change { Typed, Pasted };
  struct Case {
    const char* what;
    std::size_t box;  // 0 copyright, 1 title, 2 extra text
    QString before;
    Change change;
    QString added;
    QString after;
  };
  const QString a99(99, 'a'), wide62 = QString(62, QChar(0x4E2D)), x120(120, 'x');
  const Case cases[] = {
      {"the copyright's last letter", 0, a99, Change::Typed, "b", a99 + "b"},
      {"a letter past the copyright's limit", 0, a99 + "b", Change::Typed, "c", a99 + "b"},
      {"a letter after 62 wide characters fills the title", 1, wide62, Change::Typed, "a", wide62 + "a"},
      {"a wide character past the title's limit", 1, wide62 + "a", Change::Typed, QString(QChar(0x4E2D)),
       wide62 + "a"},
      {"a wide character where one letter is left", 1, wide62, Change::Typed, QString(QChar(0x4E2D)), wide62},
      {"a paste that fits the extra text", 2, x120, Change::Pasted, "一二", x120 + "一二"},
      {"a paste past the extra text's limit, refused whole", 2, x120, Change::Pasted, "一二三", x120},
      {"a paste past the copyright's limit", 0, QString(90, 'a'), Change::Pasted, QString(11, 'b'), QString(90, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InTheBox(c.box, c.before, [&c](MeasuredTextBox& box) {
      // Puts the caret after the stored text and drops any selection; the title opens selected, so
      // without this the change would replace it.
      QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
      if (c.change == Change::Typed) {
        Type(&box, c.added);
      } else {
        QApplication::clipboard()->setText(c.added);
        QTest::keySequence(&box, QKeySequence::Paste);
      }
      EXPECT_EQ(box.text(), c.after);
    });
  }

  // Lines typed in a box stay lines.
  dialogs::QueueFileAnswer((folder_ / "lines.mid").string());
  test::WhenModal<MidiExportTextsWindow> lines([](MidiExportTextsWindow& d) {
    Type(d.txtNote[2], QStringLiteral("第一行"));
    // Return has to reach the box as a line break and not press a button of the dialog, or the
    // second line would never be typed.
    QTest::keyClick(d.txtNote[2], Qt::Key_Return);
    Type(d.txtNote[2], QStringLiteral("第二行"));
    d.Command1->click();
  });
  form().Menu("zhmidi")->trigger();
  ASSERT_TRUE(lines.acted());
  EXPECT_EQ(MidiExportInfo[2], "第一行\n第二行");
}

// A refused change leaves the text and the caret (and the selection) as
// they were, so the keys typed next go where they went before; a change
// that makes a text shorter is always taken, so a stored text over its
// limit can be cut down.
TEST_F(MidiExportWindow, ARefusedChangeKeepsTheCaretAndAShorterTextIsAlwaysTaken) {
  enum class Step { Type, Paste, Key };
  struct Action {
    Step step;
    QString text;  // typed or pasted
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  };
  const Action toEnd{Step::Key, "", Qt::Key_End, Qt::ControlModifier};
  struct Case {
    const char* what;
    std::size_t box;  // 0 copyright, 1 title, 2 extra text
    QString stored;
    std::vector<Action> actions;  // from the box's start, nothing selected
    QString after;
  };
  const QString typed60(60, 'n'), over(130, 'x'), a100(100, 'a'), x200(200, 'x');
  // Some cases by the numbers: 60 letters and a paste of 130 make 190, so the paste is refused and
  // "b" follows the 60. With the last of 100 letters selected, a wide character would make 99 + 2
  // = 101; it is refused, and "b" then replaces the letter still selected. Of 200 letters a
  // backspace leaves 199, where "y" is refused although 200 was there before. 70 wide characters
  // measure 140, and two deletions leave 136, still over 125 but taken.
  const Case cases[] = {
      {"a key after a refused paste goes on after the name typed", 1, "",
       {{Step::Type, typed60}, {Step::Paste, over}, {Step::Type, "b"}}, typed60 + "b"},
      {"a refused paste in the middle keeps the caret there", 1, "abcdef",
       {{Step::Key, "", Qt::Key_Right}, {Step::Key, "", Qt::Key_Right}, {Step::Key, "", Qt::Key_Right},
        {Step::Paste, over}, {Step::Type, "Z"}},
       "abcZdef"},
      {"a refused key keeps the selection it would have replaced", 0, a100,
       {toEnd, {Step::Key, "", Qt::Key_Left, Qt::ShiftModifier}, {Step::Type, QString(QChar(0x4E2D))},
        {Step::Type, "b"}},
       QString(99, 'a') + "b"},
      {"a stored text over the limit loses a letter to each backspace", 2, x200,
       {toEnd, {Step::Key, "", Qt::Key_Backspace}, {Step::Key, "", Qt::Key_Backspace}},
       QString(198, 'x')},
      {"and takes no letter more", 2, x200,
       {toEnd, {Step::Key, "", Qt::Key_Backspace}, {Step::Type, "y"}}, QString(199, 'x')},
      {"a stored title over the limit loses a wide character to Delete", 1, QString(70, QChar(0x4E2D)),
       {{Step::Key, "", Qt::Key_Delete}, {Step::Key, "", Qt::Key_Delete}}, QString(68, QChar(0x4E2D))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InTheBox(c.box, c.stored, [&c](MeasuredTextBox& box) {
      box.setFocus();
      // Moves the caret to the start without selecting, so that each case begins alike; the title
      // would otherwise still be selected and the first key would replace it.
      QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
      for (const Action& a : c.actions) {
        switch (a.step) {
          case Step::Type: Type(&box, a.text); break;
          case Step::Paste:
            QApplication::clipboard()->setText(a.text);
            QTest::keySequence(&box, QKeySequence::Paste);
            break;
          case Step::Key: QTest::keyClick(&box, a.key, a.modifiers); break;
        }
      }
      EXPECT_EQ(box.text(), c.after);
    });
  }
}

// The dialog opens in its name box with the name the score keeps
// selected: a name typed takes its place.
TEST_F(MidiExportWindow, ANameTypedInTheNameBoxReplacesTheOneProposed) {
  MidiExportInfo = {"版权", "旧标题", "附加"};
  dialogs::QueueFileAnswer((folder_ / "named.mid").string());
  test::WhenModal<MidiExportTextsWindow> typeAndOk([](MidiExportTextsWindow& d) {
    EXPECT_EQ(d.focusWidget(), d.txtNote[1]);
    // Sent to whichever widget has the focus, with no click or caret move first, so the old title
    // goes only if it was selected on opening.
    Type(d.focusWidget(), QStringLiteral("新曲"));
    d.Command1->click();
  });
  form().Menu("zhmidi")->trigger();
  ASSERT_TRUE(typeAndOk.acted());
  EXPECT_EQ(MidiExportInfo, (std::array<std::string, 3>{"版权", "新曲", "附加"}));
}

TEST_F(MidiExportWindow, MenuDialogCancelKeepsTheTextsAndExportsNothing) {
  MidiExportInfo = {"版权", "标题", "附加"};
  test::WhenModal<MidiExportTextsWindow> typeAndCancel([](MidiExportTextsWindow& d) {
    // Changes the box alone; MidiExportInfo must keep its title until OK is pressed. No file
    // answer is queued, because cancelling must not lead to the save dialog.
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
