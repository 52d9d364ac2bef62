// Two-point span marks on Lorstaff's page: tuplets, ties and the numbered
// tie chain, ending brackets, wedges (also across a row break), and the bar
// numbers the redraw writes before it draws them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/EndingSpan.h"
#include "core/Helpers.h"
#include "core/ScoreFile.h"
#include "lorstaff/render/OutputDevice.h"
#include "platform/RecordingSurface.h"
#include "render/Coordinates.h"
#include "render/PageOptions.h"
#include "render/PrintTarget.h"
#include "render/RedrawPage.h"
#include "render/RedrawState.h"
#include "render/VisibleRows.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffStems.h"
#include "render/staff/WedgePlace.h"
#include "tests/lorstaff/core/staff_score_support.h"

namespace lor {
namespace {

class SpanMarksTest : public StaffScoreTest {
 protected:
  void SetUp() override {
    StaffScoreTest::SetUp();
    ResetVoiceNotation(2);
    Settings[si::VoiceCount] = 1;
    Settings[si::FirstShownRow] = 0;
    Settings[si::HideControlMarks] = 0;
    FontScale = 1.0f;
    ScreenRowCount = 4;
    PrintMode = 0;
    ShowBarNumbers = 0;
    RebuildVisibleRowMap();
    lorstaff::MainCanvas = &canvas_;
  }
  void TearDown() override {
    lorstaff::MainCanvas = nullptr;
    ShowBarNumbers = 0;
    StaffScoreTest::TearDown();
  }

  static ScoreCell& Put(int column, int slot, int row, std::int16_t code, const std::string& text = {}) {
    ScoreCell& cell = ScoreGrid.At(column, slot, row);
    cell.SymbolCode = code;
    cell.CellText = text;
    ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode += 1;
    return cell;
  }
  static ScoreCell& Digit(int column, int row, const std::string& text = {}) {
    ScoreCell& cell = Put(column, 23, row, kCodeNumberedNote, text);
    cell.DegreeBit = 4;
    return cell;
  }
  static std::vector<std::string> Printed(const RecordingSurface& s) {
    std::vector<std::string> texts;
    for (const SurfaceCall& c : s.CallsOf("Print")) texts.push_back(c.text);
    return texts;
  }
  static bool HasText(const RecordingSurface& s, const std::string& text) {
    const auto texts = Printed(s);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // Straight lines that end at (x, y), within a twip.
  static int LinesEndingAt(const RecordingSurface& s, double x, double y) {
    int n = 0;
    for (const SurfaceCall& c : s.CallsOf("Line"))
      if (std::abs(c.args.at(2) - x) < 1 && std::abs(c.args.at(3) - y) < 1) ++n;
    return n;
  }
  static int LinesStartingAt(const RecordingSurface& s, double x, double y) {
    int n = 0;
    for (const SurfaceCall& c : s.CallsOf("Line"))
      if (std::abs(c.args.at(0) - x) < 1 && std::abs(c.args.at(1) - y) < 1) ++n;
    return n;
  }
  static std::size_t Curves(const RecordingSurface& s) { return s.CallsOf("FillPolyBezier").size(); }
  // The heights, top down, of the straight lines that start (or end) at x,
  // within a twip.
  static std::vector<double> LineYsAt(const RecordingSurface& s, double x, bool starting) {
    std::vector<double> ys;
    for (const SurfaceCall& c : s.CallsOf("Line"))
      if (std::abs(c.args.at(starting ? 0 : 2) - x) < 1) ys.push_back(c.args.at(starting ? 1 : 3));
    std::sort(ys.begin(), ys.end());
    return ys;
  }

  RecordingSurface canvas_{1000, 1400};
};

// The count goes into the start cell before drawing; a pair of marker cells
// around fewer than 2 or more than 7 notes is left out of the picture but
// stays in the score; a "357尾" tag closes a tuplet of any count.
TEST_F(SpanMarksTest, TupletsAreCountedBeforeDrawingAndInvalidOnesStayInTheScore) {
  struct Case {
    int notes;
    bool tagTail;
    bool drawn;
  };
  for (const Case c : {Case{3, false, true}, Case{8, false, false}, Case{1, true, true}, Case{1, false, false}}) {
    ResetScore();
    RebuildVisibleRowMap();
    canvas_.ClearCalls();
    const int tail = 4 + c.notes;
    for (int k = 0; k < c.notes; ++k) Digit(4 + k, 0, c.tagTail && k == c.notes - 1 ? "357尾" : "");
    Put(4, 17, 0, kCodeTupletStart);
    if (!c.tagTail) Put(tail, 17, 0, kCodeTupletEnd);
    RedrawPage(0);
    const std::string number = " " + std::to_string(c.notes);
    EXPECT_EQ(HasText(canvas_, number), c.drawn) << c.notes;
    EXPECT_EQ(ScoreGrid.Get(4, 17, 0).SymbolCode, kCodeTupletStart) << c.notes;
    EXPECT_EQ(ScoreGrid.Get(4, 17, 0).TupletNumber, c.drawn ? c.notes : 0) << c.notes;
    if (!c.tagTail) {
      EXPECT_EQ(ScoreGrid.Get(tail, 17, 0).SymbolCode, kCodeTupletEnd) << c.notes;
    }
  }
}

// The writes happen once: later redraws leave the saved file as it was.
TEST_F(SpanMarksTest, RepeatedRedrawsLeaveTheSavedBytesUnchanged) {
  ShowBarNumbers = 1;
  for (int k = 0; k < 3; ++k) Digit(4 + k, 0);
  Put(4, 17, 0, kCodeTupletStart);
  Put(6, 17, 0, kCodeTupletEnd);
  Put(8, kSlotBarLine, 0, kCodeBarLine);
  for (int k = 0; k < 8; ++k) Digit(10 + k, 0);
  Put(10, 17, 0, kCodeTupletStart);
  Put(17, 17, 0, kCodeTupletEnd);
  RedrawPage(0);
  ASSERT_TRUE(SaveScoreFile(Path("a.zz")));
  RedrawPage(0);
  RedrawPage(6);
  RedrawPage(0);
  ASSERT_TRUE(SaveScoreFile(Path("b.zz")));
  EXPECT_EQ(Bytes(Path("a.zz")), Bytes(Path("b.zz")));
}

// A tie start and end cell draw one tie; a second end on the slot draws
// nothing. A "延音头" note ties on to each following note of its slot
// until a "延音尾" note.
TEST_F(SpanMarksTest, TiesBetweenCellsAndAlongTheNumberedChain) {
  Put(4, 20, 0, kCodeTieStart);
  Put(8, 20, 0, kCodeTieEnd);
  RedrawPage(0);
  const std::size_t oneTie = Curves(canvas_);
  ASSERT_GT(oneTie, 0u);
  Put(10, 20, 0, kCodeTieEnd);
  canvas_.ClearCalls();
  RedrawPage(0);
  EXPECT_EQ(Curves(canvas_), oneTie);
  const auto texts = Printed(canvas_);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "w1"), 2);

