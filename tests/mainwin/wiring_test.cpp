// The running main window reaches the engine's subsystems: the play keys
// play through the player with the cursor lines and page turns on the
// window, the preview and the one print procedure, the key and palette
// hooks, and the window parts installed when it shows.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include "core/MidiPorts.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "dialogs/layout/LayoutWindow.h"
#include "edit/EditorUi.h"
#include "edit/InputLock.h"
#include "edit/PaletteTables.h"
#include "edit/ToolbarButtons.h"
#include "mainwin/LyricBox.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MainWindowHooks.h"
#include "mainwin/MainWindowLayout.h"
#include "mainwin/PlayerWindowHooks.h"
#include "mainwin/ToolRows.h"
#include "mainwin/preview/PrintCommands.h"
#include "mainwin/preview/PrintPreviewWindow.h"
#include "mainwin/preview/PrinterDialog.h"
#include "texts/MessageTexts.h"
#include "marks/ArcEditorModel.h"
#include "marks/KeyPlacement.h"
#include "platform/Dialogs.h"
#include "playback/PlayCommands.h"
#include "render/Coordinates.h"
#include "render/PageOptions.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "render/Relayout.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/playback/PlaybackFixture.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;
using test::SimulatedTime;

// Drives the real main window and checks that its commands reach the player, the printing code and
// the dialogs. The Wiring fixture replaces the MIDI output with a recording sink and real time
// with SimulatedTime, so a play runs inside Press("a3"), which returns when the piece has ended or
// been paused. Whatever is to be seen or done during the play must therefore be queued with At
// beforehand. WiringPrint adds a temporary home folder and drops the page question. The window is
// shared by the tests, so SetUp and TearDown put the global state back.
MainWindow& Window() { return MainForm(); }

// Triggers the toolbar action itself, so the window's own connection is tested too. The assertion
// leaves just this helper; the calling test goes on after a missing key.
void Press(const char* key) {
  QAction* button = Window().ToolButton(QString::fromUtf8(key));
  ASSERT_NE(button, nullptr) << key;
  button->trigger();
}

// What the window shows of one cursor line at a moment of the play.
struct LineSeen {
  bool visible = false;
  int left = 0, right = 0, top = 0;
};

// isHidden reads the widget's own flag, so the answer doesn't depend on the main window being
// shown. The right end is x plus width: a line at 10 that is 5 wide ends at 15.
LineSeen SeeLine(int line) {
  const QWidget& w = CursorLineWidget(Window(), line);
  return {!w.isHidden(), w.x(), w.x() + w.width(), w.y()};
}

class Wiring : public ::testing::Test {
 protected:
  // Shown wide enough for the page to stand right of the rows' start.
  static void SetUpTestSuite() {
    test::StartMainWindow();
    ConnectMainWindow(Window());
    Window().resize(1600, 1000);
    Window().show();
  }
  void SetUp() override {
    test::FreshScore();
    // Leaves room for row 10, where the page-turning test puts its second note.
    Settings[si::LastRow] = 11;
    Settings[si::FollowPlayback] = 0;
    Settings[si::PageSwitch] = 0;
    Window().Text3->setText("1");
    Window().VScroll1->setValue(0);
    PlaySpeed = 4;
    ResetToolbarButtons();
    // The sink goes in before the port is opened, and TearDown closes the port before taking it
    // out, because sink_ lives no longer than this test.
    SetMidiOutTestSink(&sink_);
    OpenMidiOut();
    // The clock starts at 1000, the same base that At adds to its times.
    SimulatedTime::Now = 1000;
    SimulatedTime::Step = 1;
    SimulatedTime::Actions.clear();
    SetPlayTimeSource(&SimulatedTime::Read);
    SetPlayYield(&SimulatedTime::Yield);
    SetPlayWait(&SimulatedTime::Wait);
    ResetPlayClock();
    // A play that never ends is stopped, so that the test fails instead.
    At(600000, [] { Press("a3"); });
  }
  void TearDown() override {
    // A test may end while paused. The session is stopped first, while the port and the simulated
    // clock it was started with are still in place.
    if (PlaySessionOpen()) Press("a3");
    CloseMidiOut();
    SetMidiOutTestSink(nullptr);
    SetPlayTimeSource(nullptr);
    SetPlayYield(nullptr);
    SetPlayWait(nullptr);
    // Queued actions hold references to locals of the finished test, so none may survive into the
    // next one.
    SimulatedTime::Actions.clear();
    dialogs::ClearQueue();
  }
  // Times count from the start of the simulated clock: At(150, ...) is due at 1150.
  static void At(std::uint32_t ms, std::function<void()> action) {
    SimulatedTime::Actions.emplace_back(1000 + ms, std::move(action));
  }

