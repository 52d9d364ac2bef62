// Numbered ties and beats as a player reads them: every tie of a chain is
// drawn, also where the chain crosses a row's end (as far as the row's last
// bar line), from over one digit to over the next, at a weight that prints; a tie of a chord's lower note
// passes under the digit stacked over it; a long note's dashes stand on the
// beats they count, under the other voice's notes of those beats; a
// sixteenth and a dotted eighth of one beat stand apart; a repeat's dots
// keep a blank before the first digit.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lornum/render/AccidentalRoom.h"
#include "lornum/render/ChordStack.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "platform/RecordingSurface.h"
#include "render/Coordinates.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "render/RedrawPage.h"
#include "tests/lornum/render/NumberedPageSession.h"
#include "tests/render/ReferenceScores.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {

using namespace lornum;
namespace {

using test::Note;

// The surface the pages are recorded on; the layout measures its glyphs
// there, and so do the tests.
RecordingSurface& Page() {
  static RecordingSurface page(1612, 1216);
  return page;
}

DigitInkSpan Ink() { return DigitInkAround(Page()); }

// Draws the page on the recording surface and hands back its calls.
std::vector<SurfaceCall> RecordedPage(int zoom) {
  test::NumberedPageSession().SetZoom(zoom, 4);
  RecordingSurface& page = Page();
  page.ClearCalls();
  Surface* const saved = Pic0;
  Pic0 = &page;
  RedrawPage(0);
  Pic0 = saved;
  return page.Calls();
}

// The ends of a drawn arc (twips) and its highest point.
struct Arc {
  double left, right, endY, top;
  int width;
};

std::vector<Arc> ArcsOf(const std::vector<SurfaceCall>& calls) {
  std::vector<Arc> arcs;
  for (const SurfaceCall& call : calls) {
    if (call.op != "Circle" || std::isnan(call.args[3])) continue;
    const double x = call.args[0], y = call.args[1], r = call.args[2], aspect = call.args[5];
    const double rx = aspect > 1 ? r / aspect : r, ry = aspect > 1 ? r : r * aspect;
    const double a = call.args[3], b = call.args[4];
    const double top = (a <= 1.5708 && b >= 1.5708) ? y - ry : std::min(y - ry * std::sin(a), y - ry * std::sin(b));
    arcs.push_back({x + rx * std::cos(b), x + rx * std::cos(a), y - ry * std::sin(a), top, call.width});
  }
  return arcs;
}

// Over the digit's ink at x.
bool OverDigit(double end, double x) {
  const DigitInkSpan ink = Ink();
  return end >= x + ink.left && end <= x + ink.right;
}

// A chain of three tied notes at the end of row 0 and the start of row 1,
// and another within row 1.
void BuildTieChains() {
  test::NewNumberedScore();
  test::PutNote(50, 0, Note(5, 12, 0, 0, 0, "延音头"));
  test::PutBar(54, 0);
  test::PutNote(6, 1, Note(5, 6));
  test::PutNote(14, 1, Note(5, 12, 0, 0, 0, "延音尾"));
  test::PutNote(24, 1, Note(3, 12, 0, 0, 0, "延音头"));
  test::PutNote(28, 1, Note(3, 12));
  test::PutNote(32, 1, Note(3, 12, 0, 0, 0, "延音尾"));
}

TEST(Ties, EveryTieOfAChainIsDrawnNoteToNoteAlsoOverARowsEnd) {
  test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    BuildTieChains();
    const std::vector<Arc> arcs = ArcsOf(RecordedPage(zoom));
    const double rowOneLine = SlotToY(23, 1);
    auto found = [&](double from, double to, bool fromRowStart) {
      return std::any_of(arcs.begin(), arcs.end(), [&](const Arc& a) {
        const bool onRowOne = std::abs(a.endY - rowOneLine) < 4 * DigitHalfHeight;
        const bool starts = fromRowStart ? a.left < ColumnToX(FirstNoteColumn, 1) : OverDigit(a.left, from);
        return onRowOne && starts && OverDigit(a.right, to);
      });
    };
    EXPECT_TRUE(found(0, ColumnToX(6, 1), true)) << "into the first note of the row";
    EXPECT_TRUE(found(ColumnToX(6, 1), ColumnToX(14, 1), false)) << "on from the row's first note";
    EXPECT_TRUE(found(ColumnToX(24, 1), ColumnToX(28, 1), false));
    EXPECT_TRUE(found(ColumnToX(28, 1), ColumnToX(32, 1), false));
    // The half tie going on to the next row stops at the row's last bar line.
    const double rowZeroLine = SlotToY(23, 0), bar = ColumnToX(54, 0);
    EXPECT_TRUE(std::any_of(arcs.begin(), arcs.end(), [&](const Arc& a) {
      return std::abs(a.endY - rowZeroLine) < 4 * DigitHalfHeight && OverDigit(a.left, ColumnToX(50, 0)) &&
             a.right > bar - 60 * Zoom && a.right <= bar + 1;
    })) << "out of the row to its last bar line";
  }
}

