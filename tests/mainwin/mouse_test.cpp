// The mouse on the score picture, driven through the window's handlers and
// the picture's own events: sliding selection, the preview sounds, presses
// while playing, double click, drag and drop, and the tool-cursor sprite.
#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QToolBar>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/MidiPorts.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "edit/EditorUi.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "edit/ToolbarButtons.h"
#include "edit/ToolbarCommand.h"
#include "edit/UndoCommands.h"
#include "mainwin/MainWindow.h"
#include "mainwin/mouse/MouseState.h"
#include "mainwin/mouse/SlidingSelection.h"
#include "mainwin/popup/ScorePopup.h"
#include "platform/MidiOut.h"
#include "platform/qt/QtSurface.h"
#include "playback/PerformanceSettings.h"
#include "render/Coordinates.h"
#include "render/RedrawPage.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

// A three-byte MIDI note message in wire order. The defaulted equality lets whole vectors be
// compared, so a test checks the number and order of messages as well as their bytes.
struct Note {
  std::uint8_t status, key, velocity;
  bool operator==(const Note&) const = default;
};

// All tests share one main window and the global settings, so whatever a test changes stays for
// the next one unless SetUp resets it. MIDI output goes to a recording sink, which lets the tests
// check sounds as byte sequences.
class Mouse : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::StartMainWindow();
    MainForm().show();
    QCoreApplication::processEvents();
  }
  void SetUp() override {
    test::FreshScore();
    SetMidiOutTestSink(&sink);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without an open
    // output.
    ASSERT_EQ(OpenMidiOut(), 0);
    ResetToolbarButtons();
    for (int index : {si::OctaveMode, si::LineToolMode, si::SlideToPick, si::PlayStatus, si::LeftButtonDown,
                      si::MouseButtonHeld, si::MousePressPending, si::PopupShown, si::SavedCursorId,
                      si::InputLocked, si::TupletMode, si::SlurMode, si::VoltaMode, si::HairpinMode, si::TieMode,
                      si::CopyMode, si::PasteMode, si::ManualGroupMode, si::StackIntoChords, si::AuditionOff,
                      si::BlockMarked, si::UndoOnDelete, si::OctaveTransposition, si::MidiKeyboardEntry})
      Settings[index] = 0;
    Settings.Clear(si::VoiceIsDrum, si::VoiceIsDrum + 20);
    // Starts at 1 so that the percussion test can see the preview bring it to 0.
    Settings[si::AuditionBusy] = 1;
    KeyOffset[1] = 0;
    // Comes after the modes are cleared and the buttons reset. With this tool a plain click on
    // slot 23 places a numbered note, which the click tests rely on.
    ToolbarCommand("a33", 1);
    MainWindow& form = MainForm();
    form.PressY = 0;
    form.SymbolDragActive = false;
    form.NoteValueStep = 0;
    ScorePopupObject().PopupState = 0;
    MousePreviewNoteOff = 0;
    // Cleared last, so nothing sent while setting up is counted as a message of the test.
    sink.Clear();
  }
  void TearDown() override {
    CloseMidiOut();
    // The sink is a member of the test object, which gtest destroys after each test. The global
    // pointer has to be dropped here, and only after the port is closed, or it would dangle.
    SetMidiOutTestSink(nullptr);
  }

  // A point on a slot of the first row, inside column `column`.
  static double X(int column) { return ColumnToX(column, 0) + 15; }
  static double Y(int slot) { return SlotToY(slot, 0); }
  static int Column() { return FirstNoteColumn + 4; }

  // Masking with 0xF0 strips the channel, so 0x99 counts as the note-on kind 0x90. Messages of
  // other kinds or lengths are left out, and the rest keep the order in which they were sent.
  std::vector<Note> NoteMessages() const {
    std::vector<Note> notes;
    for (const MidiMessage& m : sink.Messages()) {
      const int kind = m.bytes.at(0) & 0xF0;
      if ((kind == 0x80 || kind == 0x90) && m.bytes.size() == 3) notes.push_back({m.bytes[0], m.bytes[1], m.bytes[2]});
    }
    return notes;
  }

  RecordingMidiSink sink;
};

