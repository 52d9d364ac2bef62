// The main window on a Lorstaff score: a double click erases a staff note
// and a drop moves one with every field, each undoable, a drop beside the
// score changes nothing; the timer during keyboard entry.
#include <QCoreApplication>
#include <QMouseEvent>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "core/Helpers.h"
#include "core/MidiPorts.h"
#include "core/ScoreTables.h"
#include "core/ToolState.h"
#include "edit/EditorState.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/Undo.h"
#include "dialogs/marksdialogs/GraceGroupEdits.h"
#include "edit/ToolbarCommand.h"
#include "edit/UndoCommands.h"
#include "mainwin/MainWindow.h"
#include "mainwin/files/RecentFiles.h"
#include "mainwin/mouse/MousePreview.h"
#include "mainwin/mouse/MouseState.h"
#include "mainwin/popup/ScorePopup.h"
#include "platform/MidiOut.h"
#include "platform/Dialogs.h"
#include "render/Coordinates.h"
#include "tests/core/oldstaff_support.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kDragModeCursor = 89;

// Sends a mouse event of the left button to the score picture at a twip point.
void SendToPicture(QEvent::Type type, double x, double y) {
  PictureBox* picture = MainForm().Pic0;
  const QPointF local(x / 15.0, y / 15.0);
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, local, picture->mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(picture, &event);
}

class StaffWindowFaults : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::StartMainWindow();
    MainForm().show();
    QCoreApplication::processEvents();
  }
  void SetUp() override {
    test::FreshScore();
    ResetVoiceNotation(kStaffNotation);
    for (int index : {si::PlayStatus, si::LeftButtonDown, si::MouseButtonHeld, si::MousePressPending, si::PopupShown,
                      si::SavedCursorId, si::BlockMarked, si::UndoOnDelete})
      Settings[index] = 0;
    ScorePopupObject().PopupState = 0;
    MainForm().SymbolDragActive = false;
    // The right button's value steps start over, as in a new window.
    MainForm().NoteValueStep = 0;
  }
  void TearDown() override { Settings[si::SavedCursorId] = 0; }

  static int Column() { return FirstNoteColumn + 4; }
  static double X(int column) { return ColumnToX(column, 0) + 15; }
  static double Y(int slot) { return SlotToY(slot, 0); }

  // A quarter note on the staff with a forced stem, a tuplet number and an
  // accidental: the fields a move must keep.
  static ScoreCell PutStaffNote(int column, int slot) {
    ScoreCell& cell = ScoreGrid.At(column, slot, 0);
    cell.SymbolCode = kCodeStaffNote;
    cell.DegreeBit = 1;
    cell.ValueCode = 12;
    cell.StemFlag = 1;
    cell.TupletNumber = 3;
    cell.AccidentalCode = 1;
    cell.CellText = "~U~";
    ScoreGrid.At(column, kSlotOccupancy, 0).SymbolCode += 1;
    return cell;
  }
  static void Drag(int fromColumn, int fromSlot, double toX, double toY) {
    Settings[si::SavedCursorId] = kDragModeCursor;
    MainForm().Pic0_MouseDown(kLeft, 0, X(fromColumn), Y(fromSlot));
    MainForm().Pic0_MouseUp(kLeft, 0, toX, toY);
  }
};

TEST_F(StaffWindowFaults, DoubleClickErasesTheStaffNoteAndUndoBringsItBack) {
  const int c = Column();
  const ScoreCell note = PutStaffNote(c, 21);
  // The first click of the pair places with the armed note tool and opens
  // the undo step the erase joins.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease})
    SendToPicture(type, X(c), Y(21));
  EXPECT_EQ(ScoreGrid.Get(c, 21, 0).SymbolCode, 0);
  EXPECT_EQ(ScoreGrid.Get(c, kSlotOccupancy, 0).SymbolCode, 0);
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1);
  Undo();
  EXPECT_EQ(ScoreGrid.Get(c, 21, 0), note);
  EXPECT_EQ(ScoreGrid.Get(c, kSlotOccupancy, 0).SymbolCode, 1);
}

