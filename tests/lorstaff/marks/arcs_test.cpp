// Lorstaff's ties, slurs and tuplets: two-click placement and its undo,
// the turn-over, and the drawing of the stored arcs on a page.
#include <string>
#include <vector>

#include "core/Occupancy.h"
#include "core/Undo.h"
#include "lorstaff/marks/ArcShapeDrawing.h"
#include "lorstaff/marks/StaffArcDrawing.h"
#include "lorstaff/render/Coordinates.h"
#include "lorstaff/render/OutputDevice.h"
#include "marks/ArcEditorModel.h"
#include "marks/ArcPlacement.h"
#include "marks/ArcTag.h"
#include "marks/MarksHooks.h"
#include "platform/RecordingSurface.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/RedrawPage.h"
#include "render/VisibleRows.h"
#include "render/staff/RowStartSymbols.h"
#include "tests/lorstaff/core/staff_score_support.h"

namespace lor {

using namespace lorstaff;

namespace {

class StaffArcsTest : public StaffScoreTest {
 protected:
  void SetUp() override {
    StaffScoreTest::SetUp();
    Settings[si::VoiceCount] = 1;
    Settings[si::FirstShownRow] = 0;
    Settings[si::HideControlMarks] = 1;
    Settings[si::TieProcessPasses] = 1;
    ScreenRowCount = 4;
    PrintMode = 0;
    RebuildVisibleRowMap();
    MainCanvas = &screen_;
    ClearPendingBrackets();
    InitUndoStacks();
    InstallUndoHooks();
    MarksHooks.BeginUndoStep = BeginUndoStep;
    ArcEditor = ArcEditorState{};
    ShowArcEditorModal = nullptr;
    ArcPairCounter = 0;
  }
  void TearDown() override {
    MainCanvas = nullptr;
    ShowArcEditorModal = nullptr;
    MarksHooks = MarksHookSet{};
    StaffScoreTest::TearDown();
  }

  static void Arm(int mode) {
    Settings[si::SlurMode] = Settings[si::TieMode] = Settings[si::TupletMode] = 0;
    Settings[mode] = 2;
  }
  // A placement click as the placement routine makes it: its own undo step.
  static std::int16_t Click(int column, int slot, int row) {
    BeginUndoStep();
    if (PlaceArcStart(column, slot, row) == -1) return -1;
    return PlaceArcEnd(column, slot, row);
  }
  static void Note(int column, int slot, int row = 0) { ScoreGrid.At(column, slot, row).SymbolCode = kCodeStaffNote; }
  static const ScoreCell& At(int column, int slot, int row = 0) { return ScoreGrid.Get(column, slot, row); }
  static std::string Item(const char* tag, int pair, double a1 = 0, double l1 = 0, double a2 = 0, double l2 = 0) {
    return FormatArcTag(tag, pair, "U", a1, l1, a2, l2);
  }
  // The redraw's walk over a row: the arc cells column by column, then the
  // row end.
  static void DrawRow(int row) {
    for (int c = FirstColumn; c < ColumnCount; ++c) {
      for (int s = -3; s <= 45; ++s)
        if (!ScoreGrid.Get(c, s, row).CellText.empty()) DrawCellArcs(c, s, row);
      BracketLineEnd(c, 46, DisplayRowOfGridRow(row));
    }
  }
  // The crescents drawn: each the outline from the start over the outer
  // edge to the end and back, points (x, y) 0 and 3 the ends.
  std::vector<SurfaceCall> Curves() const { return screen_.CallsOf("FillPolyBezier"); }
  static double Px(double twips) { return RoundHalfEven(twips / 15); }

