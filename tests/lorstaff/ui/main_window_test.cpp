// Lorstaff in its main window from start to end: the real start sequence
// with the shared window's hooks, the window as Lorstaff loads it (its
// starting tool, no horizontal scroll bar), a melody entered by keys and
// clicks on the staff, saved with Ctrl+S as a ".mus" file, a new score, the
// melody reopened from the recent list cell for cell; and the window's
// Lorstaff variants: the pop-up menu, the shortcut map, the file dialogs
// the tie-style items and the preview's paper; the play key with the cursor line on the
// window.
#include <QAction>
#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/Helpers.h"
#include "core/MidiPorts.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "dialogs/titles/AboutWindow.h"
#include "core/ToolState.h"
#include "edit/EditorState.h"
#include "edit/StaffNoteEntry.h"
#include "edit/ToolbarButtons.h"
#include "mainwin/LyricBox.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MainWindowHooks.h"
#include "mainwin/PlayerWindowHooks.h"
#include "mainwin/keys/Shortcuts.h"
#include "mainwin/popup/ScorePopup.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/MidiOut.h"
#include "platform/qt/MusicFonts.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtEventLoop.h"
#include "playback/PlayClock.h"
#include "playback/PlayCommands.h"
#include "render/Coordinates.h"
#include "render/PrintJob.h"
#include "render/RedrawPage.h"
#include "render/RedrawState.h"
#include "render/VisibleRows.h"
#include "tests/lorstaff/ui/StaffProgramTest.h"
#include "tests/mainwin/LyricBoxShading.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/playback/PlaybackFixture.h"
#include "tests/render/StaffScores.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

constexpr int kNo = 7;

using StaffWindowTest = test::StaffProgramTest;

// The staff notes of the first row: column, slot and value, left to right.
struct Note {
  int column, slot, value;
  bool operator==(const Note&) const = default;
};
std::vector<Note> StaffNotes() {
  std::vector<Note> notes;
  for (int c = ScoreGrid.ColLo(); c <= ScoreGrid.ColHi(); ++c)
    for (int slot = 0; slot < kSlotBarLine; ++slot)
      if (const ScoreCell& cell = ScoreGrid.Get(c, slot, 0); cell.SymbolCode == kCodeStaffNote)
        notes.push_back({c, slot, cell.ValueCode});
  return notes;
}

TEST_F(StaffWindowTest, LoadsWithTheQuarterNoteStaffToolAndNoHorizontalScrollBar) {
  EXPECT_EQ(CurrentTool, 5);
  EXPECT_EQ(CurrentDegree, 4);
  EXPECT_EQ(CursorId, 120);
  EXPECT_EQ(CurrentValueCode, 12);
  EXPECT_EQ(Settings.Int(si::LineToolMode), 0);
  EXPECT_EQ(CursorHotSpot, (std::array<std::int32_t, 4>{5, 17, 3, 55}));
  EXPECT_EQ(ToolHistory.Key, "a-3");
  EXPECT_EQ(ToolHistory.Tool, 5);
  EXPECT_EQ(ToolHistory.Cursor, 120);
  EXPECT_TRUE(ToolbarButtonPressed(-3));
  EXPECT_TRUE(MainForm().HScroll1->isHidden());
  EXPECT_NE(IsStaffLine(0), 0) << "a new Lorstaff score is written on staves";
}

