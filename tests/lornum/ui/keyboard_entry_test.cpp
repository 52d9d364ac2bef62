// Lornum's notes from the electronic keyboard: computer-keyboard entry
// (a20) at the entry cursor, and a recording converted into the score.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "edit/EditorState.h"
#include "edit/InputLock.h"
#include "edit/LiveEntry.h"
#include "edit/ToolbarCommand.h"
#include "keyboard/KeyboardPlay.h"
#include "keyboard/RecordingConversionWindow.h"
#include "lornum/ui/RecordingConversion.h"
#include "marks/KeyTables.h"
#include "marks/MarksTexts.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"
#include "tests/WhenModal.h"
#include "tests/keyboard/KeyboardWindowFixture.h"

namespace lor::test {
namespace {

struct Note {
  int column;
  int slot;
  int degree;
  int value;
  bool operator==(const Note&) const = default;
};

// The numbered notes of a row, column by column, slot by slot.
std::vector<Note> NotesOfRow(int row) {
  std::vector<Note> notes;
  for (int c = FirstNoteColumn; c < ColumnCount; ++c)
    for (int s = -1; s <= 23; ++s) {
      const ScoreCell& cell = ScoreGrid.Get(c, s, row);
      if (cell.SymbolCode == kCodeNumberedNote) notes.push_back({c, s, cell.DegreeBit, cell.ValueCode});
    }
  return notes;
}

class KeyboardEntry : public KeyboardWindowTest {
 protected:
  void SetUp() override {
    KeyboardWindowTest::SetUp();
    Settings[si::Tempo] = 100;  // a quarter is 600 ms
    Settings[si::NoteSpacingMode] = 0;
    Settings[si::AutoGroupOff] = 1;
    Settings[si::VoiceCount] = 1;
    Settings[si::ConvertVoiceCount] = 1;
    Settings[si::ConvertTargetVoice] = 0;
    KeyOffset[1] = 0;
    // Entry starts where a new window's cursor stands, not where the case
    // before left it.
    KeyboardCursor = EntryCursor{};
    RebuildVisibleRowMap();
    start = FirstNoteColumn + 1;
  }
  void TearDown() override {
    if (Settings.Int(si::PcKeyboardEntry) == 1) ToolbarCommand("a20", 0);
    while (InputLockOn()) LeaveKeyboardInputLock();
    if (RecordingConversionWindow* w = LoadedConversionWindow()) delete w;
    KeyboardWindowTest::TearDown();
  }
  // A key of the main window held for `ms`, then a pause.
  static void TypeOnMainWindow(Qt::Key key, std::uint64_t ms, std::uint64_t pause = 50) {
    QTest::keyPress(&MainForm(), key);
    TestClock::Advance(ms);
    QTest::keyRelease(&MainForm(), key);
    TestClock::Advance(pause);
  }
  int start = 0;
};

TEST_F(KeyboardEntry, TypingOneTwoThreeWritesDoReMiAtTheCursor) {
  Settings[si::ScoreModified] = 0;
  ToolbarCommand("a20", 0);
  ASSERT_EQ(Settings.Int(si::KeyboardWindowActive), 1);
  ASSERT_NE(LoadedKeyboardWindow(), nullptr);
  EXPECT_FALSE(LoadedKeyboardWindow()->isVisible());

  TypeOnMainWindow(Qt::Key_1, 600);
  TypeOnMainWindow(Qt::Key_2, 300);
  TypeOnMainWindow(Qt::Key_3, 1200);
  const std::vector<Note> expected = {{start, 23, 1, 12}, {start + 4, 23, 2, 24}, {start + 6, 23, 4, 6}};
  EXPECT_EQ(NotesOfRow(0), expected);
  EXPECT_EQ(Settings[si::ScoreModified], 1) << "the entered notes mark the score";
  EXPECT_EQ(SentWith(0x91).size(), 6u) << "and are heard";

  // Backspace and Insert do not reach the keyboard on their release.
  TypeOnMainWindow(Qt::Key_Backspace, 10);
  EXPECT_EQ(NotesOfRow(0).size(), 3u);

  ToolbarCommand("a20", 0);
  EXPECT_EQ(Settings.Int(si::KeyboardWindowActive), 0);
  EXPECT_EQ(LoadedKeyboardWindow(), nullptr);
}

// Opening the hidden keyboard for entry must not mark an untouched score.
TEST_F(KeyboardEntry, SwitchingEntryOnAndOffLeavesTheScoreUnmodified) {
  Settings[si::ScoreModified] = 0;
  ToolbarCommand("a20", 0);
  ToolbarCommand("a20", 0);
  EXPECT_EQ(Settings[si::ScoreModified], 0);
}

class RecordingConversion : public KeyboardEntry {
 protected:
  // do held a quarter, re an eighth, then mi and sol together for a half.
  void Record() {
    KeyboardWindow& w = Open();
    const auto hold = [&w](std::initializer_list<Qt::Key> keys, std::uint64_t ms) {
      for (Qt::Key key : keys) QTest::keyPress(&w, key);
      TestClock::Advance(ms);
      for (Qt::Key key : keys) QTest::keyRelease(&w, key);
      TestClock::Advance(40);
    };
    hold({Qt::Key_1}, 600);
    hold({Qt::Key_2}, 300);
    hold({Qt::Key_3, Qt::Key_5}, 1200);
    window.reset();
  }
};

TEST_F(RecordingConversion, TheRecordingBecomesNotesWithItsChordsAndValues) {
  Record();
  ConversionStart from;
  EXPECT_EQ(lornum::ConvertRecording(from), 4);
  const std::vector<Note> expected = {
      {start, 23, 1, 12}, {start + 4, 23, 2, 24}, {start + 6, 17, 16, 6}, {start + 6, 23, 4, 6}};
  EXPECT_EQ(NotesOfRow(0), expected);
  EXPECT_EQ(ScoreGrid.Get(start + 6, kSlotOccupancy, 0).SymbolCode, 2);
  EXPECT_EQ(Settings[si::ScoreModified], 1);
}

TEST_F(RecordingConversion, APickedCellAVoiceAndAKeyOfItsOwn) {
  Record();
  Settings[si::VoiceCount] = 2;
  ConversionStart from;
  from.picked = true;
  from.pickColumn = 20;
  from.pickRow = 2;  // the second system
  from.targetVoice = 1;
  from.keyIndex = 2 + 7;  // G: C is fa, D sol, E la, G do
  Settings[si::KeyTonic] = 5;
  lornum::ConvertRecording(from);
  const std::vector<Note> expected = {{20, 23, 8, 12}, {24, 23, 16, 24}, {26, 17, 1, 6}, {26, 23, 32, 6}};
  EXPECT_EQ(NotesOfRow(3), expected);
  EXPECT_TRUE(NotesOfRow(2).empty());
  const ScoreCell& head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, 3);
  EXPECT_EQ(head.SymbolCode, kCodeKeySignature);
  EXPECT_EQ(head.DegreeBit, 9);
  EXPECT_EQ(Settings[si::KeyTonic], 5) << "the keyboard keeps the user's transposition";
}

// A different voice count removes every bar line, so the window asks in
// words first; No changes nothing and keeps the window open.
TEST_F(RecordingConversion, ADifferentVoiceCountIsAskedFor) {
  Record();
  ShowRecordingConversionWindow(&MainForm());
  RecordingConversionWindow* w = LoadedConversionWindow();
  ASSERT_NE(w, nullptr);
  w->VoiceCountBar->setValue(1);
  EXPECT_EQ(w->SSPanel5->text().toStdString(), "声部数目 2");
  w->TargetVoiceBar->setValue(2);
  EXPECT_EQ(Settings.Int(si::ConvertTargetVoice), 1);

  dialogs::QueueMsgBoxAnswer(vbNo);
  w->Command1->click();
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].text, MsgVoiceCountChange);
  EXPECT_EQ(dialogs::Asked()[0].title, MsgVoiceCountTitle);
  EXPECT_EQ(Settings.Int(si::VoiceCount), 1);
  EXPECT_TRUE(NotesOfRow(0).empty());
  EXPECT_EQ(LoadedConversionWindow(), w);

  dialogs::QueueMsgBoxAnswer(vbYes);
  w->Command1->click();
  EXPECT_EQ(Settings.Int(si::VoiceCount), 2);
  EXPECT_EQ(NotesOfRow(1).size(), 4u);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(LoadedConversionWindow(), nullptr);
}

