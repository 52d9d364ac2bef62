// Grace groups as both programs draw them, on a numbered row and on a
// staff row, on the screen and on paper: a group is drawn from its own
// cells only (a group whose first place is empty shows nothing, however
// the group drawn before it looked), the digits of a group before the
// first note of a bar stand clear of the bar line, and a digit's sign and
// octave dots are drawn beside it.
#include <QImage>
#include <QRect>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ToolState.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "platform/Rounding.h"
#include "platform/qt/QtSurface.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;

constexpr std::int16_t kBefore = 93, kAfter = 92;
constexpr std::uint8_t kMi = 4, kFa = 8, kSol = 16;
// The first note of the second bar, whose group stands after the bar line,
// and a later note of that bar with a group of its own.
constexpr int kBarLine = 12, kFirstNote = 13, kLaterNote = 17;

RenderSession& Session() {
  static RenderSession session(MusicFontFolder(fs::path(LOR_BINARY_DIR) / "fonts"));
  return session;
}

// A numbered row over a staff row, each with two bars of notes; the
// bar line at kBarLine when `bar`.
void BuildRows(bool bar) {
  test::NewStaffScore(2, true);
  for (int row : {0, 1}) {
    for (int c : {4, 6, 8, 10, kFirstNote, 15, kLaterNote})
      if (row == 0)
        test::PutNote(c, row, {3, 12});
      else
        test::PutStaffChord(c, row, {{25, 12}});
    if (bar) test::PutBar(kBarLine, row);
    test::PutBar(20, row);
  }
}

void EraseCell(int column, int slot, int row) {
  ScoreGrid.At(column, slot, row) = ScoreCell{};
  ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode -= 1;
}

QImage Draw(bool paper) {
  RenderSession& session = Session();
  session.SetZoom(100, 4);
  if (!paper) {
    session.DrawPage(0);
    return session.Picture().RetainedImage().copy();
  }
  QtSurface sheet(1, 1);
  session.DrawPagePrinted(0, sheet);
  return sheet.RetainedImage().copy();
}

bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 160; }

// The box of the pixels dark in one picture and not in the other.
QRect DarkOnlyIn(const QImage& a, const QImage& b) {
  QRect box;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (Dark(a, x, y) && !Dark(b, x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

// A group is drawn from its own places only, whatever the group drawn
// before it on the page looked like: an empty place (never written, or
// taken by the eraser) is passed over and the digits left close up, so
// the group draws as one written with just those digits; a group with no
// digit left draws like no group at all.
TEST(GraceGroups, AGroupIsDrawnFromItsOwnCellsOnly) {
  Session();
  struct Case {
    const char* name;
    // The score with the group in question on `row`.
    void (*build)(int row);
    // The same group written with only its remaining digits; nullptr: no
    // group at all.
    void (*same)(int row);
  } const cases[] = {
      {"a later group without its first digit",
       [](int row) {
         test::PutGraceGroup(kFirstNote, row, kBefore, {kMi, kFa});
         test::PutGraceGroup(kLaterNote, row, kBefore, {0, kSol});
       },
       [](int row) {
         test::PutGraceGroup(kFirstNote, row, kBefore, {kMi, kFa});
         test::PutGraceGroup(kLaterNote, row, kBefore, {kSol});
       }},
      {"the group after the eraser took its first digit",
       [](int row) {
         test::PutGraceGroup(kFirstNote, row, kBefore, {kMi, kFa});
         EraseCell(kFirstNote - 1, 21, row);
       },
       [](int row) { test::PutGraceGroup(kFirstNote, row, kBefore, {kFa}); }},
      {"a group without its second of three digits",
       [](int row) { test::PutGraceGroup(kLaterNote, row, kBefore, {kMi, 0, kSol}); },
       [](int row) { test::PutGraceGroup(kLaterNote, row, kBefore, {kMi, kSol}); }},
      {"a group after its note without its first digit",
       [](int row) { test::PutGraceGroup(kLaterNote, row, kAfter, {0, kFa, kSol}); },
       [](int row) { test::PutGraceGroup(kLaterNote, row, kAfter, {kFa, kSol}); }},
      {"a group whose every digit was erased",
       [](int row) {
         test::PutGraceGroup(kFirstNote, row, kBefore, {kMi});
         EraseCell(kFirstNote - 1, 21, row);
       },
       nullptr},
  };
  for (bool paper : {false, true})
    for (int row : {0, 1})
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (row == 0 ? ", numbered row" : ", staff row") +
                     (paper ? ", paper" : ", screen"));
        // The page first shows other groups whole.
        BuildRows(true);
        test::PutGraceGroup(kFirstNote, row, kBefore, {kMi, kFa});
        test::PutGraceGroup(kLaterNote, row, kBefore, {kSol, kMi});
        Draw(paper);
        BuildRows(true);
        c.build(row);
        const QImage shown = Draw(paper);
        BuildRows(true);
        if (c.same != nullptr) c.same(row);
        const QImage expected = Draw(paper);
        EXPECT_TRUE(DarkOnlyIn(shown, expected).isEmpty()) << "more drawn than the remaining digits";
        EXPECT_TRUE(DarkOnlyIn(expected, shown).isEmpty()) << "a remaining digit is not drawn";
      }
}

// The rightmost pixel column of `image` inside `box` that is dark over a
// third of the box's height or more: a line running down through it; -1
// when none does.
int VerticalLineRight(const QImage& image, const QRect& box) {
  for (int x = box.right(); x >= box.left(); --x) {
    int dark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) dark += Dark(image, x, y) ? 1 : 0;
    if (3 * dark >= box.height()) return x;
  }
  return -1;
}

