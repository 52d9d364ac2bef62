/*
 * Drives the grace note, stereo, voice label and staff key windows as a user would, then checks
 * what they leave in the score grid, the settings and the global choice variables. A window test
 * passes its opening call to WhileShown, whose timer acts from inside the modal event loop: it
 * presses controls, closes the window and lets the call return, after which the test reads the
 * global state. That state outlives a test, so the fixtures reset what they depend on in SetUp,
 * after the base fixture has run. Some grace tests skip the window and call the entry and clear
 * functions directly.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "core/Undo.h"
#include "dialogs/marksdialogs/StereoWindow.h"
#include "dialogs/marksdialogs/GraceNoteWindow.h"
#include "dialogs/marksdialogs/GraceGroupEdits.h"
#include "dialogs/marksdialogs/VoiceLabelWindow.h"
#include "dialogs/marksdialogs/KeySignatureWindow.h"
#include "marks/KeyPlacement.h"
#include "platform/qt/QtApplication.h"
#include "tests/edit/PlaceFixture.h"

namespace lor {
namespace {

// Runs `show`, which opens a modal window, and acts on that window once it
// is up. Fails when no window of type W came.
template <typename W>
void WhileShown(const std::function<void()>& show, const std::function<void(W&)>& act) {
  bool acted = false;
  // The action has to be queued before show(), because show() returns only after the modal window
  // has closed; the timer fires inside that window's event loop.
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    // No modal window is up yet, so the timer keeps running and looks again 5 ms later.
    if (!modal) return;
    // Stopped before act runs: if act lets events be processed, another tick would run it again on
    // the same window.
    poll.stop();
    if (auto* window = dynamic_cast<W*>(modal)) {
      acted = true;
      act(*window);
    } else {
      ADD_FAILURE() << "unexpected modal " << modal->metaObject()->className();
    }
    // act may have closed the window already through one of its buttons. A window still open, even
    // one of the wrong type, is closed here, since show() would otherwise never return and the
    // test run would hang.
    if (modal->isVisible()) modal->close();
  });
  poll.start();
  show();
  // Also catches a show() that returned without a modal window ever being seen.
  EXPECT_TRUE(acted);
}

// Finds the button by its Qt object name and throws with that name when there is none, so callers
// use the reference without a null check.
QPushButton& Button(QWidget& window, const char* name) {
  auto* button = window.findChild<QPushButton*>(name);
  if (!button) throw std::runtime_error(name);
  return *button;
}

// A disabled button ignores click(), so a press that should have an effect also shows that the
// button was enabled.
void Press(QWidget& window, const char* name) { Button(window, name).click(); }

// Types text into a box as the keyboard does.
void Type(QLineEdit& box, const QString& text) {
  box.setFocus();
  for (const QChar ch : text) {
    // QLineEdit inserts the text carried by the event, so the key code may stay unknown. sendEvent
    // delivers at once, which means each character has been handled before the next is sent.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(&box, &press);
  }
}

// Takes the QWidget base so that the same function fits the case tables of different window types.
void CloseBox(QWidget& window) { window.close(); }

class MarksDialogTest : public PlaceTest {
 protected:
  // Qt needs its application object before the first widget is built; once for the suite is
  // enough.
  static void SetUpTestSuite() { EnsureApplication(); }
  void SetUp() override {
    PlaceTest::SetUp();
    // GraceChoices is global and survives the window, so a choice left by an earlier test would
    // otherwise decide what this one enters.
    GraceChoices = GraceChoice{};
  }
};

// ---- grace notes ----

class GraceWindowTest : public MarksDialogTest {
 protected:
  // Notes are written to the columns on both sides of the target, 9 and 11 here, so the target
  // must not sit at the edge of the grid.
  static constexpr int c = 10, row = 0;
  void SetUp() override {
    MarksDialogTest::SetUp();
    // The target takes two neighbouring settings: the column first, then the row.
    Settings[si::GraceTargetCell] = c;
    Settings[si::GraceTargetCell + 1] = row;
    OpenClickStep(c, 20, row);
    ScoreGrid(c, 20, row).SymbolCode = kGraceBefore;
  }
  static const ScoreCell& Cell(int column, int slot) { return ScoreGrid.Get(column, slot, row); }
  static void Choose(int degree, int octave, int lines) { GraceChoices = {degree, octave, lines}; }
  // Keeps the order of the slots asked for, so {21, 20} compares as note code first, octave code
  // second.
  static std::vector<int> CodesOfSlots(int column, std::initializer_list<int> slotList) {
    std::vector<int> codes;
    for (int s : slotList) codes.push_back(Cell(column, s).SymbolCode);
    return codes;
  }
};

// One entry and where it must land: k is the number given to EnterGraceNote, octave and lines are
// the choices, and the rest are the expected cells. The octave code is expected one slot below
// noteSlot, the pair line in the target column at lineSlot.
struct NoteCase {
  int k;
  int octave;
  int lines;
  int column;
  int noteSlot;
  int octaveCode;
  int lineSlot;
};

// Notes 1 and 2 use slot 21 left and right of the target, notes 3 and 4 slot 19. For {4, 4, 1} the
// note goes to column 11 slot 19, its octave code 62 to slot 18 below it, and line code 64 to
// column 10 slot 19.
TEST_F(GraceWindowTest, EachNoteGoesToItsCellsWithItsOctaveAndPairLine) {
  // The octave codes do not rise with the octave number (1 gives 60, 2 gives 59, 5 gives 58), so
  // they are listed rather than computed. The last two rows enter notes 1 and 3 again and so cover
  // overwriting.
  const NoteCase cases[] = {
      {1, 1, 1, c - 1, 21, 60, 21}, {2, 2, 2, c + 1, 21, 59, 21}, {3, 3, 3, c - 1, 19, 61, 19},
      {4, 4, 1, c + 1, 19, 62, 19}, {1, 5, 2, c - 1, 21, 58, 21}, {3, 6, 1, c - 1, 19, 63, 19},
  };
  for (const NoteCase& n : cases) {
    SCOPED_TRACE(testing::Message() << "note " << n.k << " octave " << n.octave);
    ScoreGrid(n.column, n.noteSlot, row).ValueCode = 24;  // a field the entry keeps
    Choose(32, n.octave, n.lines);
    // The grid is not reset between rows, so the count and the state of the note cell are taken
    // just before the entry. In the fifth row note 1 is already there, newNote is false and the
    // count must stay.
    const int counted = Cell(n.column, kSlotOccupancy).SymbolCode;
    const bool newNote = Cell(n.column, n.noteSlot).SymbolCode == 0;
    EnterGraceNote(n.k);
    EXPECT_EQ(Cell(n.column, n.noteSlot).SymbolCode, kCodeNumberedNote);
    EXPECT_EQ(Cell(n.column, n.noteSlot).DegreeBit, 32);
    EXPECT_EQ(Cell(n.column, n.noteSlot).ValueCode, 24);
    EXPECT_EQ(Cell(n.column, n.noteSlot - 1).SymbolCode, n.octaveCode);
    EXPECT_EQ(Cell(n.column, n.noteSlot - 1).DegreeBit, 0);
    // One, two and three lines give the codes 64, 65 and 66.
    EXPECT_EQ(Cell(c, n.lineSlot).SymbolCode, 63 + n.lines);
    EXPECT_EQ(Cell(n.column, kSlotOccupancy).SymbolCode, counted + (newNote ? 1 : 0)) << "a note counts once";
  }
  EXPECT_EQ(Cell(c, 20).SymbolCode, kGraceBefore) << "the notes leave the group's mark alone";
}

// The second entry, made with all choices at zero, treats each part differently: the degree is
// overwritten, the octave cell is emptied and the shared line stays.
TEST_F(GraceWindowTest, NoChoiceEmptiesTheOctaveCellKeepsTheLineAndCountsTheNoteOnce) {
  Choose(4, 1, 2);
  EnterGraceNote(2);
  Choose(0, 0, 0);
  EnterGraceNote(2);
  EXPECT_EQ(Cell(c + 1, 21).SymbolCode, kCodeNumberedNote);
  EXPECT_EQ(Cell(c + 1, 21).DegreeBit, 0) << "a note without a degree is stored with degree 0";
  // Compares the whole cell with a default one, so a leftover in another field fails too.
  EXPECT_EQ(Cell(c + 1, 20), ScoreCell{}) << "no octave choice empties the octave cell";
  EXPECT_EQ(Cell(c, 21).SymbolCode, 65) << "no line choice keeps the pair's earlier line";
  EXPECT_EQ(Cell(c + 1, kSlotOccupancy).SymbolCode, 1) << "the same note entered twice counts once";
  ClearGraceNote(2);
  EXPECT_EQ(Cell(c + 1, kSlotOccupancy).SymbolCode, 1) << "clearing never lowers the count";
}

TEST_F(GraceWindowTest, ClearButtonsRemoveExactlyTheirCells) {
  // Pairs a clear function with the (column, slot) cells it must empty; the other cells of the
  // block must survive.
  struct ClearCase {
    const char* name;
    std::function<void()> clear;
    std::vector<std::pair<int, int>> emptied;
  };
  // Clearing one note also removes the line it shares with its partner: note 2 frees its own two
  // cells and column 10 slot 21, while note 1 in column 9 stays.
  const std::vector<ClearCase> cases = {
      {"first pair", [] { ClearGraceFirstPair(); },
       {{c + 1, 21}, {c + 1, 20}, {c, 21}, {c, 20}, {c - 1, 21}, {c - 1, 20}}},
      {"second", [] { ClearGraceNote(2); }, {{c + 1, 21}, {c + 1, 20}, {c, 21}}},
      {"third", [] { ClearGraceNote(3); }, {{c - 1, 19}, {c - 1, 18}, {c, 19}}},
      {"fourth", [] { ClearGraceNote(4); }, {{c + 1, 19}, {c + 1, 18}, {c, 19}}},
  };
  for (const ClearCase& cc : cases) {
    SCOPED_TRACE(cc.name);
    // All twelve cells are filled anew for each case, so a cell emptied by the previous case
    // cannot pass as cleared by this one.
    for (int column : {c - 1, c, c + 1})
      for (int slot = 18; slot <= 21; ++slot) ScoreGrid(column, slot, row) = ScoreCell{.CellText = "x", .SymbolCode = 7};
    cc.clear();
    int empty = 0;
    for (int column : {c - 1, c, c + 1})
      for (int slot = 18; slot <= 21; ++slot) {
        const bool listed = std::count(cc.emptied.begin(), cc.emptied.end(), std::pair{column, slot}) > 0;
        EXPECT_EQ(Cell(column, slot).SymbolCode == 0, listed) << column << "," << slot;
        empty += Cell(column, slot).SymbolCode == 0;
      }
    // The total also exposes a listed cell that lies outside the twelve checked or is listed
    // twice.
    EXPECT_EQ(empty, static_cast<int>(cc.emptied.size()));
  }
}

TEST_F(GraceWindowTest, WindowButtonsSetTheChoicesAndTheChoicesOutliveTheWindow) {
  WhileShown<GraceNoteWindow>([] { ShowGraceNoteWindow(nullptr); }, [](GraceNoteWindow& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("添加倚音"));
    EXPECT_EQ(Button(w, "Command1").text(), QStringLiteral("输入第一音"));
    EXPECT_EQ(Button(w, "Command18").text(), QStringLiteral("输入第四音"));
    EXPECT_EQ(Button(w, "Command5").text(), QStringLiteral("确 定"));
    // Three choices lie beyond the window's right edge.
    for (const char* hidden : {"Command8(2)", "Command8(5)", "Command9(2)"})
      EXPECT_GE(Button(w, hidden).x(), w.width()) << hidden;
    struct Step {
      const char* name;
      int degree, octave, lines;
    };
    // Each row holds the full state after its press, with earlier presses still in force, so the
    // order of rows matters. Command7(n) gives degree 1 << n, for example (4) gives 16. Command8's
    // index is not the octave: (2) gives 5. Command10, 11 and 12 reset octave, lines and degree.
    const Step steps[] = {
        {"Command7(0)", 1, 0, 0},   {"Command7(6)", 64, 0, 0}, {"Command7(7)", 128, 0, 0}, {"Command8(0)", 128, 1, 0},
        {"Command8(1)", 128, 2, 0}, {"Command8(3)", 128, 3, 0}, {"Command8(4)", 128, 4, 0}, {"Command8(2)", 128, 5, 0},
        {"Command8(5)", 128, 6, 0}, {"Command9(0)", 128, 6, 1}, {"Command9(1)", 128, 6, 2}, {"Command9(2)", 128, 6, 3},
        {"Command10", 128, 0, 3},   {"Command11", 128, 0, 0},  {"Command12", 0, 0, 0},    {"Command7(4)", 16, 0, 0},
        {"Command8(1)", 16, 2, 0},  {"Command9(0)", 16, 2, 1},
    };
    for (const Step& p : steps) {
      Press(w, p.name);
      SCOPED_TRACE(p.name);
      EXPECT_EQ(GraceChoices.GraceDegree, p.degree);
      EXPECT_EQ(GraceChoices.GraceOctave, p.octave);
      EXPECT_EQ(GraceChoices.GraceLines, p.lines);
    }
    // Enters note 1 with the state of the last row: degree 16, octave 2 stored as 59, one line
    // stored as 64.
    Press(w, "Command1");
    Press(w, "Command5");
  });
  EXPECT_EQ(Cell(c - 1, 21).DegreeBit, 16);
  EXPECT_EQ(Cell(c - 1, 20).SymbolCode, 59);
  EXPECT_EQ(Cell(c, 21).SymbolCode, 64);
  EXPECT_EQ(Cell(c, 20).SymbolCode, kGraceBefore) << "OK keeps a group that has its first note";

  // No choice is pressed in this second window, so what it enters comes from the first. OK keeps
  // the group because note 1 is still in the grid.
  WhileShown<GraceNoteWindow>([] { ShowGraceNoteWindow(nullptr); }, [](GraceNoteWindow& w) {
    Press(w, "Command16");
    Press(w, "Command14");
    Press(w, "Command5");
  });
  EXPECT_EQ(Cell(c - 1, 19).DegreeBit, 16) << "the next opening starts with the same choices";
  EXPECT_EQ(Cell(c - 1, 18).SymbolCode, 59);
  EXPECT_EQ(Cell(c, 20).SymbolCode, kGraceAfter);
}

// OK and the close box keep the first pair only when note 1 is present; Cancel drops it even then.
// Notes 3 and 4 survive every way of closing.
TEST_F(GraceWindowTest, ClosingWithoutFirstNoteDropsTheFirstPairOnly) {
  struct CloseCase {
    const char* name;
    bool enterFirst;
    std::function<void(GraceNoteWindow&)> close;
    bool firstPairKept;
  };
  // The order counts, because the grid carries over: a row without note 1 placed right after the
  // one that keeps it would find note 1 already entered.
  const CloseCase cases[] = {
      {"OK at once", false, [](GraceNoteWindow& w) { Press(w, "Command5"); }, false},
      {"close box without note 1", false, CloseBox, false},
      {"close box with note 1", true, CloseBox, true},
      {"Cancel with note 1", true, [](GraceNoteWindow& w) { Press(w, "Command6"); }, false},
  };
  for (const CloseCase& cc : cases) {
    SCOPED_TRACE(cc.name);
    // The previous round may have removed the group's mark, so it is put back.
    ScoreGrid(c, 20, row).SymbolCode = kGraceBefore;
    Choose(2, 1, 1);
    WhileShown<GraceNoteWindow>([] { ShowGraceNoteWindow(nullptr); }, [&cc](GraceNoteWindow& w) {
      if (cc.enterFirst) Press(w, "Command1");
      // Note 2 is entered in every case, which shows that a missing note 1 takes its partner
      // along.
      Press(w, "Command2");
      Press(w, "Command16");
      Press(w, "Command18");
      cc.close(w);
    });
    const std::vector<int> kept = {kCodeNumberedNote, 60};
    const std::vector<int> gone = {0, 0};
    EXPECT_EQ(CodesOfSlots(c - 1, {21, 20}), cc.firstPairKept ? kept : gone);
    EXPECT_EQ(CodesOfSlots(c + 1, {21, 20}), cc.firstPairKept ? kept : gone);
    const std::vector<int> firstPairMarks = {64, kGraceBefore};
    EXPECT_EQ(CodesOfSlots(c, {21, 20}), cc.firstPairKept ? firstPairMarks : gone);
    EXPECT_EQ(CodesOfSlots(c - 1, {19, 18}), kept) << "notes 3 and 4 stay";
    EXPECT_EQ(CodesOfSlots(c + 1, {19, 18}), kept);
    EXPECT_EQ(Cell(c, 19).SymbolCode, 64);
  }
}

TEST_F(GraceWindowTest, TargetAtTheGridEdgeIsSkippedNotFaulted) {
  // With the target in the lowest column, the cells of note 1 would lie one column outside the
  // grid.
  Settings[si::GraceTargetCell] = static_cast<float>(ScoreGrid.ColLo());
  Choose(1, 1, 1);
  EXPECT_NO_THROW({
    EnterGraceNote(1);
    EnterGraceNote(2);
    ClearGraceFirstPair();
    DropGroupWithoutFirstNote();
  });
}

// The whole road: the grace tool's click opens the window through the
// installed hook, and one undo takes back the click with everything the
// window wrote.
using GraceToolTest = MarksDialogTest;

TEST_F(GraceToolTest, GraceToolClickOpensTheWindowAndUndoTakesTheGroupBack) {
  // Must come before the click, which reaches the window only through the installed hook.
  InstallGraceWindowHooks();
  CurrentTool = 977;
  constexpr int column = 8;
  // Set beforehand so that no choice button is needed: octave 3 is stored as 61 and two lines as
  // 65.
  GraceChoices = {8, 3, 2};
  WhileShown<GraceNoteWindow>([] { Click(column, 20); }, [](GraceNoteWindow& w) {
    Press(w, "Command1");
    Press(w, "Command2");
    Press(w, "Command5");
  });
  EXPECT_EQ(Settings.Int(si::GraceTargetCell), column);
  EXPECT_EQ(At(column, 20).SymbolCode, kGraceBefore);
  EXPECT_EQ(At(column - 1, 21).DegreeBit, 8);
  EXPECT_EQ(At(column + 1, 20).SymbolCode, 61);
  EXPECT_EQ(At(column, 21).SymbolCode, 65);
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1);

  // Asserted, because the cell checks below mean nothing when no step was undone.
  ASSERT_TRUE(UndoLastStep());
  // The occupancy slot belongs here because clearing a note never lowers that count; undo has to
  // bring it back.
  for (int col : {column - 1, column, column + 1})
    for (int slot : {18, 19, 20, 21, kSlotOccupancy}) EXPECT_EQ(At(col, slot), ScoreCell{}) << col << "," << slot;
}

// ---- stereo ----

class StereoWindowTest : public MarksDialogTest {
 protected:
  void SetUp() override {
    MarksDialogTest::SetUp();
    // Each voice gets its own pan, so mixed-up voices show. The pending value 0 differs from every
    // pan and from 64, so a slot the window failed to fill shows as well.
    for (int v = 0; v < 16; ++v) {
      Settings[si::ChannelPan + v] = static_cast<float>(10 + v);
      Settings[si::PendingPan + v] = 0;
    }
    // Reset last, so that a 1 seen later comes from the test's own actions.
    Settings[si::ScoreModified] = 0;
  }
  static float Pan(int v) { return Settings[si::ChannelPan + v]; }
  static float Pending(int v) { return Settings[si::PendingPan + v]; }
};

TEST_F(StereoWindowTest, OkStoresThePansOfTheExistingVoicesOnly) {
  Settings[si::VoiceCount] = 2;
  WhileShown<StereoWindow>([] { ShowStereoWindow(nullptr); }, [](StereoWindow& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("设置立体声"));
    EXPECT_EQ(w.Label1[0]->text(), QStringLiteral("声部 1"));
    EXPECT_EQ(w.Label1[15]->text(), QStringLiteral("声部 16"));
    EXPECT_EQ(w.Command2->text(), QStringLiteral("取 消"));
    for (int v = 0; v < 16; ++v) {
      SCOPED_TRACE(v);
      // Label1 holds the sixteen voice names first and the sixteen values after them, so the value
      // of voice v is at v + 16.
      const auto k = static_cast<std::size_t>(v);
      EXPECT_EQ(w.HScroll1[k]->isEnabled(), v < 2);
      EXPECT_EQ(w.Label1[k + 16]->isEnabled(), v < 2);
      const int shown = v < 2 ? 10 + v : 64;
      EXPECT_EQ(w.HScroll1[k]->value(), shown);
      EXPECT_EQ(w.Label1[k + 16]->text(), QString::number(shown));
      EXPECT_EQ(Pending(v), shown);
    }
    EXPECT_EQ(w.HScroll1[0]->maximum(), 127);
    EXPECT_EQ(w.HScroll1[0]->pageStep(), 10);
    // One page step of 10 takes voice 2 from 11 to 21.
    w.HScroll1[1]->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(w.Label1[17]->text(), QStringLiteral("21"));
    EXPECT_EQ(Pending(1), 21);
    EXPECT_EQ(Pan(1), 11) << "moving a bar changes only the pending pan";
    w.Command1->click();
  });
  EXPECT_EQ(Pan(0), 10);
  EXPECT_EQ(Pan(1), 21);
  for (int v = 2; v < 16; ++v) EXPECT_EQ(Pan(v), 10 + v) << "voice " << v << " was shown at 64 but keeps its pan";
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1);
}

TEST_F(StereoWindowTest, CancelAndCloseBoxKeepThePans) {
  Settings[si::VoiceCount] = 4;
  // Runs the same steps for both ways of leaving without OK.
  for (const auto& close : std::vector<std::function<void(StereoWindow&)>>{[](StereoWindow& w) { w.Command2->click(); }, CloseBox}) {
    WhileShown<StereoWindow>([] { ShowStereoWindow(nullptr); }, [&close](StereoWindow& w) {
      w.HScroll1[3]->setValue(100);
      close(w);
    });
    EXPECT_EQ(Pan(3), 13);
    EXPECT_EQ(Pending(3), 100) << "the moved value stays pending until the next opening";
  }
  EXPECT_EQ(Settings.Int(si::ScoreModified), 0);
  // Opening again reloads the pending values from the stored pans, so the abandoned 100 gives way
  // to 13.
  WhileShown<StereoWindow>([] { ShowStereoWindow(nullptr); }, [](StereoWindow& w) {
    EXPECT_EQ(Pending(3), 13);
    w.Command1->click();
  });
  EXPECT_EQ(Pan(3), 13);
  EXPECT_EQ(Settings.Int(si::ScoreModified), 0) << "OK without a change changes nothing";
}

// 300 is cut to 127 and -5 raised to 0. NaN fails every comparison, so it has no nearest limit and
// becomes 64.
TEST_F(StereoWindowTest, PansTheBarsCannotShowAreBroughtIntoRange) {
  Settings[si::VoiceCount] = 3;
  Settings[si::ChannelPan + 0] = 300;
  Settings[si::ChannelPan + 1] = -5;
  Settings[si::ChannelPan + 2] = std::numeric_limits<float>::quiet_NaN();
  WhileShown<StereoWindow>([] { ShowStereoWindow(nullptr); }, [](StereoWindow& w) {
    EXPECT_EQ(w.Label1[16]->text(), QStringLiteral("127"));
    EXPECT_EQ(w.Label1[17]->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Label1[18]->text(), QStringLiteral("64"));
    w.Command1->click();
  });
  // OK stores the corrected values although no bar was moved.
  EXPECT_EQ(Pan(0), 127);
  EXPECT_EQ(Pan(1), 0);
  EXPECT_EQ(Pan(2), 64);
}

// ---- voice labels ----

class VoiceLabelWindowTest : public MarksDialogTest {
 protected:
  void SetUp() override {
    MarksDialogTest::SetUp();
    // A different label for each voice makes a swapped or overwritten one visible.
    for (int v = 0; v < 16; ++v) VoiceLabels[static_cast<std::size_t>(v)] = "标" + std::to_string(v);
    Settings[si::ScoreModified] = 0;
  }
};

TEST_F(VoiceLabelWindowTest, ShowsTheLabelsOfTheExistingVoicesAndKeepsTheOthers) {
  Settings[si::VoiceCount] = 4;
  WhileShown<VoiceLabelWindow>([] { Show音色标记(nullptr); }, [](VoiceLabelWindow& w) {
    EXPECT_EQ(w.Label1[3]->text(), QStringLiteral("声部 4"));
    EXPECT_EQ(w.Command1->text(), QStringLiteral("确定"));
    for (int v = 0; v < 16; ++v) {
      SCOPED_TRACE(v);
      const auto k = static_cast<std::size_t>(v);
      EXPECT_EQ(w.Text1[k]->isEnabled(), v < 4);
      EXPECT_EQ(w.Label1[k]->isEnabled(), v < 4);
      EXPECT_EQ(w.Text1[k]->text(), v < 4 ? QStringLiteral("标%1").arg(v) : QString());
    }
    w.Command1->click();
  });
  // The boxes from voice 5 on were shown empty, and OK must not write that emptiness over their
  // labels.
  for (int v = 0; v < 16; ++v) EXPECT_EQ(VoiceLabels[static_cast<std::size_t>(v)], "标" + std::to_string(v));
  EXPECT_EQ(Settings.Int(si::ScoreModified), 0) << "opening and OK alone change nothing";
}

TEST_F(VoiceLabelWindowTest, TypedLabelIsKeptAtOnceHoweverTheWindowCloses) {
  Settings[si::VoiceCount] = 4;
  WhileShown<VoiceLabelWindow>([] { Show音色标记(nullptr); }, [](VoiceLabelWindow& w) {
    // Index 3 is the last enabled box when there are four voices. It is emptied first so that the
    // typed text replaces the old label instead of extending it.
    w.Text1[3]->clear();
    Type(*w.Text1[3], QStringLiteral("小提琴"));
    EXPECT_EQ(VoiceLabels[3], "小提琴") << "every keystroke is stored";
    CloseBox(w);
  });
  EXPECT_EQ(VoiceLabels[3], "小提琴");
  EXPECT_EQ(VoiceLabels[2], "标2");
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1);
}

}  // namespace
}  // namespace lor

namespace lor {
namespace {

// The staff key window shows the choice in force and closes by an evident
// button, with a hint that the key is written by the next click on a row.
TEST(KeySignatureWindowTest, ShowsTheChoiceAndClosesByItsConfirmButtonWithAHint) {
  // This test has no fixture, so it starts the application itself and sets the global choices back
  // at its end.
  EnsureApplication();
  // 12 presses Clef2, and choosing Clef0 below leaves 10.
  KeyDialogClef = 12;
  KeyDialogSharps = -2;
  WhileShown<KeySignatureWindow>([] { ShowKeySignatureWindow(nullptr); }, [](KeySignatureWindow& window) {
    EXPECT_TRUE(Button(window, "Clef2").isChecked()) << "the bass clef in force stands pressed";
    EXPECT_FALSE(Button(window, "Clef0").isChecked());
    EXPECT_EQ(window.findChild<QListWidget*>()->currentRow(), 9) << "two flats";
    auto* hint = window.findChild<QLabel*>("ApplyHint");
    // A failed assertion leaves only this lambda; WhileShown then still closes the window.
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->text().contains(QString::fromUtf8("确定")));
    // The clef buttons exclude each other, so pressing one must release the other.
    Press(window, "Clef0");
    EXPECT_TRUE(Button(window, "Clef0").isChecked());
    EXPECT_FALSE(Button(window, "Clef2").isChecked());
    EXPECT_TRUE(Button(window, "OKButton").isDefault());
    Press(window, "OKButton");
    EXPECT_FALSE(window.isVisible());
  });
  EXPECT_EQ(KeyDialogClef, 10);
  // The list was not touched, so the sharps keep their value.
  EXPECT_EQ(KeyDialogSharps, -2);
  KeyDialogClef = 0;
  KeyDialogSharps = 0;
}

}  // namespace
}  // namespace lor