// On paper a tie has the weight of the page's lines, not the printer's
// finest dot.
TEST(Ties, PrintAtAReadableWeight) {
  test::NumberedPageSession();
  BuildTieChains();
  test::NumberedPageSession().SetZoom(100, 4);
  RecordingSurface printer(794, 1123, 2.4, true);
  PageTable.assign(1, PrintedPage{0, 3, 4});
  PrintPageIndex = 0;
  PrintPageHeight = 1123 * 15 + 1400;
  PrintPageDrawn = 0;
  {
    PrintModeScope printing(1, &printer);
    RedrawPage(0);
  }
  const std::vector<Arc> arcs = ArcsOf(printer.Calls());
  ASSERT_GE(arcs.size(), 4u);
  for (const Arc& arc : arcs) EXPECT_GE(arc.width * printer.TwipsPerPixelX(), 7.0) << "twips";
}

// A tied two-note chord: the main note's tie stays under the digit stacked
// over it, the upper note's arches over the stack.
TEST(Ties, ALowerChordNotesTiePassesUnderTheDigitOverIt) {
  test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    test::NewNumberedScore();
    for (const int slot : {23, 17}) {
      test::PutNote(10, 0, Note(static_cast<std::uint8_t>(slot == 23 ? 3 : 5), 3, 0, 0, 0, "延音头", slot));
      test::PutNote(26, 0, Note(static_cast<std::uint8_t>(slot == 23 ? 3 : 5), 3, 0, 0, 0, "延音尾", slot));
    }
    const std::vector<Arc> arcs = ArcsOf(RecordedPage(zoom));
    ASSERT_EQ(arcs.size(), 2u);
    const double stackedBottom = SlotToY(17, 0) - StackShift(10, 17, 0) + 0.7 * DigitHalfHeight;
    const Arc& lower = arcs[0].endY > arcs[1].endY ? arcs[0] : arcs[1];
    const Arc& upper = arcs[0].endY > arcs[1].endY ? arcs[1] : arcs[0];
    EXPECT_GT(lower.top, stackedBottom) << "the lower tie runs into the digit over it";
    EXPECT_GT(lower.left, ColumnToX(10, 0) + Ink().right) << "beside the digits";
    EXPECT_LT(upper.endY, SlotToY(17, 0) - StackShift(10, 17, 0) - 0.7 * DigitHalfHeight) << "over the stack";
  }
}

// The device pixels of the dashes drawn on a row's note line: their middles.
std::vector<double> DashMiddles(const std::vector<SurfaceCall>& calls, double lineY) {
  std::vector<double> middles;
  const int y = static_cast<int>(std::lround(lineY / 15.0));
  for (const SurfaceCall& call : calls) {
    if (call.op != "LineTo") continue;
    const auto& a = call.args;  // from x, y, to x, y
    if (a[1] != a[3] || std::abs(a[1] - y) > 1) continue;
    middles.push_back((a[0] + a[2]) / 2 * 15.0);
  }
  return middles;
}