// The digits of a group before the first note of a bar stand right of the
// bar line, clear of it, on a numbered row and on a staff row, with one
// digit and with two.
TEST(GraceGroups, DigitsBeforeABarsFirstNoteStandClearOfTheBarLine) {
  Session();
  for (int row : {0, 1})
    for (int digits : {1, 2}) {
      SCOPED_TRACE(std::to_string(digits) + (row == 0 ? " digits, numbered row" : " digits, staff row"));
      BuildRows(true);
      const QImage plain = Draw(false);
      if (digits == 1)
        test::PutGraceGroup(kFirstNote, row, kBefore, {kMi});
      else
        test::PutGraceGroup(kFirstNote, row, kBefore, {kMi, kFa});
      const QRect group = DarkOnlyIn(Draw(false), plain);
      ASSERT_FALSE(group.isEmpty());
      // The bar line where it passes the group: from a little left of the
      // group to its middle (the main note's stem may stand further right).
      const int bar =
          VerticalLineRight(plain, QRect(group.left() - 30, group.top(), 30 + group.width() / 2, group.height()));
      ASSERT_NE(bar, -1) << "no bar line beside the group";
      EXPECT_GT(group.left(), bar + 1) << "the group from " << group.left() << ", the bar line to " << bar;
    }
}

// A grace digit's sign is drawn before it, and its octave dots, three as
// well as one or two, above or below it: each mark adds ink on its side
// of the digit, on a numbered row and on a staff row.
TEST(GraceGroups, ASignAndEveryOctaveDotAreDrawnWithTheirDigit) {
  Session();
  constexpr int kDigitColumn = kLaterNote - 1, kDigitSlot = 21;
  const auto drawn = [](int row, std::int16_t sign, std::int16_t octave) {
    BuildRows(true);
    test::PutGraceGroup(kLaterNote, row, kBefore, {kMi});
    ScoreGrid.At(kDigitColumn, kDigitSlot, row).AccidentalCode = sign;
    if (octave != 0) {
      ScoreGrid.At(kDigitColumn, kDigitSlot - 1, row).SymbolCode = octave;
      ScoreGrid.At(kDigitColumn, kSlotOccupancy, row).SymbolCode += 1;
    }
    return Draw(false);
  };
  for (int row : {0, 1}) {
    SCOPED_TRACE(row == 0 ? "numbered row" : "staff row");
    BuildRows(true);
    const QImage none = Draw(false);
    const QRect digit = DarkOnlyIn(drawn(row, 0, 0), none);
    ASSERT_FALSE(digit.isEmpty());
    for (const std::int16_t sign : {kNoteSharp, kNoteFlat}) {
      const QRect ink = DarkOnlyIn(drawn(row, sign, 0), drawn(row, 0, 0));
      ASSERT_FALSE(ink.isEmpty()) << "sign " << sign << " not drawn";
      EXPECT_LT(ink.center().x(), digit.center().x()) << "sign " << sign;
    }
    const struct {
      std::int16_t more, fewer;
      bool above;
    } dots[] = {{60, 0, true}, {59, 60, true}, {58, 59, true}, {61, 0, false}, {62, 61, false}, {63, 62, false}};
    for (const auto& d : dots) {
      const QRect ink = DarkOnlyIn(drawn(row, 0, d.more), drawn(row, 0, d.fewer));
      ASSERT_FALSE(ink.isEmpty()) << "octave mark " << d.more << " draws no more than " << d.fewer;
      if (d.above)
        EXPECT_LT(ink.center().y(), digit.top()) << d.more;
      else
        EXPECT_GT(ink.center().y(), digit.center().y()) << d.more;
    }
  }
}