  ResetScore();
  RebuildVisibleRowMap();
  Digit(4, 0, "延音头");
  Digit(6, 0);
  Digit(8, 0, "延音尾");
  Digit(10, 0);
  canvas_.ClearCalls();
  RedrawPage(0);
  EXPECT_EQ(Curves(canvas_), 2 * oneTie);
}

// A wedge opens to one width whatever the heights of its two clicks (a
// staff space and a quarter between its lines' open ends), on the side of
// the staff its start was clicked on and a slot clear of the staff's outer
// line: an opening wedge spreads from a point at its start, a closing one
// narrows to a point at its end. Clicked at one height it is no flat line.
TEST_F(SpanMarksTest, WedgesOpenToOneWidthOnTheSideTheirStartChose) {
  Put(4, 20, 0, kCodeOpeningWedgeStart);
  Put(10, 22, 0, kCodeOpeningWedgeEnd);
  Put(14, 30, 0, kCodeClosingWedgeStart);
  Put(20, 30, 0, kCodeClosingWedgeEnd);
  RedrawPage(0);
  const double lift = -15;  // straight marks sit a little above their slots
  const double opening = 2 * kWedgeHalfOpening * SlotHeight;
  const std::vector<double> point = LineYsAt(canvas_, ColumnToX(4, 0), true);
  const std::vector<double> open = LineYsAt(canvas_, ColumnToX(10, 0), false);
  ASSERT_EQ(point.size(), 2u);
  ASSERT_EQ(open.size(), 2u);
  EXPECT_NEAR(point[0], point[1], 1) << "the crescendo starts from a point";
  EXPECT_NEAR(open[1] - open[0], opening, 1);
  EXPECT_LE(open[1], SlotToY(19, 0) + lift - SlotHeight + 1) << "over the staff, a slot clear of it";
  const std::vector<double> wide = LineYsAt(canvas_, ColumnToX(14, 0), true);
  const std::vector<double> closed = LineYsAt(canvas_, ColumnToX(20, 0), false);
  ASSERT_EQ(wide.size(), 2u);
  ASSERT_EQ(closed.size(), 2u);
  EXPECT_NEAR(wide[1] - wide[0], opening, 1);
  EXPECT_NEAR(closed[0], closed[1], 1) << "the diminuendo ends in a point";
  EXPECT_GE(wide[0], SlotToY(27, 0) + lift + SlotHeight - 1) << "under the staff, a slot clear of it";
}

// A wedge that goes on in the next row is split at the row end: the first
// part ends open by its share of the length, the second starts from there
// and ends open to the full width, both under the staff as its start was.
TEST_F(SpanMarksTest, WedgeAcrossARowBreakOpensInBothRows) {
  const int last = ColumnCount - 1;
  Put(last - 10, 30, 0, kCodeOpeningWedgeStart);
  Put(12, 34, 1, kCodeOpeningWedgeEnd);
  RedrawPage(0);
  const double opening = 2 * kWedgeHalfOpening * SlotHeight;
  const std::vector<double> atBreak = LineYsAt(canvas_, ColumnToX(last, 0), false);
  const std::vector<double> atEnd = LineYsAt(canvas_, ColumnToX(12, 1), false);
  ASSERT_EQ(atBreak.size(), 2u);
  ASSERT_EQ(atEnd.size(), 2u);
  EXPECT_GT(atBreak[1] - atBreak[0], 1) << "open at the row end";
  EXPECT_LT(atBreak[1] - atBreak[0], opening - 1) << "by its share";
  EXPECT_NEAR(atEnd[1] - atEnd[0], opening, 1);
  EXPECT_GT(atBreak[0], SlotToY(27, 0));
  EXPECT_GT(atEnd[0], SlotToY(27, 1));
}

// An ending bracket open at the row end is drawn to the row's last column;
// its end cell on the next row draws from the row start at its own slot.
// The labels stay on the screen; the ending's text reaches the paper.
TEST_F(SpanMarksTest, EndingBracketAcrossARowBreakAndOnPaper) {
  const int last = ColumnCount - 1;
  Put(40, 14, 0, kCodeJumpMark, "2.");
  Put(8, 12, 1, kCodeJumpTarget);
  RedrawPage(0);
  const double bracketLift = -50;
  EXPECT_EQ(LinesEndingAt(canvas_, ColumnToX(last, 0), SlotToY(14, 0) + bracketLift), 1);
  // The bracket's line and the tick at its end.
  EXPECT_EQ(LinesEndingAt(canvas_, ColumnToX(8, 1), SlotToY(12, 1) + bracketLift), 2);
  EXPECT_TRUE(HasText(canvas_, "2."));
  EXPECT_TRUE(HasText(canvas_, "t4"));

  RecordingSurface printer{4000, 6000, 2.4, true};
  PrintModeScope printing(1, &printer);
  PageTable.assign(1, PrintedPage{0, 3, 4});
  PrintPageIndex = 0;
  canvas_.ClearCalls();
  RedrawPage(0);
  EXPECT_TRUE(HasText(printer, "2."));
  for (const char* label : {"t4", "w4"}) {
    EXPECT_FALSE(HasText(printer, label)) << label;
    EXPECT_FALSE(HasText(canvas_, label)) << label;
  }
}

// A first ending is drawn to the repeat's bar line that closes it, as it
// is played, also where its end mark stands on the next row, on the note
// where the music goes on: hooked at that bar line on its own row, and
// nothing drawn on the next; a repeat's bar line on the next row ends the
// part drawn there.
TEST_F(SpanMarksTest, AnEndingEndsAtTheRepeatBarLineThatClosesItOverARowBreak) {
  struct Case {
    const char* what;
    std::int16_t firstRowBar;  // at column 50
    int nextRowRepeat;         // the column of a repeat's bar line on the next row, or 0
    int firstRowEnd;           // where the bracket ends on the first row
    int firstRowLines;         // the lines that end there: 2 with a hook
    int nextRowEnd;            // 0: nothing drawn on the next row
  };
  const int last = ColumnCount - 1, endMark = 14;
  const Case cases[] = {
      {"the repeat ends the first row", kCodeRepeatEnd, 0, 50, 2, 0},
      {"the repeat stands on the next row", kCodeBarLine, 10, last, 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScore();
    RebuildVisibleRowMap();
    canvas_.ClearCalls();
    Put(50, kSlotBarLine, 0, c.firstRowBar);
    Put(40, kSlotJumpMark, 0, kCodeJumpMark, "1.");
    if (c.nextRowRepeat != 0) Put(c.nextRowRepeat, kSlotBarLine, 1, kCodeRepeatEnd);
    Put(endMark, kSlotJumpMark, 1, kCodeJumpTarget);
    RedrawPage(0);
    const double y0 = SlotToY(kSlotJumpMark, 0) - kEndingBracketLift;
    const double y1 = SlotToY(kSlotJumpMark, 1) - kEndingBracketLift;
    EXPECT_EQ(LinesEndingAt(canvas_, ColumnToX(c.firstRowEnd, 0), y0), c.firstRowLines);
    EXPECT_EQ(LinesEndingAt(canvas_, ColumnToX(endMark, 1), y1), 0) << "none to the end mark";
    if (c.nextRowEnd != 0) {
      EXPECT_EQ(LinesEndingAt(canvas_, ColumnToX(c.nextRowEnd, 1), y1), 2) << "the line and its hook";
      continue;
    }
    const auto lines = canvas_.CallsOf("Line");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [y1](const SurfaceCall& l) {
                              return std::abs(l.args.at(1) - y1) < 1 && std::abs(l.args.at(3) - y1) < 1;
                            }),
              0)
        << "nothing on the next row";
  }
}

