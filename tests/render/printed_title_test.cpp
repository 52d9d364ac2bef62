// The composer's and lyricist's lines over the first system as the print
// job sets them, with a fermata over a high note (or a chord of digits)
// under the composer's line, in both programs. Printed after the page was
// previewed, as a user prints, or after every page was printed, the lines
// keep their blank over the fermata as the screen and the preview show it:
// a job sets them as its own page lays out, however the job before it
// left its last page.
#include <QImage>
#include <algorithm>
#include <string>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "platform/qt/QtSurface.h"
#include "render/Coordinates.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "tests/render/AddedInk.h"
#include "tests/render/FirstPageDrawings.h"
#include "tests/render/MarkInk.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"
#include "tests/render/TitledPiece.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using test::AddedInk;
using test::DarkInk;
using test::PixelBox;

constexpr std::uint8_t kQuarter = 12;

int FermataColumn() { return ColumnCount - 6; }

// Two pages of music, the fermata over the first system's notes under the
// composer's and lyricist's lines, which `texts` shows.
void BuildScore(bool digits, bool fermata, bool texts = true) {
  test::NewTitledPiece(digits);
  for (const int option : {1184, 1186, 1188, 1189}) Settings[option] = 0;
  Settings[1187] = texts ? 0 : 1;
  Settings[si::HideControlMarks] = 1;
  test::PutNotesUnderTheComposer(digits);
  if (fermata) {
    ScoreGrid.At(FermataColumn(), digits ? 11 : 8, 0).SymbolCode = kCodeFermata;
    test::CountPlaced(FermataColumn(), 0);
  }
  for (int row = 0; row < 12; ++row) {
    test::PutBar(ColumnCount - 2, row);
    if (row == 0) continue;
    if (digits)
      test::PutNote(FirstNoteColumn + 2, row, {1, kQuarter});
    else
      test::PutStaffChord(FirstNoteColumn + 2, row, {{23, kQuarter}});
  }
  Settings[si::LastRow] = 11;
  Settings[si::RowsPerPage] = 8;
  Settings[si::PreviewPage] = 0;
  // The program draws from its first zoom on.
  test::PageSession().SetZoom(100, 8);
}

// Runs the print job of the printer (the first page, or every page) or of
// the preview on the target.
void RunJob(bool printer, Surface& target, bool everyPage = false) {
  PrintHooks = PrintJobHooks{};
  PrintHooks.ChoosePages = [everyPage](std::int32_t, PageChoice& pages) {
    if (!everyPage) pages = {{1, 1}};
    return true;
  };
  PrintHooks.ChosenPaper = [] { return PageSize{11906, 16838}; };
  PrintHooks.EndDoc = [] { return true; };
  PrintTarget = &target;
  PrintKind = printer ? 1 : 4;
  EXPECT_EQ(PrintScore(), PrintOutcome::Printed);
  PrintTarget = nullptr;
  PrintKind = 0;
  PrintHooks = PrintJobHooks{};
}

// The first page printed on an A4 sheet after a preview of it, or after
// the whole score was printed.
QImage PrintedAfter(bool preview, bool digits, bool fermata, bool texts) {
  BuildScore(digits, fermata, texts);
  QtSurface before(794, 1123), sheet(794, 1123);
  RunJob(!preview, before, true);
  RunJob(true, sheet);
  return sheet.RetainedImage().copy();
}

TEST(PrintedTitle, TheComposersLineKeepsItsBlankOverAFermataPrintedAfterAnotherJob) {
  test::PageSession();
  for (const bool preview : {true, false}) {
    for (const bool digits : {false, true}) {
      SCOPED_TRACE(std::string(preview ? "after the preview" : "after the whole score was printed") +
                   (digits ? ", over digits" : ", over a staff"));
      const QImage with = PrintedAfter(preview, digits, true, true);
      const QImage alone = PrintedAfter(preview, digits, true, false);
      const QImage without = PrintedAfter(preview, digits, false, false);
      ASSERT_EQ(with.size(), without.size());
      // Over the first row round the fermata's column: the fermata is the ink
      // it adds, the page's texts left out (they rise over it).
      const auto px = [](double twips) { return static_cast<int>(twips / 15); };
      const double column = ColumnToX(FirstNoteColumn + 1, 0) - ColumnToX(FirstNoteColumn, 0);
      const int x = px(ColumnToX(FermataColumn(), 0));
      const AddedInk fermata(alone, without, PixelBox{x - px(2 * column), 0, x + px(2 * column), with.height() - 1});
      ASSERT_FALSE(fermata.Empty()) << "the fermata is printed";
      // Under the lyricist's and composer's lines, with their blank.
      const int blank = px(60);
      const PixelBox& box = fermata.Box();
      EXPECT_EQ(fermata.ForeignIn(with, PixelBox{box.left - blank, box.top - blank, box.right + blank, box.top - 1}), 0)
          << "ink within the blank over the fermata (" << box.left << "," << box.top << ")-(" << box.right << ","
          << box.bottom << ")";
    }
  }
}

}  // namespace
}  // namespace lor