// The degree keys repeat every seven slots: 21, 14, 7 and 0 all give a31. The pattern stops at the
// far ends, where 54 and 60, only six slots apart, both give a36. Slots 22 to 24 form a dead zone
// around the note line at 23.
TEST_F(Mouse, SlidingSelectionTableGivesDegreeAndOctaveKeys) {
  struct Case {
    int slot;
    const char* degree;  // nullptr: the slot changes nothing
    const char* octave;
    // An empty octave key does not by itself mean release: slots 15 and 21 have an empty key and
    // release, while 46, 54 and 60 have an empty key and do not.
    bool release;
  } cases[] = {
      {21, "a31", "", true},    {15, "a30", "", true},   {14, "a31", "a7", false}, {8, "a30", "a7", false},
      {7, "a31", "a8", false},  {1, "a30", "a8", false}, {0, "a31", "a55", false}, {-3, "a34", "a55", false},
      {-9, "a34", "a55", false}, {22, nullptr, "", false}, {23, nullptr, "", false}, {24, nullptr, "", false},
      {25, "a30", "a9", false}, {26, "a36", "a9", false}, {31, "a31", "a9", false}, {32, "a30", "a10", false},
      {39, "a30", "a56", false}, {46, "a30", "", false},  {54, "a36", "", false},  {60, "a36", "", false},
  };
  for (const Case& c : cases) {
    const std::optional<SlideChoice> choice = SlideChoiceForSlot(c.slot);
    if (c.degree == nullptr) {
      EXPECT_FALSE(choice) << c.slot;
      // An empty choice must not be dereferenced, so the field checks below are skipped for it.
      continue;
    }
    ASSERT_TRUE(choice) << c.slot;
    EXPECT_EQ(choice->degreeKey, c.degree) << c.slot;
    EXPECT_EQ(choice->octaveKey, c.octave) << c.slot;
    EXPECT_EQ(choice->releaseOctave, c.release) << c.slot;
  }
}

TEST_F(Mouse, DraggingTheNoteToolUpPicksDegreeAndOctave) {
  MainWindow& form = MainForm();
  const int c = Column();
  // Checks that the helper's y values map back to the intended slots, so a rounding error in the
  // geometry is not mistaken for a wrong selection.
  ASSERT_EQ(YToSlot(0, Y(14)), 14);
  ASSERT_EQ(YToSlot(0, Y(18)), 18);
  form.Pic0_MouseDown(test::kLeftButton, 0, X(c), Y(23));
  form.Pic0_MouseMove(test::kLeftButton, 0, X(c), Y(14));
  EXPECT_TRUE(ToolbarButtonPressed(31));
  EXPECT_EQ(Settings.Int(si::OctaveMode), 1);
  EXPECT_TRUE(ToolbarButtonPressed(7));
  form.Pic0_MouseMove(test::kLeftButton, 0, X(c), Y(18));
  EXPECT_TRUE(ToolbarButtonPressed(34));
  EXPECT_EQ(Settings.Int(si::OctaveMode), 0);
  EXPECT_FALSE(ToolbarButtonPressed(7)) << "back in the plain octave every octave button is up";
  form.Pic0_MouseMove(test::kLeftButton, 0, X(c), Y(23));
  EXPECT_TRUE(ToolbarButtonPressed(34)) << "the note line itself picks nothing";
  form.Pic0_MouseUp(test::kLeftButton, 0, X(c), Y(23));
  // Slot 14 picked a31 in the first move above. If a34 is still down after this one, the move was
  // ignored because no button is held.
  form.Pic0_MouseMove(0, 0, X(c), Y(14));
  EXPECT_TRUE(ToolbarButtonPressed(34)) << "without the left button nothing slides";
}