// The boxes of the digits a group adds to the page (`image` over `plain`)
// in `group`, left to right: the runs of ink columns in the band of the
// digits, above their underlines.
std::vector<QRect> DigitBoxes(const QImage& image, const QImage& plain, const QRect& group, int bandBottom) {
  std::vector<QRect> boxes;
  for (int x = group.left(); x <= group.right(); ++x) {
    QRect column;
    for (int y = group.top(); y <= std::min(group.bottom(), bandBottom); ++y)
      if (Dark(image, x, y) && !Dark(plain, x, y)) column |= QRect(x, y, 1, 1);
    if (column.isEmpty()) continue;
    if (!boxes.empty() && boxes.back().right() >= x - 1)
      boxes.back() |= column;
    else
      boxes.push_back(column);
  }
  return boxes;
}

// The eraser clicked on a digit of a group takes that digit, the one drawn
// there, not what the cell under the click holds: the digits of a group
// before its note are drawn left of it though half of them are kept in
// the column after it. The others stay.
TEST(GraceGroups, TheEraserTakesTheDigitItIsClickedOn) {
  Session();
  // The places of the three digits drawn left to right.
  const int places[3][2] = {{kLaterNote - 1, 21}, {kLaterNote + 1, 21}, {kLaterNote - 1, 19}};
  for (int row : {0, 1})
    for (int clicked = 0; clicked < 3; ++clicked) {
      SCOPED_TRACE("digit " + std::to_string(clicked) + (row == 0 ? ", numbered row" : ", staff row"));
      BuildRows(true);
      const QImage plain = Draw(false);
      test::PutGraceGroup(kLaterNote, row, kBefore, {kMi, kFa, kSol});
      const QImage drawn = Draw(false);
      const QRect group = DarkOnlyIn(drawn, plain);
      const int band = RoundHalfEven(SlotToY(19.5, DisplayRowOfGridRow(row)) / 15);
      const std::vector<QRect> digits = DigitBoxes(drawn, plain, group, band);
      ASSERT_EQ(digits.size(), 3u);
      CurrentTool = kEraserTool;
      const QPoint centre = digits[static_cast<std::size_t>(clicked)].center();
      PlacementPoint = {centre.x() * 15, centre.y() * 15};
      PlaceSymbolAtPoint(0);
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(ScoreGrid.Get(places[k][0], places[k][1], row).SymbolCode, k == clicked ? 0 : kCodeNumberedNote)
            << "place " << k;
      const QImage after = Session().Picture().RetainedImage().copy();
      EXPECT_EQ(DigitBoxes(after, plain, group, band).size(), 2u) << "two digits are drawn on";
    }
}

}  // namespace
}  // namespace lor