// "简谱专用输入": each degree key places a numbered note at the entry cursor
// and moves it on by the duration-line mode; a bar line under the cursor
// is stepped over; key releases arm no shortcut meanwhile.
TEST_F(StaffWindowTest, NumberedInputPlacesDegreesAtTheEntryCursor) {
  MainWindow& form = MainForm();
  Settings[si::DurationLineMode] = 0;
  Settings[si::NoteSpacingMode] = 0;
  MainForm().Menu("jpzysr")->trigger();
  ASSERT_EQ(NumberedInputOn, 1);
  EXPECT_TRUE(MainForm().Menu("jpzysr")->isChecked());
  EXPECT_TRUE(form.Label1->isVisibleTo(&form));
  const int start = FirstNoteColumn + 1;
  EXPECT_EQ(KeyboardCursor.EntryCursorColumn, start);

  test::TypeKey(Qt::Key_3);
  EXPECT_EQ(ScoreGrid.Get(start, 23, 0).SymbolCode, -1);
  EXPECT_EQ(ScoreGrid.Get(start, 23, 0).DegreeBit, 1u << 2) << "mi";
  EXPECT_EQ(KeyboardCursor.EntryCursorColumn, start + 4) << "a quarter moves four columns";

  struct Case {
    int lineMode, spacing, advance;
  };
  for (const Case c : {Case{6, 0, 16}, Case{6, 1, 8}, Case{1, 0, 2}, Case{4, 1, 4}}) {
    Settings[si::DurationLineMode] = static_cast<float>(c.lineMode);
    Settings[si::NoteSpacingMode] = static_cast<float>(c.spacing);
    KeyboardCursor = EntryCursor{start, 0};
    test::TypeKey(Qt::Key_G);  // G is sol
    EXPECT_EQ(ScoreGrid.Get(start, 23, 0).DegreeBit, 1u << 4) << c.lineMode;
    EXPECT_EQ(KeyboardCursor.EntryCursorColumn, start + c.advance) << c.lineMode << ", " << c.spacing;
  }

  Settings[si::DurationLineMode] = 0;
  Settings[si::NoteSpacingMode] = 0;
  const int bar = start + 20;
  ScoreGrid.At(bar, kSlotBarLine, 0).SymbolCode = 4;
  KeyboardCursor = EntryCursor{bar, 0};
  test::TypeKey(Qt::Key_1);
  EXPECT_EQ(ScoreGrid.Get(bar + 1, 23, 0).DegreeBit, 1u) << "the note goes beside the bar line";

  test::TypeKey(Qt::Key_Period);
  EXPECT_FALSE(ToolbarButtonPressed(51)) << "a release arms no shortcut meanwhile";

  // Past the score's last row the score first grows by 16 rows and the
  // page turns to the cursor's row.
  const int last = Settings.Int(si::LastRow);
  ScoreGrid.At(start, 23, last).SymbolCode = -1;
  KeyboardCursor = EntryCursor{start, last + 1};
  test::TypeKey(Qt::Key_2);
  EXPECT_EQ(Settings.Int(si::LastRow), last + 16);
  EXPECT_EQ(ScoreGrid.Get(start, 23, last).SymbolCode, -1) << "every cell is kept";
  EXPECT_EQ(ScoreGrid.Get(start, 23, last + 1).DegreeBit, 1u << 1) << "re";
  EXPECT_EQ(Settings.Int(si::FirstShownRow), last + 1);

  MainForm().Menu("jpzysr")->trigger();
  EXPECT_EQ(NumberedInputOn, 0);
  EXPECT_FALSE(MainForm().Menu("jpzysr")->isChecked());
  EXPECT_FALSE(form.Label1->isVisibleTo(&form));
}