// "指定连接点": the window steps aside, a click on the score picks the cell
// and brings it back, and the conversion starts there.
TEST_F(RecordingConversion, ACellPickedOnTheScoreIsWhereTheNotesStart) {
  MainForm().show();
  QCoreApplication::processEvents();
  Record();
  ShowRecordingConversionWindow(&MainForm());
  RecordingConversionWindow* w = LoadedConversionWindow();
  w->SSPanel7->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(InputLockOn());
  EXPECT_EQ(Settings.Int(si::ConvertPickMode), 1);
  MainForm().Pic0_MouseDown(1, 0, ColumnToX(30, 0) + 15, SlotToY(23, 0));
  MainForm().Pic0_MouseUp(1, 0, ColumnToX(30, 0) + 15, SlotToY(23, 0));
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(InputLockOn());
  EXPECT_EQ(Settings.Int(si::ConvertPickColumn), 30);
  EXPECT_TRUE(NotesOfRow(0).empty()) << "the click placed nothing";

  w->Command1->click();
  EXPECT_EQ(NotesOfRow(0).front(), (Note{30, 23, 1, 12}));
}

// The keyboard window's "转换乐谱" closes it and opens the conversion window.
TEST_F(RecordingConversion, TheKeyboardWindowLeadsToTheConversionWindow) {
  WhenModal<KeyboardWindow> press([](KeyboardWindow& k) { k.Command2->click(); });
  ShowKeyboardWindowModal(&MainForm());
  EXPECT_TRUE(press.acted());
  EXPECT_EQ(LoadedKeyboardWindow(), nullptr);
  ASSERT_NE(LoadedConversionWindow(), nullptr);
  EXPECT_TRUE(LoadedConversionWindow()->isVisible());
}

}  // namespace
}  // namespace lor::test