// Both staves of a piano system hold an ending's marks; it is drawn once,
// over the top staff, with its number at a size that reads, and the
// composer's line above the first bracket stands clear of it.
TEST_F(SpanMarksTest, AnEndingIsOneBracketOverTheSystemClearOfTheComposer) {
  Settings[si::VoiceCount] = 2;
  RebuildVisibleRowMap();
  ComposerText = "作曲：克里格尔";
  const int from = ColumnCount - 14, to = ColumnCount - 2;
  for (int row : {0, 1}) {
    Put(from, kSlotJumpMark, row, kCodeJumpMark, "1.");
    Put(to, kSlotJumpMark, row, kCodeJumpTarget);
  }
  RedrawPage(0);
  const double bracketTop = SlotToY(kSlotJumpMark, 0) - kEndingBracketLift;
  // The bracket's line and the tick at its end, over the top staff only.
  EXPECT_EQ(LinesEndingAt(canvas_, ColumnToX(to, 0), bracketTop), 2);
  EXPECT_EQ(LinesEndingAt(canvas_, ColumnToX(to, 1), SlotToY(kSlotJumpMark, 1) - kEndingBracketLift), 0);
  int numbers = 0;
  for (const SurfaceCall& c : canvas_.CallsOf("Print")) {
    if (c.text == "1.") {
      ++numbers;
      EXPECT_GE(c.fontSize, 10) << "the ending's number reads";
    }
    if (c.text == ComposerText) {
      canvas_.SetFontName(c.fontName);
      canvas_.SetFontSize(c.fontSize);
      EXPECT_LE(c.args.at(1) + canvas_.TextHeight(ComposerText), bracketTop - 30) << "the composer clear of the bracket";
    }
  }
  EXPECT_EQ(numbers, 1);
  EXPECT_TRUE(HasText(canvas_, ComposerText));
  ComposerText.clear();
}