  test::SimulatedSink sink_;
};

TEST_F(Wiring, PlayKeyPlaysTheScoreWithTheCursorAndPutsTheWindowBack) {
  for (int i = 0; i < 4; ++i) test::PutNote(FirstNoteColumn + i, 0, i + 1, 12);
  std::vector<LineSeen> seen;
  // The starting values are the opposite of what is expected below, so the test also fails if the
  // action at 150 never runs.
  bool timerWhilePlaying = true;
  QString statusWhilePlaying, stopTip;
  bool pauseEnabled = false;
  // Samples the line every 10 ms over far more time than four notes should take. Samples still
  // queued after the piece must not have run, since the line is expected visible in each one
  // taken.
  for (std::uint32_t ms = 10; ms < 20000; ms += 10) At(ms, [&seen] { seen.push_back(SeeLine(0)); });
  At(150, [&] {
    timerWhilePlaying = Window().Timer1->isActive();
    statusWhilePlaying = Window().StatusPanels[0]->text();
    stopTip = Window().ToolButton("a3")->toolTip();
    pauseEnabled = Window().ToolButton("a5")->isEnabled();
  });
  // Started by hand, so that the checks can tell a timer stopped for the play from one that never
  // ran.
  Window().Timer1->start();
  Press("a3");

  EXPECT_EQ(sink_.NoteOns().size(), 4u);
  EXPECT_FALSE(timerWhilePlaying) << "the window's timer rests while the player runs";
  EXPECT_EQ(statusWhilePlaying, QStringLiteral("系统信息：正在演奏"));
  EXPECT_EQ(stopTip, QStringLiteral("停止演奏"));
  EXPECT_TRUE(pauseEnabled);
  // The line grows note by note along its row.
  ASSERT_FALSE(seen.empty());
  std::vector<int> ends;
  for (const LineSeen& line : seen) {
    EXPECT_TRUE(line.visible);
    EXPECT_EQ(line.top, seen[0].top);
    // Keeps a right end only when it changes: 100, 100, 140 becomes 100, 140. Sorted then means
    // that the line never shrinks, and four entries mean one position or more per note.
    if (ends.empty() || line.right != ends.back()) ends.push_back(line.right);
  }
  EXPECT_TRUE(std::is_sorted(ends.begin(), ends.end()));
  EXPECT_GE(ends.size(), 4u);
  // The piece has ended: lines gone, timer and play key back.
  EXPECT_FALSE(SeeLine(0).visible);
  EXPECT_TRUE(Window().Timer1->isActive());
  EXPECT_EQ(Window().ToolButton("a3")->toolTip(), QStringLiteral("演奏乐曲"));
  EXPECT_FALSE(Window().ToolButton("a5")->isEnabled());
  EXPECT_FALSE(InputLockOn()) << "editing is possible again";
  // The buttons show their pictures again, not words.
  for (const char* key : {"a3", "a5"})
    EXPECT_EQ(Window().ToolButton(key)->icon().pixmap(22, 22).toImage(),
              ToolRowIcon(QString::fromUtf8(key)).pixmap(22, 22).toImage())
        << key;
  // The line starts where the row's notes start, not at the window's edge.
  const double firstNote = ColumnToX(FirstNoteColumn, 0) / 15.0;
  EXPECT_GE(seen[0].left, firstNote - 3);
  EXPECT_LE(seen[0].left, firstNote + 3);
}