// A click that writes a note and the double click that erases it again
// leave nothing to undo: the next undo takes back the edit before.
TEST_F(StaffWindowFaults, ADoubleClickThatChangedNothingLeavesNoUndoStep) {
  RecreateUndoRings();
  ToolbarCommand("a-3", 30);
  const int c = Column();
  SendToPicture(QEvent::MouseButtonPress, X(c), Y(25));
  SendToPicture(QEvent::MouseButtonRelease, X(c), Y(25));
  ASSERT_EQ(ScoreGrid.Get(c, 25, 0).SymbolCode, kCodeStaffNote);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease})
    SendToPicture(type, X(c + 2), Y(21));
  ASSERT_EQ(ScoreGrid.Get(c + 2, 21, 0).SymbolCode, 0);
  Undo();
  EXPECT_EQ(ScoreGrid.Get(c, 25, 0).SymbolCode, 0) << "the undo took back the first note";
  EXPECT_FALSE(CanUndo());
}

// A note dragged with the left button to another line goes there with its
// value, in its column, and nothing else changes; a right click during
// the drag ("左键按后不放开移动再按右键") gives it the value the toolbar then
// shows. One undo takes the drag back.
TEST_F(StaffWindowFaults, ADraggedNoteTakesThePitchOfTheDrop) {
  struct Case {
    const char* what;
    bool rightClick;
    int value;  // after the drop
  };
  const Case cases[] = {{"a plain drag", false, 6}, {"with a right click during it", true, 6}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SetUp();
    const int c = Column();
    ScoreCell& half = ScoreGrid.At(c, 25, 0);
    half.SymbolCode = kCodeStaffNote;
    half.NoteKind() = 1;
    half.ValueCode = k.rightClick ? 12 : 6;
    half.AccidentalCode = 1;
    ScoreGrid.At(c, kSlotOccupancy, 0).SymbolCode = 1;
    const ScoreCell before = half;
    ToolbarCommand("a-3", 30);  // the quarter tool
    MainForm().Pic0_MouseDown(kLeft, 0, X(c), Y(25));
    for (int slot : {24, 23, 22, 21}) MainForm().Pic0_MouseMove(kLeft, 0, X(c), Y(slot));
    if (k.rightClick) {
      MainForm().Pic0_MouseDown(kRight, 0, X(c), Y(21));
      MainForm().Pic0_MouseUp(kRight, 0, X(c), Y(21));
      ASSERT_EQ(CurrentValueCode, 6) << "the first right click arms the half";
      EXPECT_EQ(ScorePopupObject().PopupState, 0) << "no pop-up menu over the held note";
    }
    MainForm().Pic0_MouseUp(kLeft, 0, X(c), Y(21));
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot)
      EXPECT_EQ(ScoreGrid.Get(c, slot, 0).SymbolCode != 0, slot == 21) << "slot " << slot;
    const ScoreCell& moved = ScoreGrid.Get(c, 21, 0);
    EXPECT_EQ(moved.ValueCode, k.value);
    EXPECT_EQ(moved.AccidentalCode, 0) << "the pitch of the drop";
    EXPECT_EQ(ScoreGrid.Get(c, kSlotOccupancy, 0).SymbolCode, 1);
    Undo();
    EXPECT_EQ(ScoreGrid.Get(c, 25, 0), before);
    EXPECT_EQ(ScoreGrid.Get(c, 21, 0).SymbolCode, 0);
  }
}