TEST_F(Mouse, PercussionPreviewSoundsOnChannelNineAndStopsThePreviousKey) {
  MainWindow& form = MainForm();
  const int c = Column();
  Settings[si::VoiceIsDrum] = 1;
  Settings[si::VoiceDrumKey] = 1;  // the key of the written degree
  // The drum note is one column to the right, so the press lands on an empty cell and only the
  // move reaches the note.
  test::PutNote(c + 1, 0, 1, 12);
  // A packed short message with the status in the lowest byte, then key and velocity: 0x80, 60 and
  // 119 make 0x773C80. It goes out as the first expected message below.
  const std::uint32_t pending = 0x80 + 60 * 256 + 119 * 65536;
  MousePreviewNoteOff = pending;
  form.Pic0_MouseDown(test::kLeftButton, 0, X(c), Y(23));
  EXPECT_TRUE(sink.Messages().empty()) << "a press alone sends nothing";
  // This key, left by the press, is the one the following move has to silence.
  EXPECT_EQ(Settings.Int(si::AuditionPitch), 59);
  form.Pic0_MouseMove(test::kLeftButton, 0, X(c + 1), Y(23));
  // The pending note-off goes first. Then the previous key 59 is struck with velocity 0, which
  // MIDI treats as a note-off, and last the new key 60 sounds. Status 0x99 is a note-on with
  // channel nibble 9.
  const std::vector<Note> expected = {{0x80, 60, 119}, {0x99, 59, 0}, {0x99, 60, 119}};
  EXPECT_EQ(NoteMessages(), expected);
  EXPECT_EQ(MousePreviewNoteOff, pending) << "percussion keeps no note-off";
  EXPECT_EQ(Settings.Int(si::AuditionPitch), 60);
  EXPECT_EQ(Settings.Int(si::AuditionBusy), 0);
}

TEST_F(Mouse, PitchedPreviewKeepsItsNoteOffForTheRelease) {
  MainWindow& form = MainForm();
  const int c = Column();
  // Degree 5 with no key offset sounds as MIDI key 67, the number expected in each message below.
  test::PutNote(c, 0, 5, 12);
  form.Pic0_MouseDown(test::kLeftButton, 0, X(c), Y(23));
  form.Pic0_MouseMove(test::kLeftButton, 0, X(c), Y(23));
  const auto channel = static_cast<std::uint8_t>(VoiceChannel(0));
  // The casts are needed because adding to a byte gives an int, which braces will not narrow
  // silently.
  const std::vector<Note> expected = {{static_cast<std::uint8_t>(0x80 + channel), 67, 119},
                                      {static_cast<std::uint8_t>(0x90 + channel), 67, 119}};
  EXPECT_EQ(NoteMessages(), expected) << "the move stops the pending preview note and sounds the cell";
  // Empties the record so that the first message found afterwards comes from the release.
  sink.Clear();
  form.Pic0_MouseUp(test::kLeftButton, 0, X(c), Y(23));
  // Guards the index below, which would be undefined on an empty list. Only the first message is
  // compared, so anything the release sends later is left open.
  ASSERT_FALSE(NoteMessages().empty());
  EXPECT_EQ(NoteMessages()[0], (Note{static_cast<std::uint8_t>(0x80 + channel), 67, 119}));
}

TEST_F(Mouse, PressAndReleaseWhilePlayingOnlyTrackTheLeftButton) {
  MainWindow& form = MainForm();
  const int c = Column();
  Settings[si::PlayStatus] = 1;
  form.Pic0_MouseDown(test::kLeftButton, 0, X(c), Y(23));
  EXPECT_EQ(Settings.Int(si::LeftButtonDown), 1);
  EXPECT_EQ(Settings.Int(si::MousePressPending), 0);
  // SetUp set PressY to 0, so a zero here shows that the press left it alone.
  EXPECT_EQ(form.PressY, 0);
  form.Pic0_MouseUp(test::kLeftButton, 0, X(c), Y(23));
  EXPECT_EQ(Settings.Int(si::LeftButtonDown), 0);
  EXPECT_EQ(ScoreGrid.Get(c, 23, 0).SymbolCode, 0) << "nothing is placed while playing";
  EXPECT_TRUE(sink.Messages().empty());

  // The control half: the same press and release at the same point, with only the play status
  // changed. It shows that the empty cell above was due to playing and not to a click that missed.
  Settings[si::PlayStatus] = 0;
  form.Pic0_MouseDown(test::kLeftButton, 0, X(c), Y(23));
  form.Pic0_MouseUp(test::kLeftButton, 0, X(c), Y(23));
  EXPECT_EQ(ScoreGrid.Get(c, 23, 0).SymbolCode, kCodeNumberedNote) << "the same click places when stopped";
}