// An octave line whose next mark lies in the voice's next row runs dotted
// to the row end and comes in from the next row's start. The dots are
// drawn one by one, none longer than the gap after it, so that a wider
// pen (200 %, paper) keeps them apart.
TEST_F(SpanMarksTest, OctaveLineAcrossARowBreak) {
  const int last = ColumnCount - 1;
  Put(50, 16, 0, 129);
  Put(6, 16, 1, 127);
  RedrawPage(0);
  struct Dotted {
    double from = 1e9, to = -1e9, y = 0;
    int dots = 0;
  };
  const auto dottedAt = [this](double y) {
    Dotted d{.y = y};
    double previousEnd = -1e9;
    for (const SurfaceCall& c : canvas_.CallsOf("Line")) {
      if (c.args.at(1) != y || c.args.at(3) != y || c.args.at(2) - c.args.at(0) > 60) continue;
      if (d.dots > 0) {
        EXPECT_GE(c.args.at(0) - previousEnd, c.args.at(2) - c.args.at(0)) << "a gap after each dot";
      }
      d.from = std::min(d.from, c.args.at(0));
      d.to = std::max(d.to, c.args.at(2));
      previousEnd = c.args.at(2);
      ++d.dots;
    }
    return d;
  };
  const Dotted tail = dottedAt(SlotToY(16, 0));
  const Dotted head = dottedAt(SlotToY(16, 1));
  EXPECT_GT(tail.dots, 3);
  EXPECT_GT(head.dots, 3);
  EXPECT_DOUBLE_EQ(tail.from, ColumnToX(51, 0));
  EXPECT_DOUBLE_EQ(tail.to, ColumnToX(last, 0)) << "where the staff ends, not a column past it";
  EXPECT_DOUBLE_EQ(head.from, ColumnToX(FirstNoteColumn, 1));
  // It ends before the note of the mark that closes it, turning down to it.
  EXPECT_LT(head.to, ColumnToX(6, 1) - NoteHeadWidth(1.0) / 2);
  EXPECT_GT(head.to, ColumnToX(5, 1));
  EXPECT_EQ(LinesStartingAt(canvas_, head.to, SlotToY(16, 1)), 1);
}