TEST_F(StaffWindowFaults, DropMovesTheStaffNoteWithEveryFieldInOneUndoStep) {
  const int c = Column();
  const ScoreCell note = PutStaffNote(c, 21);
  Drag(c, 21, X(c + 2), Y(19));
  EXPECT_EQ(ScoreGrid.Get(c + 2, 19, 0), note) << "a staff note keeps its slot, stem and tuplet";
  EXPECT_EQ(ScoreGrid.Get(c, 21, 0).SymbolCode, 0);
  EXPECT_EQ(ScoreGrid.Get(c, kSlotOccupancy, 0).SymbolCode, 0);
  EXPECT_EQ(ScoreGrid.Get(c + 2, kSlotOccupancy, 0).SymbolCode, 1);
  Undo();
  EXPECT_EQ(ScoreGrid.Get(c, 21, 0), note);
  EXPECT_EQ(ScoreGrid.Get(c + 2, 19, 0).SymbolCode, 0);
  EXPECT_EQ(ScoreGrid.Get(c + 2, kSlotOccupancy, 0).SymbolCode, 0);
}

TEST_F(StaffWindowFaults, ADropBesideTheColumnsChangesNothing) {
  const int c = Column();
  const ScoreCell note = PutStaffNote(c, 21);
  const int undoPos = Settings.Int(si::UndoPos);
  Drag(c, 21, X(ColumnCount + 1) + 30, Y(21));
  EXPECT_EQ(ScoreGrid.Get(c, 21, 0), note);
  EXPECT_EQ(Settings.Int(si::UndoPos), undoPos);
  EXPECT_EQ(Settings.Int(si::ScoreModified), 0);
}

// A sliding press sounds the numbered note the tool would enter: the armed
// degree in the armed octave under the key, a percussion voice its drum
// key shifted by the degree, a rest nothing.
TEST_F(StaffWindowFaults, ThePressPreviewSoundsTheArmedDegreeInTheArmedOctave) {
  RecordingMidiSink sink;
  SetMidiOutTestSink(&sink);
  ASSERT_EQ(OpenMidiOut(), 0);
  struct Case {
    int degree, octaveMode, keyOffset, drum, program;
    int status, key;  // 0: nothing sounds
  };
  for (const Case& c : {Case{4, 0, 0, 0, 0, 0x90, 64}, Case{4, 1, 2, 0, 0, 0x90, 78}, Case{64, 6, 0, 0, 0, 0x90, 35},
                        Case{1, 0, 2, 1, 38, 0x99, 38}, Case{128, 0, 0, 0, 0, 0, 0}}) {
    CurrentDegree = static_cast<std::int16_t>(c.degree);
    Settings[si::OctaveMode] = static_cast<float>(c.octaveMode);
    KeyOffset[1] = c.keyOffset;
    Settings[si::VoiceIsDrum] = static_cast<float>(c.drum);
    Settings[si::VoiceProgram] = static_cast<float>(c.program);
    Settings[si::AuditionBusy] = 1;
    sink.Clear();
    SlidePreviewActive = 1;
    PreviewCellUnderPointer(Column(), 21, 0);
    SlidePreviewActive = 0;
    std::vector<std::pair<int, int>> notes;
    for (const MidiMessage& m : sink.Messages())
      if (m.bytes.size() == 3 && (m.bytes[0] & 0xF0) == 0x90 && m.bytes[2] != 0) notes.emplace_back(m.bytes[0], m.bytes[1]);
    if (c.status == 0) {
      EXPECT_TRUE(notes.empty()) << "degree " << c.degree;
    } else {
      EXPECT_EQ(notes, (std::vector<std::pair<int, int>>{{c.status, c.key}})) << "degree " << c.degree;
    }
  }
  Settings[si::OctaveMode] = 0;
  Settings[si::VoiceIsDrum] = 0;
  Settings[si::VoiceProgram] = 0;
  KeyOffset[1] = 0;
  CloseMidiOut();
  SetMidiOutTestSink(nullptr);
}