// Sends a mouse event of the left button to the score picture at a twip point.
void SendToPicture(QEvent::Type type, double x, double y) {
  PictureBox* picture = MainForm().Pic0;
  // The handlers work in twips and Qt events in pixels, at 15 twips to the pixel, so y 1380 would
  // be pixel 92.
  const QPointF local(x / 15.0, y / 15.0);
  // Qt reports the buttons still held after the event, so a release of the only button carries
  // none.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, local, picture->mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
  // sendEvent delivers before it returns and does not take ownership, so the event can live on the
  // stack and the effects can be checked at once.
  QCoreApplication::sendEvent(picture, &event);
}

TEST_F(Mouse, DoubleClickErasesTheClickedCellAndUndoBringsItBack) {
  MainWindow& form = MainForm();
  const int c = Column();
  test::PutNote(c, 0, 5, 12);
  const ScoreCell before = ScoreGrid.Get(c, 23, 0);
  // Slot 46 holds a count for the column, not a symbol. The drag tests show it going from 1 to 0
  // when the column's only note leaves.
  const std::int16_t countBefore = ScoreGrid.Get(c, 46, 0).SymbolCode;
  int presses = 0, doubleClicks = 0;
  const auto pressCounter = QObject::connect(form.Pic0, &PictureBox::MouseDown, [&] { ++presses; });
  const auto doubleCounter = QObject::connect(form.Pic0, &PictureBox::DblClick, [&] { ++doubleClicks; });
  // Follows the order in which Qt reports a double click: press, release, double click, release.
  // The second press arrives only as the double-click event.
  SendToPicture(QEvent::MouseButtonPress, X(c), Y(23));
  SendToPicture(QEvent::MouseButtonRelease, X(c), Y(23));
  SendToPicture(QEvent::MouseButtonDblClick, X(c), Y(23));
  SendToPicture(QEvent::MouseButtonRelease, X(c), Y(23));
  // The lambdas hold references to the local counters and the picture outlives the test, so both
  // connections must go before the counters do.
  QObject::disconnect(pressCounter);
  QObject::disconnect(doubleCounter);
  EXPECT_EQ(presses, 1) << "the second press of a double click is not a press of its own";
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(ScoreGrid.Get(c, 23, 0).SymbolCode, 0) << "erased, and the last release placed nothing";
  EXPECT_EQ(ScoreGrid.Get(c, 46, 0).SymbolCode, countBefore - 1);
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1);
  Undo();
  // Compares the whole cell, so the undo must bring back every compared field and not just the
  // symbol code.
  EXPECT_EQ(ScoreGrid.Get(c, 23, 0), before);
  EXPECT_EQ(ScoreGrid.Get(c, 46, 0).SymbolCode, countBefore);
}

TEST_F(Mouse, DoubleClickWithThePopupUpDoesNothing) {
  const int c = Column();
  test::PutNote(c, 0, 5, 12);
  // The handler takes no coordinates, so the test itself puts the note's position into the global
  // PlacementPoint.
  PlacementPoint = {static_cast<std::int32_t>(X(c)), static_cast<std::int32_t>(Y(23))};
  Settings[si::PopupShown] = 1;
  MainForm().Pic0_DblClick();
  EXPECT_EQ(ScoreGrid.Get(c, 23, 0).SymbolCode, kCodeNumberedNote);
}