  RecordingSurface screen_{1200, 1200};
};

// Either click order leaves the head on the left and the tail on the right,
// and undoing the second click gives back exactly the score of the first.
TEST_F(StaffArcsTest, BothClickOrdersPlaceOneArcThatUndoRemovesExactly) {
  struct Case {
    int c1, s1, r1, c2, s2, r2;
    int headColumn, headRow, tailColumn, tailRow;
  };
  const Case cases[] = {
      {10, 26, 0, 14, 26, 0, 10, 0, 14, 0},  // left to right
      {14, 26, 0, 10, 26, 0, 10, 0, 14, 0},  // right to left
      {5, 26, 1, 40, 26, 0, 40, 0, 5, 1},    // into the row above
  };
  for (const Case& k : cases) {
    ResetScore();
    InitUndoStacks();
    ArcPairCounter = 0;
    Arm(si::TieMode);
    ASSERT_EQ(Click(k.c1, k.s1, k.r1), -1);
    const ScoreCell first = At(k.c1, k.s1, k.r1);
    ASSERT_EQ(Click(k.c2, k.s2, k.r2), -2);
    const ScoreCell& head = At(k.headColumn, 26, k.headRow);
    const ScoreCell& tail = At(k.tailColumn, 26, k.tailRow);
    EXPECT_EQ(head.SymbolCode, 30) << k.c1;
    EXPECT_EQ(tail.SymbolCode, 31) << k.c1;
    EXPECT_TRUE(HasArcTag(head.CellText, kTieHead) && !HasArcTag(head.CellText, kTieTail)) << head.CellText;
    EXPECT_TRUE(HasArcTag(tail.CellText, kTieTail) && !HasArcTag(tail.CellText, kTieHead)) << tail.CellText;
    EXPECT_EQ(Settings[si::TieMode], 2) << "armed again for the next tie";

    ASSERT_TRUE(UndoLastStep());
    EXPECT_EQ(At(k.c1, k.s1, k.r1).CellText, first.CellText) << k.c1;
    EXPECT_EQ(At(k.c1, k.s1, k.r1).SymbolCode, first.SymbolCode) << k.c1;
    EXPECT_EQ(At(k.c2, k.s2, k.r2).CellText, "") << k.c1;
    EXPECT_EQ(At(k.c2, k.s2, k.r2).SymbolCode, 0) << k.c1;
  }
}

TEST_F(StaffArcsTest, HeadsKeepNotesRestsAndOtherItemsAndTheHeadCellTakesNoTail) {
  Note(10, 20);
  ScoreGrid.At(10, 20, 0).CellText = Item(kSlurTail, 4);
  ScoreGrid.At(12, 21, 0).SymbolCode = 2;
  Arm(si::SlurMode);
  ASSERT_EQ(Click(10, 20, 0), -1);
  EXPECT_EQ(At(10, 20).SymbolCode, kCodeStaffNote);
  EXPECT_EQ(At(10, 20).CellText, Item(kSlurTail, 4) + Item(kSlurHead, 1)) << "a note ending one slur starts the next";
  EXPECT_EQ(At(10, 20).CellText.substr(At(10, 20).CellText.size() - 24), "~U~-0.00~0.00~-0.00~0.00");

  const std::string before = At(10, 20).CellText;
  EXPECT_EQ(Click(10, 20, 0), -2);
  EXPECT_EQ(At(10, 20).CellText, before) << "nothing placed on the head itself";
  EXPECT_EQ(Settings[si::SlurMode], 1) << "still waiting for the tail";

  ScoreGrid.At(12, 21, 0).SymbolCode = 2;
  Arm(si::TupletMode);
  ASSERT_EQ(Click(12, 21, 0), -1);
  EXPECT_EQ(At(12, 21).SymbolCode, 2);
}

// The editor shapes a slur between two columns; every other arc starts
// from the default curve of its half of the staff, whatever the editor
// last returned.
TEST_F(StaffArcsTest, OnlyASlurTheEditorShapedTakesItsValues) {
  ArcEditor.A1 = 1.5f;
  ArcEditor.L1 = 0.9f;
  ArcEditor.A2 = 1.25f;
  ArcEditor.L2 = 0.8f;
  int shown = 0;
  ShowArcEditorModal = [&] {
    ++shown;
    ArcEditor.A1 = 6.1f;
    ArcEditor.L1 = 0.5f;
    ArcEditor.A2 = 0.2f;
    ArcEditor.L2 = 0.5f;
  };
  struct Case {
    int mode, column2, slot1, slot2;
    const char* tail;
    ArcShapeValues expected;
  };
  const Case cases[] = {
      {si::TieMode, 14, 30, 30, kTieTail, {-5.95, 0.38, -0.33, 0.38}},
      {si::TupletMode, 14, 16, 18, kTupletTail, {5.95, 0.38, 0.33, 0.38}},
      {si::SlurMode, 10, 16, 20, kSlurTail, {5.95, 0.38, 0.33, 0.38}},  // same column: no editor
      {si::SlurMode, 14, 16, 20, kSlurTail, {6.1, 0.5, 0.2, 0.5}},
  };
  int row = 0;
  for (const Case& k : cases) {
    Arm(k.mode);
    ASSERT_EQ(Click(10, k.slot1, row), -1);
    ASSERT_EQ(Click(k.column2, k.slot2, row), -2);
    ArcShape item;
    const int tailColumn = k.column2 == 10 ? 10 : k.column2;
    const int tailSlot = k.column2 == 10 ? k.slot1 : k.slot2;
    ASSERT_TRUE(FindArcTag(At(tailColumn, tailSlot, row).CellText, k.tail, item)) << row;
    EXPECT_NEAR(item.A1, k.expected.a1, 0.006) << row;
    EXPECT_NEAR(item.L1, k.expected.l1, 0.006) << row;
    EXPECT_NEAR(item.A2, k.expected.a2, 0.006) << row;
    EXPECT_NEAR(item.L2, k.expected.l2, 0.006) << row;
    ++row;
  }
  EXPECT_EQ(shown, 1);
}

TEST_F(StaffArcsTest, SamePitchSlurIsPlacedThenExplainedAndTheToolIsReleasedOnRequest) {
  Settings[si::TieProcessPasses] = 0;
  Arm(si::SlurMode);
  Click(10, 20, 0);
  dialogs::QueueMsgBoxAnswer(vbOK);
  ASSERT_EQ(Click(14, 20, 0), -2);
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_TRUE(HasArcTag(At(14, 20).CellText, kSlurTail));
  EXPECT_EQ(Settings[si::SlurMode], 0);

  // A tie between different pitches says nothing.
  Arm(si::TieMode);
  Click(16, 20, 0);
  Click(18, 22, 0);
  EXPECT_EQ(dialogs::Asked().size(), 1u);
}

TEST_F(StaffArcsTest, TurningOverNegatesTheLastItemsAnglesAndUndoes) {
  ScoreGrid.At(10, 20, 0).CellText = Item(kSlurHead, 2, 5.95, 0.38, 0.33, 0.38) + Item(kSlurTail, 1, -6, 0.4, -0.2, 0.4);
  FlipArcDirection(10, 20, 0);
  EXPECT_EQ(At(10, 20).CellText, Item(kSlurHead, 2, 5.95, 0.38, 0.33, 0.38) + Item(kSlurTail, 1, 6, 0.4, 0.2, 0.4));
  FlipArcDirection(10, 20, 0);
  EXPECT_EQ(At(10, 20).CellText, Item(kSlurHead, 2, 5.95, 0.38, 0.33, 0.38) + Item(kSlurTail, 1, -6, 0.4, -0.2, 0.4));
  ASSERT_TRUE(UndoLastStep());
  EXPECT_EQ(At(10, 20).CellText, Item(kSlurHead, 2, 5.95, 0.38, 0.33, 0.38) + Item(kSlurTail, 1, 6, 0.4, 0.2, 0.4));
  FlipArcDirection(11, 20, 0);
  EXPECT_EQ(At(11, 20).CellText, "");
}

// A slur between two marks' cells (no notes there) joins the points
// clicked, bent by the tail's shape.
TEST_F(StaffArcsTest, SlurOnOneRowIsOneCurveWithTheTailsShape) {
  ScoreGrid.At(10, 20, 0).CellText = Item(kSlurHead, 3);
  ScoreGrid.At(16, 22, 0).CellText = Item(kSlurTail, 3, 5.95, 0.38, 0.33, 0.38);
  DrawRow(0);
  const auto curves = Curves();
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves[0].args[0], Px(ColumnToX(10, 0)));
  EXPECT_EQ(curves[0].args[1], Px(SlotToY(20, 0)));
  EXPECT_EQ(curves[0].args[6], Px(ColumnToX(16, 0)));
  EXPECT_EQ(curves[0].args[7], Px(SlotToY(22, 0)));
  EXPECT_LT(curves[0].args[3], curves[0].args[1]) << "bent above the chord";
  EXPECT_TRUE(PendingBracketStack.empty());
}

// Head on row 0, tail on row 2: row 0 draws up to the staff's end, row 1
// nothing, row 2 from after its head; each part level and on the side
// the tail's shape gives. The stack keeps the closed head for its tail.
TEST_F(StaffArcsTest, ArcAcrossRowsIsDrawnToTheRowEndAndFromTheRowStart) {
  ScoreGrid.At(50, 20, 0).CellText = Item(kSlurHead, 5);
  ScoreGrid.At(6, 24, 2).CellText = Item(kSlurTail, 5, 5.95, 0.38, 0.33, 0.38);
  DrawRow(0);
  ASSERT_EQ(Curves().size(), 1u);
  const auto out = Curves()[0].args;
  EXPECT_EQ(out[0], Px(ColumnToX(50, 0)));
  EXPECT_EQ(out[6], Px(ColumnToX(ColumnCount - 1, 0))) << "to the staff's end";
  EXPECT_EQ(out[7], out[1]) << "level";
  EXPECT_LT(out[3], out[1]) << "above";
  ASSERT_EQ(PendingBracketStack.size(), 1u);
  EXPECT_EQ(PendingBracketStack[0].open, 0);
  screen_.ClearCalls();
  DrawRow(1);
  EXPECT_TRUE(Curves().empty());
  DrawRow(2);
  ASSERT_EQ(Curves().size(), 1u);
  const auto in = Curves()[0].args;
  EXPECT_EQ(in[0], Px(ArcRowStartX(2))) << "after the row head";
  EXPECT_EQ(in[1], Px(SlotToY(24, 2))) << "level with the tail";
  EXPECT_EQ(in[6], Px(ColumnToX(6, 2)));
  EXPECT_LT(in[3], in[1]) << "above";
}

// A tie joins each note of its chain to the next at the tail's pitch, over
// the heads on the side away from the stem (stemless notes by the side of
// the middle line they stand on): from past the middle of one head to
// before the middle of the next.
TEST_F(StaffArcsTest, TieJoinsNeighbouringNotesAtTheTailsPitchOnTheStaffsSide) {
  struct Case {
    int slot;
    bool above;
  };
  for (const Case& k : {Case{22, true}, Case{24, false}}) {
    SCOPED_TRACE(k.slot);
    ResetScore();
    ClearPendingBrackets();
    screen_.ClearCalls();
    for (int c : {10, 13, 16}) Note(c, k.slot);
    Note(12, k.slot + 2);  // another pitch: not joined
    ScoreGrid.At(10, k.slot, 0).CellText = Item(kTieHead, 1);
    ScoreGrid.At(16, k.slot, 0).CellText = Item(kTieTail, 1, 1, 1, 1, 1);
    DrawRow(0);
    const auto curves = Curves();
    ASSERT_EQ(curves.size(), 2u);
    const double head = Px(SlotToY(k.slot, 0));
    for (std::size_t i = 0; i < 2; ++i) {
      const int from = i == 0 ? 13 : 10, to = i == 0 ? 16 : 13;
      const auto& a = curves[i].args;
      EXPECT_GT(a[0], Px(ColumnToX(from, 0))) << "past the middle of its first head";
      EXPECT_LT(a[6], Px(ColumnToX(to, 0))) << "before the middle of its second";
      EXPECT_EQ(a[1] < head, k.above);
      EXPECT_EQ(a[7] < head, k.above);
      EXPECT_EQ(a[3] < a[1], k.above) << "bent away from the notes";
    }
  }
}

// Each tie of a chain whose notes share one pair number (the head on the
// first note, a tail on each later one) joins its own two notes.
TEST_F(StaffArcsTest, EachTieOfAChainJoinsItsOwnTwoNotes) {
  for (int c : {10, 14, 18}) Note(c, 22);
  ScoreGrid.At(10, 22, 0).CellText = Item(kTieHead, 1);
  ScoreGrid.At(14, 22, 0).CellText = Item(kTieTail, 1);
  ScoreGrid.At(18, 22, 0).CellText = Item(kTieTail, 1);
  DrawRow(0);
  const auto curves = Curves();
  ASSERT_EQ(curves.size(), 2u) << "two ties";
  EXPECT_GT(curves[0].args[0], Px(ColumnToX(10, 0)));
  EXPECT_LT(curves[0].args[6], Px(ColumnToX(14, 0)));
  EXPECT_GT(curves[1].args[0], Px(ColumnToX(14, 0))) << "from the middle note";
  EXPECT_LT(curves[1].args[6], Px(ColumnToX(18, 0)));
  EXPECT_TRUE(PendingBracketStack.empty());
}

// A tie over a system break runs level with its notes to the end of the
// staff, and on the next row from after the row head (clef and key) to its
// note; a chain goes on from there to its next note.
TEST_F(StaffArcsTest, ATieBrokenAtASystemsEndEndsThereAndStartsAgainAfterTheNextRowsHead) {
  Settings[si::VoiceCount] = 1;
  ScoreGrid.At(FirstColumn, kHeadCellSlot, 1).SymbolCode = 19;
  ScoreGrid.At(FirstColumn, kHeadCellSlot, 1).AccidentalCode = 4;
  struct Case {
    int slot;
    std::vector<int> earlier;  // the chain's notes on row 0: the head, then tails
    std::vector<int> later;    // its tails on row 1
  };
  for (const Case& k : {Case{20, {50}, {8}}, Case{26, {40, 52}, {8, 14}}}) {
    SCOPED_TRACE("slot " + std::to_string(k.slot));
    ClearPendingBrackets();
    screen_.ClearCalls();
    for (std::size_t i = 0; i < k.earlier.size(); ++i) {
      Note(k.earlier[i], k.slot, 0);
      ScoreGrid.At(k.earlier[i], k.slot, 0).CellText = Item(i == 0 ? kTieHead : kTieTail, 7);
    }
    for (const int c : k.later) {
      Note(c, k.slot, 1);
      ScoreGrid.At(c, k.slot, 1).CellText = Item(kTieTail, 7);
    }
    DrawRow(0);
    auto curves = Curves();
    ASSERT_EQ(curves.size(), k.earlier.size());
    const SurfaceCall out = curves.back();
    EXPECT_GT(out.args[0], Px(ColumnToX(k.earlier.back(), 0))) << "from the last note";
    EXPECT_EQ(out.args[7], out.args[1]) << "level";
    const double staffEnd = (ColumnToX(ColumnCount, 0) - 150) / 15;
    for (std::size_t p = 0; p < out.args.size(); p += 2) EXPECT_LE(out.args[p], staffEnd) << "point " << p / 2 << " past the staff's end";
    screen_.ClearCalls();
    DrawRow(1);
    curves = Curves();
    ASSERT_EQ(curves.size(), k.later.size());
    const auto& in = curves.front();
    const double keyEnd = (ColumnToX(FirstColumn, 1) + kKeySignatureStart + 4 * kKeySignatureStep) / 15;
    for (std::size_t p = 0; p < in.args.size(); p += 2) EXPECT_GE(in.args[p], keyEnd) << "point " << p / 2 << " in the key signature";
    EXPECT_EQ(in.args[7], in.args[1]) << "level";
    EXPECT_EQ(in.args[1], out.args[1] - Px(SlotToY(k.slot, 0)) + Px(SlotToY(k.slot, 1))) << "as far from its note";
    EXPECT_LT(in.args[6], Px(ColumnToX(k.later.front(), 1))) << "to its note";
    if (k.later.size() > 1) {
      EXPECT_GT(curves[1].args[0], Px(ColumnToX(k.later[0], 1))) << "the chain goes on";
    }
    for (std::size_t i = 0; i < k.earlier.size(); ++i) ScoreGrid.At(k.earlier[i], k.slot, 0) = ScoreCell{};
    for (const int c : k.later) ScoreGrid.At(c, k.slot, 1) = ScoreCell{};
  }
}

// On a staff the count of unbeamed notes stands in the gap of a bracket
// on the stems' side, as in print, instead of over an arc.
TEST_F(StaffArcsTest, TripletOfUnbeamedNotesShowsItsCountInABracket) {
  for (int c : {10, 12, 14}) Note(c, 24);
  ScoreGrid.At(10, 20, 0) = ScoreCell{};
  ScoreGrid.At(10, 20, 0).SymbolCode = 30;
  ScoreGrid.At(10, 20, 0).CellText = Item(kTupletHead, 2);
  ScoreGrid.At(14, 20, 0).SymbolCode = 31;
  ScoreGrid.At(14, 20, 0).CellText = Item(kTupletTail, 2);
  DrawRow(0);
  const auto printed = screen_.CallsOf("Print");
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].text, "3");
  EXPECT_TRUE(screen_.CallsOf("Circle").empty()) << "no arc";
  // The bracket: its two ends and the line either side of the count, above
  // the up stems' tips.
  int bracket = 0;
  const double tips = SlotToY(24 - 7, 0);
  for (const SurfaceCall& line : screen_.CallsOf("Line"))
    if (line.args[1] < tips && line.args[3] < tips) ++bracket;
  EXPECT_EQ(bracket, 4);
}