// Digit keys choose the note value through the staff map, clicks on the
// staff place the notes; the melody survives save, new and reopen.
TEST_F(StaffWindowTest, MelodyByKeysAndClicksSavedAndReopenedFromTheRecentList) {
  struct Step {
    Qt::Key value;  // "3" quarter, "4" eighth
    int slot;
    int valueCode;
  };
  const std::vector<Step> melody{{Qt::Key_3, 23, 12}, {Qt::Key_3, 21, 12}, {Qt::Key_4, 19, 24}, {Qt::Key_4, 21, 24},
                                 {Qt::Key_3, 23, 12}, {Qt::Key_3, 25, 12}, {Qt::Key_3, 21, 12}, {Qt::Key_3, 19, 12}};
  std::vector<Note> expected;
  int column = FirstNoteColumn;
  for (const Step& step : melody) {
    test::TypeKey(step.value);
    ASSERT_EQ(CurrentValueCode, step.valueCode);
    while (ScoreGrid.Get(column, kSlotBarLine, 0).SymbolCode != 0) ++column;
    test::ClickAt(ColumnToX(column, 0) + 15, SlotToY(step.slot, 0));
    ASSERT_EQ(ScoreGrid.Get(column, step.slot, 0).SymbolCode, kCodeStaffNote) << "column " << column;
    expected.push_back({column, step.slot, step.valueCode});
    ++column;
  }
  EXPECT_EQ(StaffNotes(), expected);
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1);
  const std::vector<ScoreCell> written = test::SavedCells(2);

  // Ctrl+S on an untitled score asks for a ".mus" name.
  const fs::path file = Home() / "data" / "旋律.mus";
  dialogs::QueueFileAnswer(file.string());
  dialogs::QueueMsgBoxAnswer(kNo);  // not the file's name as the title
  test::TypeKey(Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(CurrentFileName, file.string());
  EXPECT_EQ(Settings.Int(si::ScoreModified), 0);

  test::TypeKey(Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(StaffNotes().empty());

  MainForm().Menu("KSLQM(0)")->trigger();
  EXPECT_EQ(CurrentFileName, file.string());
  EXPECT_EQ(StaffNotes(), expected);
  EXPECT_TRUE(test::SavedCells(2) == written) << "the reopened cells differ from the saved ones";
}

// The save dialog offers ".mus" only, also for a score whose first voice
// is numbered; the open dialog too.
TEST_F(StaffWindowTest, FileDialogsOfferMusFilesOnly) {
  const MainWindow::ScoreFileType type = MainForm().SaveFileKind();
  EXPECT_STREQ(type.filter, "music Files (*.mus)|*.mus");
  EXPECT_STREQ(type.extension, ".mus");
  dialogs::QueueFileAnswer("");
  EXPECT_FALSE(MainForm().OpenChosenScore()) << "a cancelled open opens nothing";
  ASSERT_FALSE(dialogs::Asked().empty());
  EXPECT_EQ(dialogs::Asked().back().text, "music Files (*.mus)|*.mus");
}

// A name typed without a type is saved as a ".mus" file, which the open
// dialog then shows.
TEST_F(StaffWindowTest, ANameTypedWithoutATypeIsSavedAsAMusFile) {
  const fs::path typed = Home() / "data" / "无类型";
  dialogs::QueueFileAnswer(typed.string());
  dialogs::QueueMsgBoxAnswer(kNo);  // not the file's name as the title
  test::TypeKey(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(CurrentFileName, typed.string() + ".mus");
  EXPECT_TRUE(fs::exists(typed.string() + ".mus"));
  EXPECT_FALSE(fs::exists(typed));
}

// A right press shows the menu on a staff note only, with its two items.
TEST_F(StaffWindowTest, PopupOpensOnStaffNotesWithStemAndArcItems) {
  MainWindow& form = MainForm();
  EXPECT_EQ(form.Menu("paihaofg"), nullptr);
  EXPECT_EQ(form.Menu("kuahang"), nullptr);
  ASSERT_NE(form.Menu("huxianxia"), nullptr);
  int shown = 0;
  form.PopupShowOverride = [&] { ++shown; };
  const int column = FirstNoteColumn + 1;
  test::ClickAt(ColumnToX(column, 0) + 15, SlotToY(23, 0), Qt::RightButton);
  EXPECT_EQ(shown, 0) << "an empty cell has no menu";
  test::ClickAt(ColumnToX(column, 0) + 15, SlotToY(23, 0));
  ASSERT_EQ(ScoreGrid.Get(column, 23, 0).SymbolCode, kCodeStaffNote);
  test::ClickAt(ColumnToX(column, 0) + 15, SlotToY(23, 0), Qt::RightButton);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(form.Menu("yfsx")->isVisible());
  EXPECT_TRUE(form.Menu("huxianshang")->isVisible());
  form.Menu("caoxia")->trigger();
  EXPECT_EQ(ScoreGrid.Get(column, 23, 0).StemFlag, 1);
  form.PopupShowOverride = nullptr;
}

// The menu keeps no state in Lorstaff: after it was shown, the next right
// press over the note opens it again and every right release steps the note
// value, without a left click between. The real menu, shown at the press,
// takes the button's release; the value steps once the menu has closed.
TEST_F(StaffWindowTest, AfterThePopupTheRightButtonStillStepsTheNoteValue) {
  MainWindow& form = MainForm();
  QMenu* menu = form.Menu("tccd")->menu();
  ASSERT_NE(menu, nullptr);
  int shown = 0;
  const QMetaObject::Connection counting = QObject::connect(menu, &QMenu::aboutToShow, [&] { ++shown; });
  const int column = FirstNoteColumn + 1;
  const double x = ColumnToX(column, 0) + 15, y = SlotToY(23, 0);
  test::ClickAt(x, y);
  ASSERT_EQ(ScoreGrid.Get(column, 23, 0).SymbolCode, kCodeStaffNote);
  form.NoteValueStep = 0;
  const char* const steps[] = {"a-2", "a-3", "a-4"};
  for (int click = 0; click < 3; ++click) {
    // Inside the menu's own loop: the button comes up over the menu, then
    // the menu is left with Escape.
    bool released = false;
    QTimer::singleShot(0, menu, [&] {
      QWidget* open = QApplication::activePopupWidget();
      if (open == nullptr) return;
      QTest::mouseRelease(open, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
      released = true;
      QTest::keyClick(open, Qt::Key_Escape);
    });
    QTest::mousePress(form.Pic0, Qt::RightButton, Qt::NoModifier,
                      QPoint(static_cast<int>(x / 15.0), static_cast<int>(y / 15.0)));
    ASSERT_TRUE(released) << "click " << click << ": the menu was up";
    EXPECT_FALSE(menu->isVisible()) << "click " << click;
    EXPECT_EQ(shown, click + 1) << "click " << click;
    EXPECT_EQ(form.NoteValueStep, 4 << click) << "click " << click;
    EXPECT_EQ(ToolHistory.Key, steps[click]) << "click " << click;
    EXPECT_EQ(Settings.Int(si::MouseButtonHeld), 0) << "click " << click << ": the press has ended";
  }
  QObject::disconnect(counting);
}

// Key release always goes through the staff map: "5" chooses the
// sixteenth, also while the first voice is numbered.
TEST_F(StaffWindowTest, KeyReleaseUsesTheStaffMapWhateverTheFirstVoice) {
  const std::uint8_t notation = VoiceNotation[0];
  VoiceNotation[0] = 1;
  ASSERT_EQ(IsStaffLine(0), 0);
  CurrentTool = 0;
  MainWindowKeyUp(Qt::Key_5, 0);
  EXPECT_EQ(CurrentTool, 5);
  EXPECT_EQ(CurrentValueCode, 48);
  VoiceNotation[0] = notation;
}

// The help's rest key, grave, writes a staff rest of the value armed on the
// staff, as the rest kind's button does: the rest button goes down and the
// value buttons show rests. On a numbered row it stays the numbered rest.
TEST_F(StaffWindowTest, TheGraveKeyWritesAStaffRestOfTheArmedValue) {
  MainWindow& form = MainForm();
  struct Case {
    Qt::Key value;
    int valueCode;
  };
  int column = FirstNoteColumn;
  for (const Case& k : {Case{Qt::Key_3, 12}, Case{Qt::Key_4, 24}, Case{Qt::Key_2, 6}}) {
    SCOPED_TRACE(k.valueCode);
    test::TypeKey(k.value);
    test::TypeKey(Qt::Key_QuoteLeft);
    EXPECT_EQ(CurrentTool, 5) << "the staff-note tool";
    EXPECT_EQ(CurrentNoteKind, kNoteKindRest);
    EXPECT_TRUE(form.NoteKindButtons[kNoteKindRest]->isChecked());
    EXPECT_FALSE(form.NoteKindButtons[1]->isChecked());
    while (ScoreGrid.Get(column, kSlotBarLine, 0).SymbolCode != 0) ++column;
    test::ClickAt(ColumnToX(column, 0) + 15, SlotToY(19, 0));
    const ScoreCell& rest = ScoreGrid.Get(column, 23, 0);
    EXPECT_EQ(rest.SymbolCode, kCodeStaffNote) << "a staff rest on the middle line, not a numbered 0";
    EXPECT_EQ(rest.NoteKind(), kNoteKindRest);
    EXPECT_EQ(rest.ValueCode, k.valueCode);
    for (int slot = 0; slot < kSlotBarLine; ++slot)
      EXPECT_NE(ScoreGrid.Get(column, slot, 0).SymbolCode, kCodeNumberedNote) << slot;
    column += 2;
  }

  const std::uint8_t notation = VoiceNotation[0];
  VoiceNotation[0] = 1;
  ASSERT_EQ(IsStaffLine(0), 0);
  test::TypeKey(Qt::Key_QuoteLeft);
  EXPECT_EQ(CurrentTool, 1) << "the numbered rest on a numbered row";
  EXPECT_EQ(CurrentDegree, 128);
  VoiceNotation[0] = notation;
}

// "连线风格" in the options menu, after the tie processing: its two items
// follow the option at load and set it when chosen.
TEST_F(StaffWindowTest, TieStyleItemsShowAndSetTheOption) {
  MainWindow& form = MainForm();
  QAction* natural = form.Menu("ZRLX");
  QAction* horizontal = form.Menu("SPLX");
  ASSERT_NE(natural, nullptr);
  ASSERT_NE(horizontal, nullptr);
  EXPECT_EQ(natural->text(), QStringLiteral("自然连线"));
  EXPECT_EQ(Settings.Int(si::TieStyle), 1) << "horizontal ties are the default";
  EXPECT_TRUE(horizontal->isChecked());
  EXPECT_FALSE(natural->isChecked());
  natural->trigger();
  EXPECT_EQ(Settings.Int(si::TieStyle), 0);
  EXPECT_TRUE(natural->isChecked());
  EXPECT_FALSE(horizontal->isChecked());
  Settings[si::TieStyle] = 1;
  form.Initform();
  EXPECT_TRUE(horizontal->isChecked());
  EXPECT_FALSE(natural->isChecked());
}

TEST_F(StaffWindowTest, PreviewPictureTakesThePapersOwnSize) {
  struct Case {
    int paperKind;
    std::int32_t width, height;
  };
  for (const Case& c : {Case{0, 11910, 16845}, Case{1, 11060, 15313}}) {
    Settings[si::PaperKind] = c.paperKind;
    const std::optional<PageSize> page = PreviewPageSize();
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->width, c.width);
    EXPECT_EQ(page->height, c.height);
  }
  Settings[si::PaperKind] = 2;
  EXPECT_FALSE(PreviewPageSize().has_value());
  Settings[si::PaperKind] = 0;
}

// The play key plays the clicked notes on simulated time; the first row's
// cursor line grows note by note and is gone when the piece ends.
TEST_F(StaffWindowTest, PlayKeyPlaysTheStaffWithTheCursorLineOnTheWindow) {
  using test::SimulatedTime;
  for (int i = 0; i < 4; ++i) test::ClickAt(ColumnToX(FirstNoteColumn + 2 * i, 0) + 15, SlotToY(23 - i, 0));
  ASSERT_EQ(StaffNotes().size(), 4u);
  Settings[si::FollowPlayback] = 0;
  Settings[si::PageSwitch] = 0;
  PlaySpeed = 4;
  test::SimulatedSink sink;
  SetMidiOutTestSink(&sink);
  OpenMidiOut();
  SimulatedTime::Now = 1000;
  SimulatedTime::Actions.clear();
  SetPlayTimeSource(&SimulatedTime::Read);
  SetPlayYield(&SimulatedTime::Yield);
  SetPlayWait(&SimulatedTime::Wait);
  ResetPlayClock();
  std::vector<int> ends;
  bool lineShown = false;
  for (std::uint32_t ms = 10; ms < 20000; ms += 10)
    SimulatedTime::Actions.emplace_back(1000 + ms, [&] {
      const QWidget& line = CursorLineWidget(MainForm(), 0);
      lineShown = lineShown || !line.isHidden();
      const int right = line.x() + line.width();
      if (!line.isHidden() && (ends.empty() || ends.back() != right)) ends.push_back(right);
    });
  QAction* play = MainForm().ToolButton("a3");
  ASSERT_NE(play, nullptr);
  play->trigger();

  EXPECT_EQ(sink.NoteOns().size(), 4u);
  EXPECT_TRUE(lineShown);
  EXPECT_GE(ends.size(), 4u);
  EXPECT_TRUE(std::is_sorted(ends.begin(), ends.end()));
  EXPECT_TRUE(CursorLineWidget(MainForm(), 0).isHidden()) << "the lines go when the piece ends";
  EXPECT_FALSE(PlaySessionOpen());
  CloseMidiOut();
  SetMidiOutTestSink(&test::ProgramMidiSink());
  SetPlayTimeSource(nullptr);
  SetPlayYield(nullptr);
  SetPlayWait(nullptr);
  SimulatedTime::Actions.clear();
}

// The lyric boxes stand where the staff sets lyrics: at the row's lyric
// slot, the first character a digit's width left of the first note column
// in the nine-point text face, one character a column. Keys typed there
// are the box's, not commands of the window.
TEST_F(StaffWindowTest, LyricBoxesStandWhereTheStaffSetsLyrics) {
  MainWindow& form = MainForm();
  test::TypeKey(Qt::Key_3);
  ASSERT_EQ(CurrentValueCode, 12);
  form.ToolButton(QStringLiteral("a59"))->trigger();
  ASSERT_EQ(Settings.Int(si::LyricEntry), 1);
  QFont face(QString::fromStdString(TextFontFace));
  face.setPixelSize(static_cast<int>(9 * FontScale * 20 / 15 + 0.5));
  const double digit = QFontMetricsF(face).horizontalAdvance(QLatin1Char('1'));
  const int first = Settings.Int(si::FirstShownRow);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const int row = first + i;
    const LyricBox* box = form.Text1[static_cast<std::size_t>(i)];
    ASSERT_TRUE(box->isVisible());
    EXPECT_NEAR(box->x(), form.Pic0->x() + ColumnToX(FirstNoteColumn, row) / 15 - digit, 1.0);
    EXPECT_NEAR(box->y(), form.Pic0->y() + SlotToY(LyricSlot, row) / 15, 1.0);
    const double column = (ColumnToX(FirstNoteColumn + 1, row) - ColumnToX(FirstNoteColumn, row)) / 15;
    EXPECT_NEAR(QFontMetricsF(box->font()).horizontalAdvance(QString::fromUtf8("啦")), column, 1.0);
  }
  QTest::keyClicks(form.Text1[0], QStringLiteral("4"));
  EXPECT_EQ(CurrentValueCode, 12) << "a digit typed into a lyric box arms no note value";
  EXPECT_EQ(form.Text1[0]->text(), QStringLiteral("4"));
  form.Text1[0]->setText(QString());
  form.ToolButton(QStringLiteral("a59"))->trigger();
  EXPECT_EQ(Settings.Int(si::LyricEntry), 0);
}

// A lyric box stands where the page sets the row's first verse: below a
// stem that runs down under the lyric line, which it would hide.
TEST_F(StaffWindowTest, LyricBoxesHideNoStem) {
  MainWindow& form = MainForm();
  const int column = FirstNoteColumn + 1;
  test::ClickAt(ColumnToX(column, 0) + 15, SlotToY(22, 0));
  ASSERT_EQ(ScoreGrid.Get(column, 22, 0).SymbolCode, kCodeStaffNote);
  ASSERT_EQ(ScoreGrid.Get(column, 22, 0).StemFlag, 1) << "a note above the middle line has its stem down";
  ASSERT_GT(SlotToY(22 + 7, 0), SlotToY(LyricSlot, 0)) << "the stem runs under the lyric line";
  form.ToolButton(QStringLiteral("a59"))->trigger();
  ASSERT_EQ(Settings.Int(si::LyricEntry), 1);
  EXPECT_GT(form.Text1[0]->y(), form.Pic0->y() + SlotToY(22 + 7, 0) / 15);
  EXPECT_EQ(form.Text1[1]->y(), form.Pic0->y() + static_cast<int>(std::lround(SlotToY(LyricSlot, 1) / 15)))
      << "the row without notes keeps its box on the lyric line";
  form.ToolButton(QStringLiteral("a59"))->trigger();
  EXPECT_EQ(Settings.Int(si::LyricEntry), 0);
}

// After the page is scrolled each lyric box shades the notes of the row it
// now stands under, not those of the row it stood under before.
TEST_F(StaffWindowTest, LyricBoxesShadeTheNotesOfTheirRowsAfterTheyScroll) {
  MainWindow& form = MainForm();
  test::ExpectLyricBoxesShadeTheirOwnRows(
      form,
      [](int column, int row) {
        ScoreCell& note = ScoreGrid.At(column, 23, row);
        note.SymbolCode = kCodeStaffNote;
        note.NoteKind() = 1;
        note.ValueCode = 12;
        ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode += 1;
      },
      [&form] { form.ToolButton(QStringLiteral("a59"))->trigger(); });
}

// While lyrics are typed under the treble staff of a hymn, its lyric box
// stands clear of the bass staff's tenor (stems up from C4, an octave
// long), the room the box takes pushing that staff down.
TEST_F(StaffWindowTest, ALyricBoxCoversNoNoteOfTheStaffBelow) {
  MainWindow& form = MainForm();
  test::BuildHymn();
  for (int row : {0, 2}) LyricsOfRow(row).clear();
  RedrawPage(0);
  form.ToolButton(QStringLiteral("a59"))->trigger();
  ASSERT_EQ(Settings.Int(si::LyricEntry), 1);
  const int first = Settings.Int(si::FirstShownRow);
  ASSERT_EQ(first, 0);
  constexpr int kTenorHighestSlot = 17, kStemSlots = 7;
  for (int i : {0, 2}) {
    SCOPED_TRACE(i);
    const LyricBox* box = form.Text1[static_cast<std::size_t>(i)];
    ASSERT_TRUE(box->isVisible());
    const double tenorTop = form.Pic0->y() + SlotToY(kTenorHighestSlot - kStemSlots, first + i + 1) / 15.0;
    EXPECT_LT(box->geometry().bottom(), tenorTop);
  }
  form.ToolButton(QStringLiteral("a59"))->trigger();
  EXPECT_EQ(Settings.Int(si::LyricEntry), 0);
}

// Lyric entry shows a box under each row of the score the page shows, and
// none below the last staff: of a short score, of the page. The row
// settings show their buttons beside the same rows.
TEST_F(StaffWindowTest, NoLyricBoxOrRowButtonFloatsBelowTheLastStaff) {
  MainWindow& form = MainForm();
  const float lastRow = Settings[si::LastRow];
  const std::int32_t screenRows = ScreenRowCount;
  Settings[si::FirstShownRow] = 0;
  for (auto [rows, shownRows] : {std::pair{3, 4}, std::pair{12, 4}, std::pair{12, 6}}) {
    Settings[si::LastRow] = static_cast<float>(rows - 1);
    ScreenRowCount = shownRows;
    RebuildVisibleRowMap();
    struct Mode {
      const char* key;
      int setting;
      const char* widget;
      std::function<QWidget*(int)> at;
      int count;
    };
    const Mode modes[] = {
        {"a59", si::LyricEntry, "box", [&](int i) -> QWidget* { return form.Text1[static_cast<std::size_t>(i)]; }, 7},
        {"a58", si::LineSettingsMode, "button",
         [&](int i) -> QWidget* { return form.Command1[static_cast<std::size_t>(i)]; }, 6},
    };
    for (const Mode& mode : modes) {
      form.ToolButton(QString::fromLatin1(mode.key))->trigger();
      ASSERT_EQ(Settings.Int(mode.setting), 1);
      for (int i = 0; i < mode.count; ++i)
        EXPECT_EQ(mode.at(i)->isVisible(), i < std::min(rows, shownRows))
            << rows << " rows, " << shownRows << " on the page: " << mode.widget << " " << i;
      form.ToolButton(QString::fromLatin1(mode.key))->trigger();
      ASSERT_EQ(Settings.Int(mode.setting), 0);
    }
  }
  ScreenRowCount = screenRows;
  Settings[si::LastRow] = lastRow;
  RebuildVisibleRowMap();
}

// The about box (also the start-up splash) names Lorstaff's edition, never
// the numbered one.
TEST_F(StaffWindowTest, AboutBoxNamesTheStaffEdition) {
  AboutWindow window;
  EXPECT_EQ(window.Label6->text().toStdString(), "Lorvane");
  EXPECT_EQ(window.Label7->text().toStdString(), "2005五线谱专业版");
  for (const QLabel* label : window.findChildren<QLabel*>())
    EXPECT_FALSE(label->text().contains(QString::fromUtf8("简谱"))) << label->objectName().toStdString();
}

// The title-bar marquee thanks the user in the staff edition's name, as the
// about box names it; no tip names the numbered edition.
TEST_F(StaffWindowTest, TheTitleMarqueeNamesTheStaffEdition) {
  for (const std::string& tip : TipTexts) EXPECT_EQ(tip.find("简谱版"), std::string::npos) << tip;
  MainWindow& form = MainForm();
  const QString thanks = QString::fromUtf8("感谢您使用Lorvane五线谱版。");
  Settings[si::TipIndex] = 32;
  Settings[si::TipLength] = static_cast<float>(thanks.size());
  Settings[si::MarqueeWindow] = 0;
  Settings[si::MarqueeWindow + 1] = 0;
  std::uint32_t now = 1000;
  for (int step = 0; step <= thanks.size(); ++step) form.StepTitleMarquee(now += 1000);
  EXPECT_TRUE(form.windowTitle().endsWith(thanks)) << form.windowTitle().toStdString();
  form.ClearTitleMarquee();
}

}  // namespace
}  // namespace lor
