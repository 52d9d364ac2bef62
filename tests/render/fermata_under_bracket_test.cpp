// A fermata over a high note under a first ending's bracket that runs over
// three rows, on the row the bracket only runs through (neither of its
// marks on that row), as both programs draw it on the screen at 100 % and
// 200 % and on paper, over staff and numbered rows: the fermata stands
// over the bracket's line, a blank round it, as it does on the rows that
// hold the ending's marks.
#include <QImage>
#include <cmath>
#include <string>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "render/Coordinates.h"
#include "render/staff/StaffGlyphs.h"
#include "tests/render/EndingBracketRows.h"
#include "tests/render/FirstPageDrawings.h"
#include "tests/render/MarkInk.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using test::Drawing;
using test::DrawnPage;
using test::kDrawings;

bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 160; }

// The bracket from the first row's "1." over the whole second row to a
// repeat in the third; the fermata by the second row's fifth token.
constexpr int kFermataToken = 4, kFermataRow = 1;

struct FermataCase {
  const char* name;
  bool staff;
  int noteSlot;     // a staff note's slot, high on the staff; numbered rows: the digit's
  int fermataSlot;  // where it is clicked, over the note
};

constexpr FermataCase kCases[] = {
    {"on a staff, over an F5", true, 19, 16},
    {"on a staff, over a D5", true, 21, 17},
    {"on a numbered row, over a digit", false, 23, 17},
};

TEST(FermataUnderBracket, OnARowTheBracketRunsThroughTheFermataStandsClearOfItsLine) {
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.name);
    int n = 0;
    for (const FermataCase& f : kCases) {
      SCOPED_TRACE(f.name);
      RenderSession& session = test::PageSession();
      const test::BracketRowsCase rows{"", 3, test::ClosingBar::Repeat, false, test::EndMarkAt::ClosingBar, f.staff, 4};
      test::BuildBracketRows(rows);
      const int column = test::TokenColumn(kFermataToken);
      if (f.staff) {
        test::PutStaffChord(column, kFermataRow, {{f.noteSlot, 12}});
      }
      ScoreGrid.At(column, f.fermataSlot, kFermataRow).SymbolCode = kCodeFermata;
      test::CountPlaced(column, kFermataRow);
      const DrawnPage page = test::DrawPageOf(session, d, 4, 0, "fermata_under_bracket_" + std::to_string(++n));
      ASSERT_FALSE(page.picture.isNull());
      const test::InkPieces pieces(page.picture, Dark);
      const InkBox glyph = StaffGlyphInk(staff_glyph::kFermata);
      const auto fermata = test::FermataNear(pieces, page.Px(ColumnToX(column, kFermataRow)),
                                             page.Px(SlotToY(f.fermataSlot, kFermataRow)),
                                             page.Px(glyph.right - glyph.left), page.Px(10 * SlotHeight));
      if (!fermata) {
        ADD_FAILURE() << "no arc and dot with nothing touching them";
        continue;
      }
      EXPECT_TRUE(fermata->DotUnderArc(pieces)) << "upright over its note";
      const int blank = static_cast<int>(std::lround(page.Px(45)));
      EXPECT_EQ(pieces.ForeignInk(fermata->box.Grown(blank), {fermata->arc, fermata->dot}), 0)
          << "other ink within the blank round the fermata";
    }
  }
}

}  // namespace
}  // namespace lor
