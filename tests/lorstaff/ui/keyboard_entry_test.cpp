// Lorstaff's notes from the electronic keyboard: computer-keyboard entry
// (a20) into the staff at the entry cursor, a keyboard recording converted
// into staff notes, and the main window stepping aside for the jukebox.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "edit/EditorState.h"
#include "edit/InputLock.h"
#include "edit/ToolbarCommand.h"
#include "keyboard/JukeboxWindow.h"
#include "keyboard/RecordingConversionWindow.h"
#include "lorstaff/ui/RecordingConversion.h"
#include "marks/KeyTables.h"
#include "marks/MarksTexts.h"
#include "render/VisibleRows.h"
#include "tests/WhenModal.h"
#include "tests/keyboard/KeyboardWindowFixture.h"

namespace lor::test {
namespace {

struct StaffNote {
  int column;
  int pitch;  // what the staff reads at the note's slot under its clef and key
  int value;
  bool operator==(const StaffNote&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StaffNote& n) {
  return out << "{" << n.column << ", " << n.pitch << ", " << n.value << "}";
}

// The staff notes of a row, column by column, from the lowest pitch up.
std::vector<StaffNote> NotesOfRow(int row) {
  const ScoreCell& head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, row);
  std::vector<StaffNote> notes;
  for (int c = FirstNoteColumn; c < ColumnCount; ++c) {
    const auto columnStart = notes.size();
    for (int s = ScoreGrid.SlotLo(); s <= ScoreGrid.SlotHi(); ++s) {
      const ScoreCell& cell = ScoreGrid.Get(c, s, row);
      if (cell.SymbolCode != kCodeStaffNote || cell.NoteKind() != 1) continue;
      const int pitch = SlotToPitch(head.DegreeBit, head.AccidentalCode, s, 0) + cell.AccidentalCode;
      notes.push_back({c, pitch, cell.ValueCode});
    }
    std::sort(notes.begin() + static_cast<std::ptrdiff_t>(columnStart), notes.end(),
              [](const StaffNote& a, const StaffNote& b) { return a.pitch < b.pitch; });
  }
  return notes;
}

class StaffKeyboardEntry : public KeyboardWindowTest {
 protected:
  void SetUp() override {
    KeyboardWindowTest::SetUp();
    Settings[si::Tempo] = 100;  // a quarter is 600 ms
    Settings[si::NoteSpacingMode] = 0;
    Settings[si::AutoGroupOff] = 1;
    Settings[si::VoiceCount] = 1;
    Settings[si::ConvertVoiceCount] = 1;
    Settings[si::ConvertTargetVoice] = 0;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row) TrebleStaffHead(row);
    RebuildVisibleRowMap();
    start = FirstNoteColumn + 1;
  }
  void TearDown() override {
    if (Settings.Int(si::PcKeyboardEntry) == 1) ToolbarCommand("a20", 0);
    while (InputLockOn()) LeaveKeyboardInputLock();
    if (RecordingConversionWindow* w = LoadedConversionWindow()) delete w;
    KeyboardWindowTest::TearDown();
  }
  static void TrebleStaffHead(int row) {
    ScoreCell& head = ScoreGrid(FirstColumn, kHeadCellSlot, row);
    if (head.SymbolCode == 0) ScoreGrid(FirstColumn, kSlotOccupancy, row).SymbolCode += 1;
    head.SymbolCode = kCodeKeySignature;
    head.DegreeBit = 0;
    head.AccidentalCode = 0;
  }
  // Keys held together for `ms`, then a pause.
  static void Hold(QWidget* target, std::initializer_list<Qt::Key> keys, std::uint64_t ms) {
    for (Qt::Key key : keys) QTest::keyPress(target, key);
    TestClock::Advance(ms);
    for (Qt::Key key : keys) QTest::keyRelease(target, key);
    TestClock::Advance(40);
  }
  // The keys the keyboard sounded, in order.
  std::vector<int> SoundedKeys() const {
    std::vector<int> keys;
    for (const SentMessage& s : SentWith(0x91))
      if (s.data2 > 0) keys.push_back(s.data1);
    return keys;
  }
  int start = 0;
};

TEST_F(StaffKeyboardEntry, TypingOneTwoThreeWritesTheSoundedNotesOnTheStaff) {
  Settings[si::ScoreModified] = 0;
  ToolbarCommand("a20", 0);
  ASSERT_EQ(Settings.Int(si::KeyboardWindowActive), 1);
  ASSERT_NE(LoadedKeyboardWindow(), nullptr);
  EXPECT_FALSE(LoadedKeyboardWindow()->isVisible());
  EXPECT_EQ(KeyboardCursor.EntryCursorColumn, start);
  EXPECT_EQ(KeyboardCursor.EntryCursorRow, 0);

  Hold(&MainForm(), {Qt::Key_1}, 600);
  Hold(&MainForm(), {Qt::Key_2}, 300);
  Hold(&MainForm(), {Qt::Key_3}, 1200);
  const std::vector<int> keys = SoundedKeys();
  ASSERT_EQ(keys.size(), 3u) << "each typed key is heard once";
  EXPECT_LT(keys[0], keys[1]);
  EXPECT_LT(keys[1], keys[2]);
  // A quarter, an eighth and a half (value codes 12, 24, 6), each moving the
  // cursor on by its length.
  const std::vector<StaffNote> expected = {{start, keys[0], 12}, {start + 4, keys[1], 24}, {start + 6, keys[2], 6}};
  EXPECT_EQ(NotesOfRow(0), expected);
  EXPECT_EQ(KeyboardCursor.EntryCursorColumn, start + 14);
  EXPECT_EQ(Settings[si::ScoreModified], 1);

  ToolbarCommand("a20", 0);
  EXPECT_EQ(Settings.Int(si::KeyboardWindowActive), 0);
  EXPECT_EQ(LoadedKeyboardWindow(), nullptr);
}

// Only the entry's own switch prepares the score for entry: opening the
// keyboard to play it leaves the score and the user's settings alone.
TEST_F(StaffKeyboardEntry, PlayingTheKeyboardWritesNothing) {
  Settings[si::ScoreModified] = 0;
  Settings[si::KeyboardTempo] = 72;
  KeyboardWindow& w = Open();
  Hold(&w, {Qt::Key_1}, 600);
  EXPECT_EQ(SoundedKeys().size(), 1u);
  EXPECT_TRUE(NotesOfRow(0).empty());
  CloseWindow();
  EXPECT_EQ(Settings[si::ScoreModified], 0);
  EXPECT_EQ(Settings[si::KeyboardTempo], 72);
}

// A computer key marks itself held for the piano keys' click handler; a
// key whose note works out as 0 sounds nothing and is not recorded; the
// way to the recording conversion stays hidden.
TEST_F(StaffKeyboardEntry, KeysOfNoteZeroAreSilentAndTheConversionIsHidden) {
  KeyboardWindow& w = Open();
  EXPECT_TRUE(w.Command2->isHidden());
  ASSERT_NE(w.Menu("ZHWXP"), nullptr);
  EXPECT_FALSE(w.Menu("ZHWXP")->isVisible());
  EXPECT_FALSE(w.Menu("ZHWXP")->isEnabled());

  Settings[si::KeyboardKeyHeld] = 0;
  Hold(&w, {Qt::Key_1}, 600);
  ASSERT_EQ(SoundedKeys().size(), 1u);
  EXPECT_EQ(Settings.Int(si::KeyboardKeyHeld), 1);
  const int events = Settings.Int(si::RecordingEventCount);
  // Move the keyboard down until the key's note is 0.
  Settings[si::KeyboardOctave] = Settings[si::KeyboardOctave] - static_cast<float>(SoundedKeys()[0] - 24);
  Hold(&w, {Qt::Key_1}, 600);
  EXPECT_EQ(SoundedKeys().size(), 1u) << "nothing sounded";
  EXPECT_EQ(Settings.Int(si::RecordingEventCount), events) << "nothing recorded";
}

class StaffRecordingConversion : public StaffKeyboardEntry {
 protected:
  // do held a quarter, re an eighth, then mi and sol together for a half.
  void Record() {
    KeyboardWindow& w = Open();
    Hold(&w, {Qt::Key_1}, 600);
    Hold(&w, {Qt::Key_2}, 300);
    Hold(&w, {Qt::Key_3, Qt::Key_5}, 1200);
    played = SoundedKeys();
    ASSERT_EQ(played.size(), 4u);
    window.reset();
  }
  // The recording as staff notes from `column`: the chord shares a column.
  std::vector<StaffNote> Expected(int column) const {
    return {{column, played[0], 12},
            {column + 4, played[1], 24},
            {column + 6, std::min(played[2], played[3]), 6},
            {column + 6, std::max(played[2], played[3]), 6}};
  }
  std::vector<int> played;
};

TEST_F(StaffRecordingConversion, TheRecordingBecomesStaffNotesWithItsChordsAndValues) {
  Record();
  Settings[si::KeyboardTempo] = 72;
  Settings[si::KeyTonic] = 5;
  EXPECT_EQ(lorstaff::ConvertRecording(ConversionStart{}), 4);
  EXPECT_EQ(NotesOfRow(0), Expected(start));
  EXPECT_EQ(ScoreGrid.Get(start + 6, kSlotOccupancy, 0).SymbolCode, 2);
  EXPECT_EQ(Settings[si::ScoreModified], 1);
  EXPECT_EQ(Settings[si::KeyboardTempo], 72) << "the keyboard keeps the user's tempo";
  EXPECT_EQ(Settings[si::KeyTonic], 5) << "and transposition";
}

// The notes go to the picked column of the picked system, in the target
// voice; a key chosen in the window does not move them off the staff's own.
TEST_F(StaffRecordingConversion, APickedCellAndAVoice) {
  Record();
  Settings[si::VoiceCount] = 2;
  RebuildVisibleRowMap();
  ConversionStart from;
  from.picked = true;
  from.pickColumn = 20;
  from.pickRow = 2;  // the second system
  from.targetVoice = 1;
  from.keyIndex = 2 + 7;
  lorstaff::ConvertRecording(from);
  EXPECT_EQ(NotesOfRow(3), Expected(20));
  EXPECT_TRUE(NotesOfRow(2).empty());
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, kHeadCellSlot, 3).AccidentalCode, 0);
}