TEST_F(Wiring, CursorTurnsThePageThroughTheScrollBar) {
  test::PutNote(FirstNoteColumn, 0, 1, 12);
  test::PutNote(FirstNoteColumn, 10, 5, 12);
  std::vector<int> firstRows;
  LineSeen onNewPage;
  At(200, [&] { firstRows.push_back(Window().VScroll1->value()); });
  // Row 10 starts after ten rows of whole-note length and empty rows.
  int lastValue = 0;
  for (std::uint32_t ms = 300; ms < 30000; ms += 50)
    At(ms, [&] {
      // Records the first page turn alone: a top of 0 means nothing has been noted yet. The bar's
      // value and the line are read in the same action, so they belong to the same moment.
      if (Window().VScroll1->value() != lastValue && onNewPage.top == 0) {
        lastValue = Window().VScroll1->value();
        onNewPage = SeeLine(0);
      }
    });
  Press("a3");

  ASSERT_EQ(firstRows.size(), 1u);
  EXPECT_EQ(firstRows[0], 0);
  EXPECT_EQ(lastValue, 10) << "the page turned to the row being played";
  EXPECT_EQ(Settings.Int(si::FirstShownRow), 10);
  EXPECT_TRUE(onNewPage.visible);
  EXPECT_EQ(sink_.NoteOns().size(), 2u);
}

TEST_F(Wiring, StartBoxChoosesTheFirstRowPlayed) {
  test::PutNote(FirstNoteColumn, 0, 1, 12);
  test::PutNote(FirstNoteColumn, 1, 5, 12);
  Press("a3");
  const std::vector<int> both = sink_.NoteOnKeys();
  ASSERT_EQ(both.size(), 2u);

  // Drops the first play's messages, so the second list holds the keys of the second play alone.
  sink_.messages.clear();
  // The box counts rows from 1, so "2" starts at row index 1 and leaves out the first row's note.
  Window().Text3->setText("2");
  Press("a3");
  EXPECT_EQ(sink_.NoteOnKeys(), std::vector<int>{both[1]});
}

TEST_F(Wiring, PauseShowsItselfAndStopPutsTheWindowBack) {
  // Eight notes running 1 to 7 and then 1 again, long enough for the pause at 1000 to fall inside
  // the piece; the bounds on the notes heard below confirm that it did.
  for (int i = 0; i < 8; ++i) test::PutNote(FirstNoteColumn + i, 0, 1 + i % 7, 12);
  At(1000, [] { Press("a5"); });
  Press("a3");
  // The play call has returned into the pause.
  EXPECT_TRUE(PlaySessionOpen());
  EXPECT_TRUE(Window().Timer1->isActive());
  EXPECT_EQ(Window().ToolButton("a5")->toolTip(), QStringLiteral("继续演奏"));
  EXPECT_TRUE(Window().ToolButton("a6")->isEnabled());
  EXPECT_EQ(Window().StatusPanels[0]->text(), QStringLiteral("系统信息：演奏暂停"));
  const std::size_t heard = sink_.NoteOns().size();
  EXPECT_GT(heard, 0u);
  EXPECT_LT(heard, 8u);

  // While a play is paused, the play key ends it instead of starting a new one.
  Press("a3");
  EXPECT_FALSE(PlaySessionOpen());
  EXPECT_EQ(Window().VScroll1->value(), 0);
  EXPECT_FALSE(SeeLine(0).visible);
  EXPECT_EQ(Window().ToolButton("a3")->toolTip(), QStringLiteral("演奏乐曲"));
  EXPECT_FALSE(Window().ToolButton("a6")->isEnabled());
}