// The page redraw hands notes and anchors to the arc drawing and closes
// its rows; a second redraw starts with an empty stack.
TEST_F(StaffArcsTest, PageRedrawDrawsTheArcsOfNotesAndAnchors) {
  for (int c : {10, 14}) PutSymbol(ScoreGrid.At(c, 22, 0), kCodeStaffNote, c, 0);
  ScoreGrid.At(10, 22, 0).CellText = Item(kTieHead, 1);
  ScoreGrid.At(14, 22, 0).CellText = Item(kTieTail, 1);
  PutSymbol(ScoreGrid.At(40, 18, 0), 30, 40, 0);
  ScoreGrid.At(40, 18, 0).CellText = Item(kSlurHead, 2);
  for (int pass = 0; pass < 2; ++pass) {
    screen_.ClearCalls();
    RedrawPage(0);
    EXPECT_EQ(Curves().size(), 1u) << "the tie; a slur still waiting for its tail draws nothing";
  }
  PutSymbol(ScoreGrid.At(12, 18, 1), 31, 12, 1);
  ScoreGrid.At(12, 18, 1).CellText = Item(kSlurTail, 2);
  for (int pass = 0; pass < 2; ++pass) {
    screen_.ClearCalls();
    RedrawPage(0);
    EXPECT_GE(Curves().size(), 3u) << "the tie, and the slur to the row end and on from the next row's start";
  }
}

