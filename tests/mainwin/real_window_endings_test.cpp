// Lornum in a real window: a tune with a repeat and a first and a second
// ending, written as the help tells it: the repeat's end on the bar line,
// each ending with the 跳房子 tool, its pass chosen in 设置跳转 (the second
// asked for by the window when the score is clicked first) and its bracket
// clicked from its first note to its end. The export plays the first
// ending on the first pass only and the second on the second. Screenshots
// of each stage go to the screenshot folder.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "dialogs/keytext/JumpRouteWindow.h"
#include "mainwin/MainWindow.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "tests/WhenModal.h"
#include "tests/mainwin/NumberedProgramTest.h"
#include "tests/mainwin/RealWindow.h"
#include "tests/midi/SmfReader.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

using EndingsRealWindow = test::NumberedProgramTest;

// The note-on keys of the exported file's first voice track.
std::vector<int> ExportedKeys(const fs::path& path) {
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(path, bytes));
  const test::ReadFile file = test::SmfParser(bytes).Parse();
  std::vector<int> keys;
  if (file.Tracks.size() < 2) return keys;
  for (const test::ReadEvent& e : file.Tracks[1])
    if (e.Kind() == 0x90 && e.Bytes.size() == 3 && e.Bytes[2] > 0) keys.push_back(e.Bytes[1]);
  return keys;
}

TEST_F(EndingsRealWindow, AFirstAndASecondEndingPlayOnTheirPasses) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  MainWindow& form = MainForm();

  // |: 1 2 3 4 | 5 6 7 6 :| 5 4 3 2 | 1, quarters by keys and clicks.
  const int bars[][4] = {{1, 2, 3, 4}, {5, 6, 7, 6}, {5, 4, 3, 2}, {1, 0, 0, 0}};
  for (int bar = 0; bar < 4; ++bar)
    for (int i = 0; i < 4 && bars[bar][i] != 0; ++i) {
      test::TypeKey(static_cast<Qt::Key>(Qt::Key_0 + bars[bar][i]));
      test::ClickCell(test::BarStart(bar) + i, 23);
    }
  const std::vector<int> barLines = test::BarLineColumns(0);
  ASSERT_GE(barLines.size(), 3u);
  test::ClickToolButton("a62");
  test::ClickCell(barLines[1], 23);
  ASSERT_EQ(ScoreGrid.Get(barLines[1], kSlotBarLine, 0).SymbolCode, kCodeRepeatEnd);

  // The first ending: its pass chosen in the window the tool shows, which
  // says what its rows and digits are; then its first note and the repeat's
  // bar line.
  test::ClickToolButton("a74");
  JumpRouteWindow* route = Open设置跳转();
  ASSERT_NE(route, nullptr);
  EXPECT_TRUE(test::SeenAtItsPlace(route->Label2)) << "the window says what it asks";
  test::Screenshot(test::kNumberedScreenshotPrefix, "endings-1-route-window");
  route->Command1[1]->click();
  route->Command2->click();
  const int first = test::BarStart(1);
  test::ClickCell(first, 23);
  test::ClickCell(barLines[1], 23);

  // The second: the score clicked before a pass is chosen asks for it, and
  // that click writes nothing; the next two place the ending.
  test::ClickToolButton("a74");
  Open设置跳转()->close();
  const int second = test::BarStart(2);
  {
    test::WhenModal<JumpRouteWindow> ask([](JumpRouteWindow& window) {
      QApplication::processEvents();
      window.Command1[2]->click();
      window.Command2->click();
    });
    test::ClickCell(second, 23);
    ASSERT_TRUE(ask.acted()) << "the pass was asked for";
  }
  EXPECT_EQ(ScoreGrid.Get(second, kSlotJumpMark, 0).SymbolCode, 0) << "the click that asked wrote nothing";
  test::ClickCell(second, 23);
  test::ClickCell(barLines[2], 23);
  test::Screenshot(test::kNumberedScreenshotPrefix, "endings-2-two-endings");

  const struct {
    int column;
    std::int16_t code;
    const char* route;
  } marks[] = {{first, kCodeJumpMark, "1."},
               {barLines[1], kCodeJumpTarget, "1."},
               {second, kCodeJumpMark, "2."},
               {barLines[2], kCodeJumpTarget, "2."}};
  for (const auto& m : marks) {
    EXPECT_EQ(ScoreGrid.Get(m.column, kSlotJumpMark, 0).SymbolCode, m.code) << m.column;
    EXPECT_EQ(ScoreGrid.Get(m.column, kSlotJumpMark, 0).CellText, m.route) << m.column;
  }
  for (int bar = 0; bar < 4; ++bar)
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(ScoreGrid.Get(test::BarStart(bar) + i, 23, 0).SymbolCode != 0, bars[bar][i] != 0)
          << "bar " << bar << " note " << i << ": no click of the endings wrote a note";

  // The export: the first pass with the first ending, the second with the
  // second.
  const test::TempFolder folder("lornum_endings");
  const fs::path midi = folder / "endings.mid";
  dialogs::QueueFileAnswer(midi.string());
  ASSERT_TRUE(form.DoneMIDI());
  EXPECT_EQ(ExportedKeys(midi),
            (std::vector<int>{60, 62, 64, 65, 67, 69, 71, 69, 60, 62, 64, 65, 67, 65, 64, 62, 60}));
}

}  // namespace
}  // namespace lor