// Two voices laid out by time, four columns a quarter: the lower voice's
// half note and whole note draw their dashes on the beats where the upper
// voice's quarters stand.
TEST(Dashes, StandOnTheBeatsTheyCount) {
  test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    test::NewNumberedScore();
    Settings[si::VoiceCount] = 2;
    for (int beat = 0; beat < 8; ++beat) test::PutNote(4 + 4 * beat + (beat >= 4), 0, Note(1 + beat % 7, 12));
    test::PutNote(4, 1, Note(1, 6));
    test::PutNote(12, 1, Note(2, 12));
    test::PutNote(16, 1, Note(3, 12));
    test::PutNote(21, 1, Note(5, 3));
    for (const int row : {0, 1}) {
      test::PutBar(20, row);
      test::PutBar(37, row);
    }
    const std::vector<SurfaceCall> calls = RecordedPage(zoom);
    const std::vector<double> dashes = DashMiddles(calls, SlotToY(23, 1));
    ASSERT_EQ(dashes.size(), 4u);
    const double tolerance = 1.5 * 15;
    EXPECT_NEAR(dashes[0], ColumnToX(8, 0), tolerance) << "the half note's dash on beat 2";
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(dashes[static_cast<std::size_t>(k)], ColumnToX(21 + 4 * k, 0), tolerance) << k;
  }
}

// Blank between the ink of two digits, twips.
double Blank(std::int32_t left, std::int32_t right, std::int32_t row) {
  const DigitInkSpan ink = Ink();
  return ColumnToX(right, row) + ink.left - (ColumnToX(left, row) + ink.right);
}

// Beats of an imported tune, a column a sixteenth: a sixteenth before a
// dotted eighth, and a dotted eighth and its sixteenth before the next
// beat's quarter. Neither two digits of the beat nor the sixteenth and the
// next beat stand a hair apart.
TEST(BeatSpacing, ASixteenthAndADottedEighthStandApart) {
  test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    test::NewNumberedScore();
    for (int bar = 0; bar < 3; ++bar) {
      const int c = 4 + 17 * bar;
      test::PutNote(c, 0, Note(6, 48, 0, 0, 1));
      test::PutNote(c + 1, 0, Note(5, 24, 1, 0, 3));
      test::PutNote(c + 4, 0, Note(1, 24, 1, 0, 1));
      test::PutNote(c + 7, 0, Note(2, 48, 0, 0, 3));
      test::PutNote(c + 8, 0, Note(3, 12));
      test::PutNote(c + 12, 0, Note(4, 12));
      test::PutBar(c + 16, 0);
    }
    RecordedPage(zoom);
    const DigitInkSpan ink = Ink();
    const double width = ink.right - ink.left;
    for (int bar = 0; bar < 3; ++bar) {
      const int c = 4 + 17 * bar;
      EXPECT_GE(Blank(c, c + 1, 0), 0.25 * width) << "sixteenth, dotted eighth in bar " << bar;
      EXPECT_GE(Blank(c + 7, c + 8, 0), 0.25 * width) << "sixteenth, next beat in bar " << bar;
      // The beats stay where the row's time puts them.
      EXPECT_NEAR(ColumnToX(c + 8, 0) - ColumnToX(c + 4, 0), ColumnToX(c + 12, 0) - ColumnToX(c + 8, 0), 0.5 * width);
    }
  }
}

TEST(RepeatStart, ItsDotsKeepABlankBeforeTheFirstDigit) {
  test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    test::NewNumberedScore();
    test::PutBar(FirstNoteColumn, 0, 241);
    for (int beat = 0; beat < 4; ++beat) test::PutNote(FirstNoteColumn + 1 + 4 * beat, 0, Note(5, 12));
    test::PutBar(FirstNoteColumn + 17, 0);
    const std::vector<SurfaceCall> calls = RecordedPage(zoom);
    double dotsRight = 0;
    for (const SurfaceCall& call : calls)
      if (call.op == "Circle" && std::isnan(call.args[3]) && call.args[0] < ColumnToX(FirstNoteColumn + 1, 0) &&
          call.args[1] > SlotToY(20, 0) && call.args[1] < SlotToY(26, 0))
        dotsRight = std::max(dotsRight, call.args[0] + call.args[2]);
    ASSERT_GT(dotsRight, 0) << "the repeat's dots";
    const DigitInkSpan ink = Ink();
    EXPECT_GE(ColumnToX(FirstNoteColumn + 1, 0) + ink.left - dotsRight, 0.7 * (ink.right - ink.left));
  }
}

}  // namespace
}  // namespace lor