// With control marks hidden no label or circle is drawn; the marks are.
TEST_F(SpanMarksTest, HiddenControlMarksLeaveOnlyTheMarks) {
  Settings[si::HideControlMarks] = 1;
  Put(4, 20, 0, kCodeTieStart);
  Put(8, 20, 0, kCodeTieEnd);
  Put(10, 20, 0, kCodeOpeningWedgeStart);
  Put(14, 22, 0, kCodeOpeningWedgeEnd);
  RedrawPage(0);
  for (const char* label : {"t1", "w1", "t5", "w5"}) EXPECT_FALSE(HasText(canvas_, label)) << label;
  EXPECT_TRUE(canvas_.CallsOf("Circle").empty());
  EXPECT_GT(Curves(canvas_), 0u);
  EXPECT_EQ(LineYsAt(canvas_, ColumnToX(14, 0), false).size(), 2u) << "the wedge's two lines";
}

// The redraw numbers the bars afresh each time and shows the numbers of
// the first row of a system.
TEST_F(SpanMarksTest, BarNumbersAreNumberedAfreshAndShown) {
  ShowBarNumbers = 1;
  BarNumberInterval = 0;
  BarNumberNoBox = 0;
  Put(8, kSlotBarLine, 0, kCodeBarLine);
  Put(16, kSlotBarLine, 0, kCodeBarLine);
  Settings[si::BarCounter] = 40;
  RedrawPage(0);
  EXPECT_EQ(ScoreGrid.Get(8, kSlotBarLine, 0).PlayLength, 1);
  EXPECT_EQ(ScoreGrid.Get(16, kSlotBarLine, 0).PlayLength, 2);
  EXPECT_TRUE(HasText(canvas_, Surface::NumberText(1)));
  EXPECT_TRUE(HasText(canvas_, Surface::NumberText(2)));
  EXPECT_FALSE(canvas_.CallsOf("Box").empty());
  canvas_.ClearCalls();
  RedrawPage(0);
  EXPECT_EQ(ScoreGrid.Get(16, kSlotBarLine, 0).PlayLength, 2);
}

// An octave line's text says which way the line goes: under the staff a
// line that lowers the music (code 127) begins with the "8vb" of the
// octave mark for a note that sounds an octave lower, as the line above
// that raises it (code 129) begins with "8va"; it read "8va" both ways.
// The mark that ends a line shows no text of its own (an "8vb" over the
// staff read as a line the wrong way), and the dots run between the marks.
TEST_F(SpanMarksTest, AnOctaveLineBeginsWithTheTextOfItsDirection) {
  struct Case {
    const char* name;
    int slot;
    std::int16_t start, end;
    std::vector<double> glyphs;  // the start's, the octave mark's (clefs aside)
  };
  for (const Case& c :
       {Case{"below", 30, kCodeOctaveLineDown, kCodeOctaveLineUp, {staff_glyph::kOctaveUpText, staff_glyph::kOctaveUpText}},
        Case{"above", 16, kCodeOctaveLineUp, kCodeOctaveLineDown,
             {staff_glyph::kOctaveDownText, staff_glyph::kOctaveUpText}}}) {
    SCOPED_TRACE(c.name);
    ResetScore();
    RebuildVisibleRowMap();
    canvas_.ClearCalls();
    Put(10, c.slot, 0, c.start);
    Put(20, c.slot, 0, c.end);
    Put(30, 16, 0, kCodeOctaveUpMark);
    RedrawPage(0);
    std::vector<double> glyphs;
    for (const SurfaceCall& call : canvas_.CallsOf("TextOutA")) {
      const double code = call.args.at(2);
      if (code == staff_glyph::kOctaveDownText || code == staff_glyph::kOctaveUpText ||
          code == staff_glyph::kOctaveBassaText)
        glyphs.push_back(code);
    }
    EXPECT_EQ(glyphs, c.glyphs);
    EXPECT_EQ(LinesStartingAt(canvas_, ColumnToX(11, 0), SlotToY(c.slot, 0)), 1);
  }
}

}  // namespace
}  // namespace lor