// A page turned by hand puts the shown lines back at the rows' start.
TEST_F(Wiring, ScrollingPutsTheCursorLinesBack) {
  PlayerWindow.ResetCursorLines();
  PlayerWindow.ShowCursorLines();
  const LineSeen start = SeeLine(2);
  ASSERT_TRUE(start.visible);
  // 3000 units at 15 to the pixel are 200 pixels, the shift expected on the next line.
  PlayerWindow.SetCursorLineEnd(2, start.right * 15.0 + 3000);
  EXPECT_EQ(SeeLine(2).right, start.right + 200);
  // SetUp left the bar at 0, so this is a real change; a scroll bar sends no signal when it is
  // given the value it already has.
  Window().VScroll1->setValue(1);
  EXPECT_EQ(SeeLine(2).right, start.right);
  EXPECT_EQ(SeeLine(2).left, start.left);
  PlayerWindow.HideCursorLines();
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(SeeLine(i).visible) << i;
}

// A re-layout (new score, loaded file, print job) puts the lyric boxes
// beside the shown rows and the cursor lines back at their start.
TEST_F(Wiring, RelayoutMovesTheRowWidgets) {
  PlayerWindow.ResetCursorLines();
  const LineSeen start = SeeLine(0);
  // Line and lyric box are both pushed out of place first, so that the checks after Relayout can't
  // pass on positions left from before.
  PlayerWindow.SetCursorLineEnd(0, 9000);
  Window().Text1[0]->move(0, 0);
  Relayout();
  EXPECT_NE(Window().Text1[0]->pos(), QPoint(0, 0));
  EXPECT_EQ(SeeLine(0).right, start.right);
}

class WiringPrint : public Wiring {
 protected:
  void SetUp() override {
    Wiring::SetUp();
    // Set before anything asks for the PDF folder, so that files written by a print go to the
    // temporary folder and not to the user's documents.
    setenv("HOME", home_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
    Settings[si::RelayoutRequest] = 0;
    PrintPageOffset = 0;
    // The page-number window is tested with the other small windows; here
    // a print starts from page 1 without asking.
    savedAskPageOffset_ = PrintHooks.AskPageOffset;
    PrintHooks.AskPageOffset = nullptr;
    Window().show();
  }
  void TearDown() override {
    PrintHooks.AskPageOffset = savedAskPageOffset_;
    // The preview goes while the fixture's temporary folder, which may hold its background
    // picture, still exists.
    UnloadPrintPreview();
    Wiring::TearDown();
  }
  // Declared ahead of home_, which is initialised from it; members are built in order of
  // declaration.
  const test::TempFolder scratch_{"lor_wiring_home"};
  const fs::path home_ = scratch_.path();
  std::function<bool()> savedAskPageOffset_;
};

TEST_F(WiringPrint, PreviewMenuShowsThePreviewInPlaceOfTheWindow) {
  test::PutNote(FirstNoteColumn, 0, 1, 12);
  // Moves off the first row, so that the 0 expected after the return shows a real reset.
  Window().VScroll1->setValue(3);
  if (QAction* menu = Window().Menu("dyyl")) menu->trigger();
  else Window().dyyp_Click();
  ASSERT_NE(PrintPreview(), nullptr);
  EXPECT_TRUE(PrintPreview()->isVisible());
  EXPECT_FALSE(Window().isVisible());
  EXPECT_EQ(PrintTarget, &PrintPreview()->Pic1());

  PrintPreview()->ReturnToScore();
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Window().VScroll1->value(), 0) << "back on the first row";
}