class MouseDrag : public Mouse {
 protected:
  void SetUp() override {
    Mouse::SetUp();
    ToolbarCommand("a85", 0);
    // The base SetUp has just zeroed this setting, so 89 shows that the command took effect.
    ASSERT_EQ(Settings.Int(si::SavedCursorId), 89);
  }
  void TearDown() override {
    // Runs before the base TearDown, while the MIDI port and its sink are still in place.
    ToolbarCommand("a85", 0);
    Mouse::TearDown();
  }
  // Sends no move between press and release, so the drop place comes from the release point alone.
  static void Drag(int fromColumn, int fromSlot, int toColumn, int toSlot) {
    MainWindow& form = MainForm();
    form.Pic0_MouseDown(test::kLeftButton, 0, X(fromColumn), Y(fromSlot));
    form.Pic0_MouseUp(test::kLeftButton, 0, X(toColumn), Y(toSlot));
  }
};

// The note is dropped at slot 21 but must arrive at 23. The counts in slot 46 move with it, from 1
// and 0 to 0 and 1, and a single Undo has to restore both cells and both counts.
TEST_F(MouseDrag, DropMovesTheSymbolInOneUndoStep) {
  const int c = Column();
  test::PutNote(c, 0, 5, 12);
  const ScoreCell note = ScoreGrid.Get(c, 23, 0);
  Drag(c, 23, c + 2, 21);
  EXPECT_EQ(ScoreGrid.Get(c, 23, 0).SymbolCode, 0);
  EXPECT_EQ(ScoreGrid.Get(c + 2, 23, 0), note) << "a numbered note snaps to its chord slot";
  EXPECT_EQ(ScoreGrid.Get(c + 2, 46, 0).SymbolCode, 1);
  EXPECT_EQ(ScoreGrid.Get(c, 46, 0).SymbolCode, 0);
  Undo();
  EXPECT_EQ(ScoreGrid.Get(c, 23, 0), note);
  EXPECT_EQ(ScoreGrid.Get(c + 2, 23, 0).SymbolCode, 0);
  EXPECT_EQ(ScoreGrid.Get(c + 2, 46, 0).SymbolCode, 0);
  EXPECT_EQ(ScoreGrid.Get(c, 46, 0).SymbolCode, 1);
}

// The release is at slot 21, but a numbered note snaps to 23, so in the same column it falls back
// onto itself. An unchanged undo position shows that not even an empty step was recorded.
TEST_F(MouseDrag, DropOnTheSourceChangesNothingAndOpensNoStep) {
  const int c = Column();
  test::PutNote(c, 0, 5, 12);
  const int undoPos = Settings.Int(si::UndoPos);
  Drag(c, 23, c, 21);
  EXPECT_EQ(ScoreGrid.Get(c, 23, 0).SymbolCode, kCodeNumberedNote);
  EXPECT_EQ(Settings.Int(si::UndoPos), undoPos);
  EXPECT_EQ(Settings.Int(si::ScoreModified), 0);
}

TEST_F(MouseDrag, BarLineWinsOverTheNoteUnderThePointer) {
  const int c = Column();
  test::PutNote(c, 0, 5, 12);
  // Puts a bar line into the same column as the note, so the press at slot 23 has two candidates
  // to pick up.
  ScoreGrid.At(c, kSlotBarLine, 0).SymbolCode = kCodeBarLine;
  Drag(c, 23, c + 3, 20);
  EXPECT_EQ(ScoreGrid.Get(c, 23, 0).SymbolCode, kCodeNumberedNote) << "the note stays";
  EXPECT_EQ(ScoreGrid.Get(c, kSlotBarLine, 0).SymbolCode, 0);
  EXPECT_EQ(ScoreGrid.Get(c + 3, kSlotBarLine, 0).SymbolCode, kCodeBarLine) << "a bar line lands on the bar slot";
}

