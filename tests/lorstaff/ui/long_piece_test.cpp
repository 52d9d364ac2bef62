// A long piece imported in Lorstaff's window: scrolling to its later pages,
// where the score has grown rows since its row heights were set, shows
// every staff of the page below the one before.
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "dialogs/midiimport/MidiImportOptionsWindow.h"
#include "mainwin/MainWindow.h"
#include "mainwin/commands/ScoreCommands.h"
#include "platform/Dialogs.h"
#include "render/Coordinates.h"
#include "tests/WhenModal.h"
#include "tests/lorstaff/ui/StaffProgramTest.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

class LongPiece : public test::StaffProgramTest {};

// The rows of the picture dark along most of [left, right): the staff
// lines, a line two pixels thick counted once.
int StaffLines(const QImage& picture, int left, int right) {
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  int lines = 0;
  bool previous = false;
  for (int y = 0; y < grey.height(); ++y) {
    int dark = 0;
    for (int x = left; x < right && x < grey.width(); ++x) dark += grey.constScanLine(y)[x] < 128;
    const bool line = dark > (right - left) * 9 / 10;
    if (line && !previous) ++lines;
    previous = line;
  }
  return lines;
}

TEST_F(LongPiece, ItsLaterPagesShowEveryStaffBelowTheOneBefore) {
  MainWindow& form = MainForm();
  dialogs::QueueFileAnswer((std::filesystem::path(LOR_SOURCE_DIR) / "tests/midi/fixtures/pieces/fugue.mid").string());
  test::WhenModal<MidiImportOptionsWindow> options([](MidiImportOptionsWindow& w) { w.Command1->click(); });
  ASSERT_TRUE(调入MIDI_Click(form));
  for (const int first : {16, 24}) {
    SCOPED_TRACE("first row " + std::to_string(first));
    form.VScroll1->setValue(first);
    const int shown = VisibleRowCount();
    const int left = static_cast<int>(ColumnToX(FirstNoteColumn, first) / 15);
    const int right = static_cast<int>(ColumnToX(ColumnCount - 2, first) / 15);
    const QImage picture = form.Pic0->Surface().RetainedImage();
    // The rows wholly in the window, five lines each.
    EXPECT_GE(StaffLines(picture, left, right), 5 * std::min(shown, 4));
  }
}

}  // namespace
}  // namespace lor