// "转换乐谱" leads to the conversion window; a different voice count is
// asked for (it removes every bar line), and "开 始 转 换" converts.
TEST_F(StaffRecordingConversion, TheWindowsLeadToTheConversion) {
  Record();
  WhenModal<KeyboardWindow> press([](KeyboardWindow& k) { k.Command2->click(); });
  ShowKeyboardWindowModal(&MainForm());
  EXPECT_TRUE(press.acted());
  RecordingConversionWindow* w = LoadedConversionWindow();
  ASSERT_NE(w, nullptr);
  w->VoiceCountBar->setValue(1);
  w->TargetVoiceBar->setValue(2);

  dialogs::QueueMsgBoxAnswer(vbNo);
  w->Command1->click();
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].text, MsgVoiceCountChange);
  EXPECT_EQ(Settings.Int(si::VoiceCount), 1);
  EXPECT_TRUE(NotesOfRow(0).empty());

  dialogs::QueueMsgBoxAnswer(vbYes);
  w->Command1->click();
  EXPECT_EQ(Settings.Int(si::VoiceCount), 2);
  EXPECT_EQ(NotesOfRow(1), Expected(start));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(LoadedConversionWindow(), nullptr);
}

// The main window is Lorstaff's score canvas: the whole of it is disabled
// while the jukebox is open, and comes back with its timer.
TEST_F(StaffKeyboardEntry, TheJukeboxTakesTheWholeMainWindowAndGivesItBack) {
  MainWindow& form = MainForm();
  form.show();
  form.Timer1->start();
  OpenJukebox();
  ASSERT_NE(Jukebox(), nullptr);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.isEnabled());
  EXPECT_FALSE(form.Timer1->isActive());
  Jukebox()->close();
  QApplication::processEvents();
  EXPECT_EQ(Jukebox(), nullptr);
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.isEnabled());
  EXPECT_TRUE(form.Timer1->isActive());
}

}  // namespace
}  // namespace lor::test