TEST_F(Mouse, RightPalettesBringUpPaletteFiveAndTheScoreBelowHidesIt) {
  MainWindow& form = MainForm();
  QToolBar* palette = form.Toolbar1[5];
  palette->hide();
  QEnterEvent enterRow(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QCoreApplication::sendEvent(form.Toolbar1[0], &enterRow);
  // isHidden tells whether the widget itself was hidden, whatever the state of its parents.
  EXPECT_TRUE(palette->isHidden()) << "the tool rows leave the palette alone";
  QEnterEvent enterPalette(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QCoreApplication::sendEvent(form.Toolbar1[4], &enterPalette);
  EXPECT_FALSE(palette->isHidden());
  // The limit is exclusive: 1380 keeps the palette and 1381 hides it.
  form.Pic0_MouseMove(0, 0, X(Column()), 1380);
  EXPECT_FALSE(palette->isHidden()) << "only below y 1380";
  form.Pic0_MouseMove(0, 0, X(Column()), 1381);
  EXPECT_TRUE(palette->isHidden());
}

TEST_F(Mouse, ToolCursorSpriteLeavesThePictureAsItWas) {
  MainWindow& form = MainForm();
  QtSurface& picture = form.Pic0->Surface();
  RedrawPage(0);
  // A deep copy, so later painting cannot change the reference picture.
  const QImage retained = picture.RetainedImage().copy();
  // The first move after a full redraw only saves the background.
  Settings[si::MouseMoveCount] = 2;
  form.Pic0_MouseMove(0, 0, X(Column()), Y(23));
  form.Pic0_MouseMove(0, 0, X(Column()), Y(23));
  const QImage withSprite = picture.DisplayImage().copy();
  // Without this check the comparisons below would also pass if no sprite were ever drawn.
  ASSERT_NE(withSprite, retained) << "the sprite is drawn";
  form.Pic0_MouseMove(0, 0, X(Column() + 5), Y(17));
  const int px = static_cast<int>(ColumnToX(Column() + 5, 0) / 15), py = SlotToY(17, 0) / 15;
  const QImage shown = picture.DisplayImage();
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      // Skips a box of 43 by 143 pixels around the new pointer position, where the sprite now is.
      // Every other pixel must match, including those at the old position, which proves that the
      // first sprite was erased.
      if (x >= px - 21 && x <= px + 21 && y >= py - 71 && y <= py + 71) continue;
      ASSERT_EQ(shown.pixel(x, y), retained.pixel(x, y)) << "pixel " << x << ", " << y;
    }
  EXPECT_EQ(picture.RetainedImage(), retained) << "the sprite never touches the retained picture";
  EditorUi.RestoreCursorBackground(0, 0);
  EXPECT_EQ(picture.DisplayImage(), retained) << "erasing the sprite gives the picture back exactly";
}

// A mark clicked onto the score shows at once: the click stamps the tool's
// glyph into the retained picture at the cell, with no redraw of the page,
// and the sprite's background is put back first.
TEST_F(Mouse, AMarkShowsWhereItWasClickedAtOnce) {
  MainWindow& form = MainForm();
  QtSurface& picture = form.Pic0->Surface();
  test::PutNote(Column(), 0, 4, 12);
  RedrawPage(0);
  ToolbarCommand("a16", 1);  // accent
  // Taken after the redraw, so the note is already in it and only what the click adds counts as a
  // change.
  const QImage before = picture.RetainedImage().copy();
  form.Pic0_MouseMove(0, 0, X(Column()), Y(20));
  form.Pic0_MouseDown(test::kLeftButton, 0, X(Column()), Y(20));
  form.Pic0_MouseUp(test::kLeftButton, 0, X(Column()), Y(20));
  ASSERT_EQ(ScoreGrid.Get(Column(), 20, 0).SymbolCode, 100);
  const QImage after = picture.RetainedImage();
  const int px = static_cast<int>(ColumnToX(Column(), 0) / 15), py = static_cast<int>(SlotToY(20, 0) / 15);
  int changedNearCell = 0, changedElsewhere = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x) {
      if (after.pixel(x, y) == before.pixel(x, y)) continue;
      // Near means a square of 61 by 61 pixels centred on the cell.
      const bool near = std::abs(x - px) <= 30 && std::abs(y - py) <= 30;
      ++(near ? changedNearCell : changedElsewhere);
    }
  // Asks for more than five pixels, so a few stray ones cannot pass for a glyph.
  EXPECT_GT(changedNearCell, 5) << "the accent is drawn at its cell";
  EXPECT_EQ(changedElsewhere, 0) << "nothing else on the page changed";
}

}  // namespace
}  // namespace lor
