// Lorstaff's notes from the electronic keyboard: computer-keyboard entry
// (a20) into the staff at the entry cursor, a keyboard recording converted
// into staff notes, and the main window stepping aside for the jukebox.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QScrollBar>
#include <algorithm>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "edit/EditorState.h"
#include "edit/LiveEntry.h"
#include "edit/InputLock.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "edit/ToolbarCommand.h"
#include "platform/qt/KeyRepeatPairs.h"
#include "keyboard/JukeboxWindow.h"
#include "keyboard/RecordingConversionWindow.h"
#include "lorstaff/ui/RecordingConversion.h"
#include "marks/BarLines.h"
#include "marks/KeyTables.h"
#include "marks/MarksTexts.h"
#include "render/Coordinates.h"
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

// The columns of a row's bar lines.
std::vector<int> BarLineColumnsOfRow(int row) {
  std::vector<int> columns;
  for (int c = FirstNoteColumn; c < ColumnCount; ++c)
    if (ScoreGrid.Get(c, kSlotBarLine, row).SymbolCode != 0) columns.push_back(c);
  return columns;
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
    KeyboardCursor = EntryCursor{};
  }
  void TearDown() override {
    if (Settings.Int(si::PcKeyboardEntry) == 1) ToolbarCommand("a20", 0);
    while (InputLockOn()) LeaveKeyboardInputLock();
    if (RecordingConversionWindow* w = LoadedConversionWindow()) delete w;
    KeyboardWindowTest::TearDown();
  }
  // A new score of treble staves, a quarter 600 ms, notes left ungrouped.
  static void FreshTrebleScore() {
    ResetScore();
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row) TrebleStaffHead(row);
    Settings[si::Tempo] = 100;
    Settings[si::AutoGroupOff] = 1;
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

// A key's held time is read from its press's and its release's own time
// stamps: a program that gets to the events late, here all at once without
// the clock moving, writes the values the keys were held for.
TEST_F(StaffKeyboardEntry, HeldTimesComeFromTheKeyEventsOwnStamps) {
  ToolbarCommand("a20", 0);
  auto send = [](QEvent::Type type, Qt::Key key, std::uint64_t stamp) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(QChar(key)));
    event.setTimestamp(stamp);
    QApplication::sendEvent(&MainForm(), &event);
  };
  std::uint64_t stamp = 700000;
  const struct {
    Qt::Key key;
    std::uint64_t ms;
  } holds[] = {{Qt::Key_1, 600}, {Qt::Key_2, 300}, {Qt::Key_3, 1200}};
  for (const auto& hold : holds) {
    send(QEvent::KeyPress, hold.key, stamp);
    send(QEvent::KeyRelease, hold.key, stamp + hold.ms);
    stamp += hold.ms + 40;
  }
  const std::vector<int> keys = SoundedKeys();
  ASSERT_EQ(keys.size(), 3u);
  const std::vector<StaffNote> expected = {{start, keys[0], 12}, {start + 4, keys[1], 24}, {start + 6, keys[2], 6}};
  // The last release waits a moment for a press that would make it half of
  // an auto-repeat pair.
  EXPECT_TRUE(QTest::qWaitFor([] { return KeyRepeatPairs::HeldReleases() == 0; }, 2000));
  EXPECT_EQ(NotesOfRow(0), expected);
}