TEST_F(StaffArcsTest, NineOpenHeadsAreAllKept) {
  for (int i = 1; i <= 9; ++i) PushPendingBracket(i, 20, 0, i);
  EXPECT_EQ(FindPendingBracket(1), 8);
  EXPECT_EQ(FindPendingBracket(9), 0);
  RemovePendingBracket(8);
  EXPECT_EQ(FindPendingBracket(1), -1);
  RemovePendingBracket(-1);
  EXPECT_EQ(PendingBracketStack.size(), 8u);
}

TEST_F(StaffArcsTest, ArcAndBracketKinds) {
  const ArcShapeValues none{};
  float from = 10, to = 10;
  EXPECT_EQ(DrawArcs(from, 20, to, 20, 0, kArcTupletArch, none), 0.0f) << "both ends in one column";
  from = 10, to = 10.0f;
  EXPECT_EQ(DrawArcs(from, 20, to, 20, 0, kArcCurve, none), 0.0f);
  EXPECT_TRUE(screen_.Calls().empty());

  struct Case {
    float from, to;
    double start, end;
  };
  const Case halves[] = {
      {static_cast<float>(FirstColumn), 8, 0.785375, 1.57075},            // comes from the previous row
      {50, static_cast<float>(ColumnCount + 1), 1.57075, 2.356125},       // goes on in the next row
      {10, 14, 0.785375, 2.356125},
  };
  for (const Case& k : halves) {
    screen_.ClearCalls();
    from = k.from;
    to = k.to;
    EXPECT_GT(DrawArcs(from, 20, to, 20, 0, kArcTupletArch, none), 0.0f);
    const auto arcs = screen_.CallsOf("Circle");
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_DOUBLE_EQ(arcs[0].args[3], k.start) << k.from;
    EXPECT_DOUBLE_EQ(arcs[0].args[4], k.end) << k.from;
  }
  from = static_cast<float>(FirstColumn);
  to = 8;
  DrawArcs(from, 20, to, 20, 0, kArcTupletArch, none);
  EXPECT_FLOAT_EQ(from, FirstColumn + 0.5f) << "the caller's column moves too";

  // Brackets: level, with ticks down; one coming from the row before (from
  // the row's first column) goes on without the tick that begins one.
  screen_.ClearCalls();
  from = static_cast<float>(FirstColumn);
  to = 8;
  EXPECT_EQ(DrawArcs(from, 20, to, 20, 0, kArcBracket, none), 0.0f);
  EXPECT_EQ(screen_.CallsOf("Line").size(), 2u) << "the line and its end tick";
  screen_.ClearCalls();
  from = 10;
  DrawArcs(from, 20, to = 14, 20, 0, kArcBracket, none);
  EXPECT_EQ(screen_.CallsOf("Line").size(), 3u) << "the line and both ticks";
  screen_.ClearCalls();
  from = 10;
  DrawArcs(from, 20, to = 14, 20, 0, kArcOpenBracket, none);
  EXPECT_EQ(screen_.CallsOf("Line").size(), 2u);
  screen_.ClearCalls();
  from = 10;
  DrawArcs(from, 20, to = 14, 20, 0, kArcLine, none);
  EXPECT_EQ(screen_.CallsOf("Line").size(), 1u);
}

}  // namespace
}  // namespace lor