// The layout window stands below the main window: it finds its owner and
// the preview command only through what the main window installed. "刷 新"
// redraws the preview's page without taking the main window's place.
TEST_F(WiringPrint, LayoutWindowRefreshRedrawsThePreviewOfItsOwner) {
  test::PutNote(FirstNoteColumn, 0, 1, 12);
  LayoutCentreWindow& layout = LayoutWindow();
  EXPECT_EQ(layout.parentWidget(), &Window());
  // The button is clicked with no preview open, so the click has to create one and draw on it
  // without showing it.
  layout.findChild<QPushButton*>("Command1")->click();
  ASSERT_NE(PrintPreview(), nullptr);
  EXPECT_EQ(PrintTarget, &PrintPreview()->Pic1());
  EXPECT_FALSE(PrintPreview()->isVisible());
  EXPECT_TRUE(Window().isVisible());
  PrintPreview()->ReturnToScore();
  UnloadLayoutWindow();
}

TEST_F(WiringPrint, PreviewPageLiesOverTheBackgroundPicture) {
  const fs::path picture = home_ / "paper.png";
  QImage red(40, 40, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString(picture.string())));
  // Looks at one pixel near the corner, where the page leaves the background showing, so red there
  // means that the picture was drawn.
  auto redCorner = [] { return PrintPreview()->Pic1().RetainedImage().pixel(5, 5) == qRgb(255, 0, 0); };
  // A reference to the program's own setting. The order of the three cases matters: the unreadable
  // path proves something only after a good picture, and the last case leaves the setting empty
  // for later tests.
  std::string& path = PathVariants[kPathBackgroundPicture];
  path = picture.string();
  Window().dyyp_Click();
  EXPECT_TRUE(redCorner());
  path = (home_ / "missing.png").string();
  Window().dyyp_Click();
  EXPECT_TRUE(redCorner()) << "an unreadable picture keeps the one shown before";
  path.clear();
  Window().dyyp_Click();
  EXPECT_FALSE(redCorner());
}

// The menu, the preview's print button: one procedure, PDFs into the
// documents folder when no printer is installed.
TEST_F(WiringPrint, MenuAndPreviewButtonPrintTheSameWay) {
  test::PutNote(FirstNoteColumn, 0, 1, 12);
  const fs::path folder = PdfFolder();
  // Remembered because printing switches PrintTarget for its duration, and the command has to put
  // back this very surface.
  Surface* const screen = PrintTarget;
  // The answer must be waiting before the trigger, as the printer question is asked within that
  // call.
  dialogs::QueuePrinterAnswer(std::pair{0, 0});
  Window().Menu("精密打印")->trigger();
  EXPECT_TRUE(fs::exists(folder / "打印1.pdf"));
  ASSERT_FALSE(dialogs::Asked().empty());
  EXPECT_EQ(dialogs::Asked().back().text, "已经保留到" + (folder / "打印1.pdf").string());
  EXPECT_EQ(PrintTarget, screen) << "the printer is gone with the command";

  Window().dyyp_Click();
  // Clears the first print's message, so that the one read below comes from the second print. The
  // file number moves on to 2 and the first file stays.
  dialogs::ClearAsked();
  dialogs::QueuePrinterAnswer(std::pair{0, 0});
  PrintPreview()->PrintPages();
  EXPECT_TRUE(fs::exists(folder / "打印2.pdf"));
  EXPECT_EQ(dialogs::Asked().back().text, "已经保留到" + (folder / "打印2.pdf").string());
  EXPECT_EQ(PrintTarget, &PrintPreview()->Pic1()) << "the preview keeps drawing on its picture";
}