// In drag mode a press on a numbered note's duration line picks up the
// note above it, a press on its octave dot the note below; a staff's octave
// mark ("8va", "8vb") is a symbol of its own, picked up itself.
TEST_F(StaffWindowFaults, ADragFromAMarkMovesWhatTheMarkBelongsTo) {
  struct Case {
    const char* what;
    std::int16_t mark, markedCode;
    int markSlot, markedSlot;
    bool movesTheMarked;
  };
  for (const Case& k : {Case{"a duration line", 64, kCodeNumberedNote, 24, 23, true},
                        Case{"an octave dot", 58, kCodeNumberedNote, 22, 23, true},
                        Case{"an octave dot of two octaves", 63, kCodeNumberedNote, 22, 23, true},
                        Case{"a staff's 8vb mark", kCodeOctaveDownMark, kCodeStaffNote, 20, 21, false},
                        Case{"a staff's 8va mark", kCodeOctaveUpMark, kCodeStaffNote, 20, 21, false}}) {
    SCOPED_TRACE(k.what);
    test::FreshScore();
    ResetVoiceNotation(kStaffNotation);
    const int c = Column();
    ScoreGrid.At(c, k.markedSlot, 0).SymbolCode = k.markedCode;
    ScoreGrid.At(c, k.markedSlot, 0).DegreeBit = 4;
    ScoreGrid.At(c, k.markSlot, 0).SymbolCode = k.mark;
    ScoreGrid.At(c, kSlotOccupancy, 0).SymbolCode = 2;
    const int moved = k.movesTheMarked ? k.markedSlot : k.markSlot;
    const int stays = k.movesTheMarked ? k.markSlot : k.markedSlot;
    const std::int16_t movedCode = k.movesTheMarked ? k.markedCode : k.mark;
    const std::int16_t staysCode = k.movesTheMarked ? k.mark : k.markedCode;
    Drag(c, k.markSlot, X(c + 2), Y(moved));
    EXPECT_EQ(ScoreGrid.Get(c + 2, moved, 0).SymbolCode, movedCode);
    EXPECT_EQ(ScoreGrid.Get(c, moved, 0).SymbolCode, 0);
    EXPECT_EQ(ScoreGrid.Get(c, stays, 0).SymbolCode, staysCode) << "the other symbol stays where it was";
  }
}

// Yes to "save?" and then a cancelled save stops new, open and recent; a
// file Lorstaff cannot read leaves the score, its name and the recent list.
TEST_F(StaffWindowFaults, CancelledSavesAndUnreadableFilesKeepTheScore) {
  constexpr int kYes = 6;
  const std::filesystem::path good = test::DataFolder() / "good.mus";
  const std::filesystem::path broken = test::DataFolder() / "broken.mus";
  {
    std::ofstream out(broken, std::ios::binary);
    out << "not a score\r\n";
  }
  const ScoreCell note = PutStaffNote(Column(), 21);
  dialogs::QueueFileAnswer(good.string());
  ASSERT_TRUE(MainForm().CXWJ_Click());
  Savefilechange(broken.string());
  Savefilechange(good.string());
  MainForm().ShowRecentFiles();
  ASSERT_EQ(RecentFiles[2], broken.string());
  EXPECT_TRUE(std::filesystem::exists(test::DataFolder() / "savefilew.ini")) << "Lorstaff's own list";
  EXPECT_FALSE(std::filesystem::exists(test::DataFolder() / "savefilej.ini"));

  const struct {
    const char* command;
    std::function<bool()> run;
  } commands[] = {
      {"new", [] { return MainForm().Opennew_Click(); }},
      {"open", [] { return MainForm().M12_Click(); }},
      {"recent", [] { return MainForm().KSLQM_Click(1); }},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.command);
    CurrentFileName.clear();
    Settings[si::ScoreModified] = 1;
    dialogs::QueueMsgBoxAnswer(kYes);
    dialogs::QueueFileAnswer("");
    EXPECT_FALSE(c.run());
    EXPECT_EQ(ScoreGrid.Get(Column(), 21, 0), note);
    EXPECT_EQ(Settings.Int(si::ScoreModified), 1);
    EXPECT_TRUE(CurrentFileName.empty());
    dialogs::ClearQueue();
  }

  CurrentFileName = good.string();
  Settings[si::ScoreModified] = 0;
  dialogs::QueueFileAnswer(broken.string());
  EXPECT_FALSE(MainForm().M12_Click());
  EXPECT_FALSE(MainForm().KSLQM_Click(1));
  EXPECT_EQ(ScoreGrid.Get(Column(), 21, 0), note);
  EXPECT_EQ(CurrentFileName, good.string());
  EXPECT_EQ(RecentFiles[1], good.string());
  EXPECT_EQ(RecentFiles[2], broken.string());
}