// Entry starts where the user put the entry cursor: a click on the score
// during entry only moves it there. The notes already in the first bar
// stay as they are, and Ctrl+Z takes the notes back one by one.
TEST_F(StaffKeyboardEntry, EntryStartsAtTheClickedColumnAndEachNoteIsUndoable) {
  ScoreCell& old = ScoreGrid(start, 23, 0);
  old.SymbolCode = kCodeStaffNote;
  old.NoteKind() = 1;
  old.ValueCode = 12;
  ScoreGrid(start, kSlotOccupancy, 0).SymbolCode = 1;
  const std::vector<StaffNote> before = NotesOfRow(0);
  // Ctrl+Z reaches the menu of the active window only: a window of the case
  // before may have had the focus last.
  MainForm().show();
  MainForm().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&MainForm()));
  ToolbarCommand("a20", 0);
  const int chosen = start + 20;
  PlacementPoint = {static_cast<std::int32_t>(ColumnToX(chosen, 0)), static_cast<std::int32_t>(SlotToY(23, 0))};
  PlaceSymbolAtPoint(0);
  EXPECT_EQ(KeyboardCursor.EntryCursorColumn, chosen);
  EXPECT_EQ(NotesOfRow(0), before) << "the click writes nothing";

  Hold(&MainForm(), {Qt::Key_1}, 600);
  Hold(&MainForm(), {Qt::Key_2}, 600);
  const std::vector<int> keys = SoundedKeys();
  ASSERT_EQ(keys.size(), 2u);
  std::vector<StaffNote> expected = before;
  expected.push_back({chosen, keys[0], 12});
  expected.push_back({chosen + 4, keys[1], 12});
  EXPECT_EQ(NotesOfRow(0), expected);

  QTest::keyClick(&MainForm(), Qt::Key_Z, Qt::ControlModifier);
  expected.pop_back();
  EXPECT_EQ(NotesOfRow(0), expected) << "Ctrl+Z takes the last note back during entry";
  EXPECT_EQ(SoundedKeys().size(), 2u) << "and plays nothing";
  ToolbarCommand("a20", 0);
  QTest::keyClick(&MainForm(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(NotesOfRow(0), before) << "and after it";
}

// A new score's bars, whatever the bar spacing chosen for the page and
// whatever the metre: the notes of a bar typed one after the other fill it
// and the next note starts the next bar, the first bar after the clef and
// metre too.
TEST_F(StaffKeyboardEntry, EveryBarHoldsItsMetreWhateverItsWidth) {
  struct Case {
    const char* what;
    int numerator, denominator, barsPerLine, spacing;
    std::uint64_t heldMs;  // a quarter is 600 ms
    int notesPerBar;
  };
  const Case cases[] = {
      {"4/4, four bars a row (the new score's spacing)", 4, 4, 1, 0, 600, 4},
      {"4/4, three bars a row", 4, 4, 0, 0, 600, 4},
      {"4/4, six bars a row", 4, 4, 2, 0, 600, 4},
      {"4/4, close spacing", 4, 4, 0, 1, 600, 4},
      {"3/4", 3, 4, 1, 0, 600, 3},
      {"6/8 in eighths", 6, 8, 1, 0, 300, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshTrebleScore();
    Settings[si::NoteSpacingMode] = static_cast<float>(c.spacing);
    Settings[si::MeterNumerator] = static_cast<float>(c.numerator);
    Settings[si::MeterDenominator] = static_cast<float>(c.denominator);
    Settings[si::BarsPerLine] = static_cast<float>(c.barsPerLine);
    ForgetMetreSpacing();
    AddBarLines();
    RebuildVisibleRowMap();
    const std::vector<int> bars = BarLineColumnsOfRow(0);
    ASSERT_GE(bars.size(), 3u);
    KeyboardCursor = EntryCursor{};
    ToolbarCommand("a20", 0);
    for (int n = 0; n < 3 * c.notesPerBar; ++n) Hold(&MainForm(), {Qt::Key_1}, c.heldMs);
    ToolbarCommand("a20", 0);
    const std::vector<StaffNote> notes = NotesOfRow(0);
    ASSERT_EQ(notes.size(), static_cast<std::size_t>(3 * c.notesPerBar));
    for (int bar = 0; bar < 3; ++bar) {
      const int from = bar == 0 ? FirstNoteColumn : bars[static_cast<std::size_t>(bar) - 1];
      const int to = bars[static_cast<std::size_t>(bar)];
      const auto inBar =
          std::count_if(notes.begin(), notes.end(), [&](const StaffNote& n) { return n.column > from && n.column < to; });
      EXPECT_EQ(inBar, c.notesPerBar) << "bar " << bar + 1;
    }
  }
}

// A key event as the window system stamps it, sent to `target`.
void SendStampedKey(QWidget* target, QEvent::Type type, Qt::Key key, std::uint64_t stamp) {
  QKeyEvent event(type, key, Qt::NoModifier, QString(QChar(static_cast<char16_t>(key))));
  event.setTimestamp(stamp);
  QApplication::sendEvent(target, &event);
}

// A key held for two seconds under X's auto-repeat (after 660 ms a release
// and a press with the same stamp every 40 ms) is one whole note, heard
// once; the same key pressed again after a real release is a note of its
// own. The same on the window and in the speed slider, which a new score's
// window may leave with the focus.
TEST_F(StaffKeyboardEntry, AKeyHeldUnderAutoRepeatIsOneNote) {
  MainForm().show();
  QApplication::processEvents();
  for (QWidget* target : {static_cast<QWidget*>(&MainForm()), static_cast<QWidget*>(MainForm().Slider2)}) {
    SCOPED_TRACE(target->objectName().toStdString());
    ResetScore();
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row) TrebleStaffHead(row);
    sink.Clear();
    KeyboardCursor = EntryCursor{};
    ToolbarCommand("a20", 0);
    std::uint64_t stamp = 70000;
    auto step = [&stamp](std::uint64_t ms) {
      stamp += ms;
      TestClock::Advance(ms);
    };
    SendStampedKey(target, QEvent::KeyPress, Qt::Key_1, stamp);
    step(660);
    for (int repeat = 0; repeat < 35; ++repeat) {
      SendStampedKey(target, QEvent::KeyRelease, Qt::Key_1, stamp);
      SendStampedKey(target, QEvent::KeyPress, Qt::Key_1, stamp);
      step(40);
    }
    SendStampedKey(target, QEvent::KeyRelease, Qt::Key_1, stamp);
    ASSERT_TRUE(QTest::qWaitFor([] { return !NotesOfRow(0).empty(); }, 2000));
    step(100);
    SendStampedKey(target, QEvent::KeyPress, Qt::Key_1, stamp);
    step(600);
    SendStampedKey(target, QEvent::KeyRelease, Qt::Key_1, stamp);
    ASSERT_TRUE(QTest::qWaitFor([] { return NotesOfRow(0).size() >= 2; }, 2000));
    ToolbarCommand("a20", 0);
    const std::vector<int> keys = SoundedKeys();
    ASSERT_EQ(keys.size(), 2u) << "each note is heard once";
    const std::vector<StaffNote> expected = {{start, keys[0], 3}, {start + 16, keys[1], 12}};
    EXPECT_EQ(NotesOfRow(0), expected);
  }
}

// Ctrl+Z during entry takes the last note back and gives its place to the
// next note typed.
TEST_F(StaffKeyboardEntry, AnUndoneNoteGivesItsPlaceToTheNext) {
  MainForm().show();
  QApplication::processEvents();
  ToolbarCommand("a20", 0);
  Hold(&MainForm(), {Qt::Key_1}, 600);
  Hold(&MainForm(), {Qt::Key_2}, 600);
  const int second = start + 4;
  ASSERT_EQ(NotesOfRow(0).size(), 2u);
  ASSERT_EQ(NotesOfRow(0)[1].column, second);
  QTest::keyClick(&MainForm(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(KeyboardCursor.EntryCursorColumn, second);
  Hold(&MainForm(), {Qt::Key_3}, 1200);
  const std::vector<StaffNote> notes = NotesOfRow(0);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[1].column, second) << "the next note stands where the undone one stood";
  EXPECT_EQ(notes[1].value, 6);
  EXPECT_EQ(KeyboardCursor.EntryCursorColumn, second + 8);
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

// A numbered note as the conversion writes it: its column, the key its
// degree, octave mark and flat name under KeyOffsetPlus2, and the code of
// its duration line (0 for a quarter).
struct NumberedNote {
  int column;
  int pitch;
  int line;
  bool operator==(const NumberedNote&) const = default;
};

std::ostream& operator<<(std::ostream& out, const NumberedNote& n) {
  return out << "{" << n.column << ", " << n.pitch << ", " << n.line << "}";
}

int OctaveOfMark(int code) {
  switch (code) {
    case 60: return 1;
    case 59: return 2;
    case 58: return 3;
    case 61: return -1;
    case 62: return -2;
    case 63: return -3;
    default: return 0;
  }
}

// The numbered notes of a row, column by column, from the lowest pitch up.
std::vector<NumberedNote> NumberedNotesOfRow(int row) {
  const int offset = Settings.Int(si::KeyOffsetPlus2) - 2;
  std::vector<NumberedNote> notes;
  for (int c = FirstNoteColumn; c < ColumnCount; ++c) {
    const auto columnStart = notes.size();
    for (const int s : {23, 17, 11, 5, -1}) {
      const ScoreCell& cell = ScoreGrid.Get(c, s, row);
      if (cell.SymbolCode != kCodeNumberedNote) continue;
      int degree = 0;
      while (degree < 7 && cell.DegreeBit != (1 << degree)) ++degree;
      const int steps[] = {0, 2, 4, 5, 7, 9, 11, 0};
      const int pitch = 60 + steps[degree] + offset + 12 * OctaveOfMark(ScoreGrid.Get(c, s - 1, row).SymbolCode) +
                        (cell.AccidentalCode == kNoteFlat ? -1 : cell.AccidentalCode == kNoteSharp ? 1 : 0);
      notes.push_back({c, pitch, ScoreGrid.Get(c, s + 1, row).SymbolCode});
    }
    std::sort(notes.begin() + static_cast<std::ptrdiff_t>(columnStart), notes.end(),
              [](const NumberedNote& a, const NumberedNote& b) { return a.pitch < b.pitch; });
  }
  return notes;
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
  // The recording as numbered notes from `column`: the chord shares a
  // column; an eighth has line 64, a half 67.
  std::vector<NumberedNote> Expected(int column) const {
    return {{column, played[0], 0},
            {column + 4, played[1], 64},
            {column + 6, std::min(played[2], played[3]), 67},
            {column + 6, std::max(played[2], played[3]), 67}};
  }
  std::vector<int> played;
};

TEST_F(StaffRecordingConversion, TheRecordingBecomesNumberedNotesWithItsChordsAndValues) {
  Record();
  Settings[si::KeyboardTempo] = 72;
  Settings[si::KeyTonic] = 5;
  EXPECT_EQ(lorstaff::ConvertRecording(ConversionStart{}), 4);
  EXPECT_EQ(NumberedNotesOfRow(0), Expected(start));
  EXPECT_EQ(ScoreGrid.Get(start + 6, 23, 0).SymbolCode, kCodeNumberedNote);
  EXPECT_EQ(ScoreGrid.Get(start + 6, 17, 0).SymbolCode, kCodeNumberedNote) << "the chord's second tone";
  EXPECT_EQ(ScoreGrid.Get(start + 6, kSlotOccupancy, 0).SymbolCode, 2);
  EXPECT_EQ(Settings[si::ScoreModified], 1);
  EXPECT_EQ(Settings[si::KeyboardTempo], 72) << "the keyboard keeps the user's tempo";
  EXPECT_EQ(Settings[si::KeyTonic], 5) << "and transposition";
}

// Recordings against the cells the conversion writes: a key outside the
// scale is spelled by the key (C sharp in C major), keys an octave away take octave
// marks, each held time its duration line, and a bar line in the way
// moves the note one column on.
TEST_F(StaffRecordingConversion, RecordedKeysBecomeTheirCells) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::uint64_t>> keys;  // key, held ms (one after the other)
    bool barLine;                                       // a bar line in the second note's column
    std::vector<NumberedNote> cells;                    // columns from the start
  };
  const Case cases[] = {
      {"values", {{60, 150}, {62, 300}, {64, 1500}, {65, 3000}}, false,
       {{0, 60, 65}, {1, 62, 64}, {3, 64, 68}, {15, 65, 69}}},
      {"a sharp and the octaves", {{61, 600}, {72, 600}, {48, 600}}, false,
       {{0, 61, 0}, {4, 72, 0}, {8, 48, 0}}},
      {"a bar line in the way", {{60, 600}, {62, 600}}, true, {{0, 60, 0}, {5, 62, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshTrebleScore();
    if (c.barLine) ScoreGrid(start + 4, kSlotBarLine, 0).SymbolCode = kCodeBarLine;
    InitConversionEntry();
    std::uint32_t t = 1000;
    for (const auto& [key, ms] : c.keys) {
      OnConversionKey(t, key, 0, 1);
      t += static_cast<std::uint32_t>(ms);
      OnConversionKey(t, key, 0, -1);
      t += 40;
    }
    std::vector<NumberedNote> expected;
    for (const NumberedNote& n : c.cells) expected.push_back({start + n.column, n.pitch, n.line});
    EXPECT_EQ(NumberedNotesOfRow(0), expected);
  }
}

// The notes go to the picked column of the picked system, in the target
// voice; a key chosen in the window names their degrees and is marked at
// the head of a numbered row.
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
  EXPECT_EQ(Settings.Int(si::KeyOffsetPlus2), 9);
  EXPECT_EQ(NumberedNotesOfRow(3), Expected(20));
  EXPECT_TRUE(NumberedNotesOfRow(2).empty());
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, kHeadCellSlot, 3).AccidentalCode, 0);
  // A numbered row's head names the chosen key; a staff row's keeps its clef.
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, kHeadCellSlot, 3).DegreeBit, IsStaffLine(3) != 0 ? 0 : 9);
}

// A numbered row's head takes the key marker of the key the notes were
// written in, counted in the head column once.
TEST_F(StaffRecordingConversion, DopuhaoMarksTheRowHead) {
  ScoreGrid(FirstColumn, kHeadCellSlot, 1) = ScoreCell{};
  ScoreGrid(FirstColumn, kSlotOccupancy, 1).SymbolCode = 0;
  Settings[si::KeyOffsetPlus2] = 9;
  lorstaff::Dopuhao(1);
  lorstaff::Dopuhao(1);
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, kHeadCellSlot, 1).SymbolCode, kCodeKeySignature);
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, kHeadCellSlot, 1).DegreeBit, 9);
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, kSlotOccupancy, 1).SymbolCode, 1);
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
  EXPECT_TRUE(NumberedNotesOfRow(0).empty());

  dialogs::QueueMsgBoxAnswer(vbYes);
  w->Command1->click();
  EXPECT_EQ(Settings.Int(si::VoiceCount), 2);
  EXPECT_EQ(NumberedNotesOfRow(1), Expected(start));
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