TEST_F(WiringPrint, FailingPrintAdvisesAndRestoresTheScreen) {
  const PrintJobHooks saved = PrintHooks;
  // The page question is asked during the print command, so throwing from it makes the command
  // fail partway.
  PrintHooks.AskPageOffset = []() -> bool { throw std::runtime_error("printer gone"); };
  Surface* const screen = PrintTarget;
  // A value no layout is expected to give, so finding the computed margin afterwards proves that
  // the layout ran again.
  ScreenMargin = 12345;
  dialogs::QueueMsgBoxAnswer(vbOK);
  Window().Menu("精密打印")->trigger();
  PrintHooks.AskPageOffset = saved.AskPageOffset;
  EXPECT_EQ(PrintMode, 0);
  EXPECT_EQ(PrintTarget, screen);
  EXPECT_EQ(ScreenMargin, ScreenMarginFor(Window().ScaleWidth())) << "the window was laid out again";
  ASSERT_FALSE(dialogs::Asked().empty());
  EXPECT_EQ(dialogs::Asked().back().text, "请至少要安装一个打印机驱动程序！控制面板-》打印机和传真-》安装打印机");
}

TEST_F(Wiring, StaffKeyToolOpensTheKeyWindowWithItsClef) {
  QString shown;
  // Queued before the call because the dialog blocks until it is closed: the timer fires in the
  // dialog's own event loop, notes the title and closes it. If no dialog opens, the title stays
  // empty and the check fails.
  QTimer::singleShot(0, [&shown] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      shown = modal->windowTitle();
      modal->close();
    }
  });
  KeyDialogClef = 0;
  EditorUi.ShowStaffKeyDialog(10);
  EXPECT_EQ(shown, QStringLiteral("五线谱调号"));
  EXPECT_EQ(KeyDialogClef, 10);
  EditorUi.PresetStaffKeyChoice(0);
  EXPECT_EQ(KeyDialogClef, 0);
}

TEST_F(Wiring, PaletteGroupsShowTheirToolbarsAndTips) {
  for (const PaletteGroupInfo& group : PaletteGroups()) {
    // Runs the engine's key function, not a toolbar button; each palette toolbar must then agree
    // with the engine's own idea of what is visible.
    RunPaletteGroupKey(group.key);
    for (int t = kFirstPaletteToolbar; t <= kLastPaletteToolbar; ++t)
      EXPECT_EQ(!Window().Toolbar1[static_cast<std::size_t>(t)]->isHidden(), PaletteToolbarVisible(t))
          << "group a" << group.key << ", toolbar " << t;
  }
  ShowPaletteGroupTooltips(true);
  for (const PaletteGroupInfo& group : PaletteGroups())
    EXPECT_EQ(Window().ToolButton(QString("a%1").arg(group.key))->toolTip().toStdString(), group.westernTip);
  // Switches the tips back and resets the toolbars, since later tests use the same window.
  ShowPaletteGroupTooltips(false);
  ResetPaletteToolbars();
  for (int t = kFirstPaletteToolbar; t <= kLastPaletteToolbar; ++t)
    EXPECT_EQ(!Window().Toolbar1[static_cast<std::size_t>(t)]->isHidden(), t == 3 || t == 4) << t;
}

TEST(WiringLabels, InstrumentNamesComeFromTheVoiceWindowLists) {
  test::StartMainWindow();
  // Covers both ends of each list and the numbers just outside: programs run from 0 to 127 and
  // drum keys from 35 to 81, and -1, 128 and drum key 34 give an empty name instead of reading
  // past the list.
  const struct {
    int program;
    bool drum;
    const char* name;
  } cases[] = {
      {0, false, "0-大钢琴"},  {127, false, "127-枪声"},
      {35, true, "35-Acoustic Bass Drum  低音合成鼓"},
      {81, true, "81-Open Triangle 空心三角铁"},
      {128, false, ""},        {34, true, ""},
      {-1, false, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(InstrumentName(c.program, c.drum), c.name) << c.program << c.drum;
}

TEST(WiringParts, ShowingTheWindowInstallsTheSlurEditor) {
  test::StartMainWindow();
  ConnectMainWindow(MainForm());
  // Tests just that a function is installed. Calling it would open a modal editor and hold up the
  // test.
  EXPECT_TRUE(static_cast<bool>(ShowArcEditorModal));
}

}  // namespace
}  // namespace lor