// Lorstaff's window works in staff terms whatever the first voice's
// notation: the right button steps the staff note values, and a recent old
// staff file is converted.
TEST_F(StaffWindowFaults, WithANumberedFirstVoiceTheWindowStillWorksInStaffTerms) {
  ResetVoiceNotation(1);
  ASSERT_EQ(IsStaffLine(0), 0);
  MainForm().NoteValueStep = 0;
  MainForm().Pic0_MouseUp(kRight, 0, X(Column()), Y(21));
  EXPECT_EQ(MainForm().NoteValueStep, 4) << "the first right click gives the half note";
  EXPECT_EQ(ToolHistory.Key, "a-2") << "the staff half note";
  Settings[si::ScoreModified] = 0;

  const std::filesystem::path old = test::DataFolder() / "old.mus";
  {
    std::ofstream out(old, std::ios::binary);
    out << OldFile({{10, 21, 0, 4, 5, 0}});
  }
  RecentFiles[1] = old.string();
  MainForm().ShowRecentFiles();
  EXPECT_TRUE(MainForm().KSLQM_Click(0));
  EXPECT_EQ(CurrentFileName, (test::DataFolder() / "old2005.mus").string());
  EXPECT_EQ(RecentFiles[2], old.string());
}

// The grace notes of a staff note join the undo step of the click that
// opened the dialog, and a note entered twice counts once in its column.
TEST_F(StaffWindowFaults, GraceNotesJoinTheClicksUndoStepAndCountOnce) {
  const int c = Column();
  PutStaffNote(c, 21);
  BeginUndoStep();
  SaveUndoCell(c, 20, 0);
  ScoreGrid.At(c, 20, 0).SymbolCode = kGraceBefore;
  Settings[si::GraceTargetCell] = static_cast<float>(c);
  Settings[si::GraceTargetCell + 1] = 0;
  GraceChoices = {4, 0, 1};
  EnterGraceNote(1);
  EnterGraceNote(1);
  EXPECT_EQ(ScoreGrid.Get(c - 1, 21, 0).SymbolCode, kCodeNumberedNote);
  EXPECT_EQ(ScoreGrid.Get(c - 1, kSlotOccupancy, 0).SymbolCode, 1);
  Undo();
  EXPECT_EQ(ScoreGrid.Get(c - 1, 21, 0).SymbolCode, 0);
  EXPECT_EQ(ScoreGrid.Get(c - 1, kSlotOccupancy, 0).SymbolCode, 0);
  EXPECT_EQ(ScoreGrid.Get(c, 20, 0).SymbolCode, 0) << "the click and its grace notes are one step";
  GraceChoices = {};
}

// The timer during MIDI-keyboard entry: the entered notes reach the safety
// copy, and the user's marquee choice outlasts the ticks.
TEST_F(StaffWindowFaults, TheTimerTakesTheSafetyCopyDuringKeyboardEntryAndKeepsTheMarqueeChoice) {
  PutStaffNote(Column(), 21);
  const std::filesystem::path copy = test::DataFolder() / "temp.mus";
  std::filesystem::remove(copy);
  Settings[si::MidiKeyboardEntry] = 1;
  Settings[si::SafetyOff] = 0;
  Settings[si::AutosaveTick] = 2599;
  Settings[si::MarqueeStepMs] = 200;
  MainForm().Timer1_Timer();
  Settings[si::MidiKeyboardEntry] = 0;
  EXPECT_TRUE(std::filesystem::exists(copy));
  EXPECT_EQ(Settings.Int(si::MarqueeStepMs), 200);
  Settings[si::MarqueeStepMs] = 500;
}

}  // namespace
}  // namespace lor
