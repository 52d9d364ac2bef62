#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/SettingsSet.h"
#include "core/Undo.h"
#include "lornum/marks/ArcShapeDrawing.h"
#include "lornum/marks/StaffArcDrawing.h"
#include "lornum/render/NumberedArcs.h"
#include "lornum/render/OutputDevice.h"
#include "playback/ArcCompilerMarks.h"
#include "marks/ArcTag.h"
#include "marks/KeyPlacement.h"
#include "platform/RecordingSurface.h"
#include "platform/Rounding.h"
#include "playback/CompilerState.h"
#include "render/Coordinates.h"
#include "render/RedrawState.h"
#include "render/VisibleRows.h"
#include "render/staff/RowStartSymbols.h"
#include "tests/marks/MarksFixture.h"

namespace lor {

using namespace lornum;
namespace {

// Voice 0 on a staff, voice 1 numbered; two systems on the screen page.
class StaffArcsTest : public MarksTest {
 protected:
  void SetUp() override {
    MarksTest::SetUp();
    Settings[si::VoiceCount] = 2;
    Settings[si::LastRow] = 3;
    Settings[si::FirstShownRow] = 0;
    Settings[si::HideControlMarks] = 1;
    VoiceNotation[0] = 0;
    ScreenRowCount = 4;
    RebuildVisibleRowMap();
    Pic0 = &picture_;
    PrintMode = 0;
    DrawSlotHeight = RoundHalfEven(SlotHeight);
    ClearPendingBrackets();
  }
  void TearDown() override {
    Pic0 = nullptr;
    MarksTest::TearDown();
  }
  static void Item(int column, int slot, int row, const char* tag, int pair, const char* dir = "U") {
    ScoreCell& cell = ScoreGrid.At(column, slot, row);
    if (cell.SymbolCode == 0) cell.SymbolCode = 30;
    cell.CellText += FormatArcTag(tag, pair, dir, 0, 0, 0, 0);
  }
  // The redraw's walk over the row: every arc cell, left to right.
  static void DrawRow(int row, int from, int to, int slot) {
    for (int c = from; c <= to; ++c)
      if (!ScoreGrid.Get(c, slot, row).CellText.empty()) DrawCellArcs(c, slot, row);
  }

  RecordingSurface picture_{1200, 1200};
};

TEST_F(StaffArcsTest, TupletArchShowsAndStoresItsNoteCount) {
  for (int c : {5, 6, 7}) ScoreGrid.At(c, 20, 0).SymbolCode = kCodeStaffNote;
  Item(5, 20, 0, kTupletHead, 4);
  Item(7, 20, 0, kTupletTail, 4);
  DrawRow(0, 5, 7, 20);
  EXPECT_EQ(ScoreGrid.Get(5, 20, 0).TupletNumber, 3);
  const auto printed = picture_.CallsOf("Print");
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].text, "3");
  // The number stands over the middle of the span, with no second offset.
  ScoreLeft = 600;
  picture_.ClearCalls();
  DrawRow(0, 5, 7, 20);
  EXPECT_DOUBLE_EQ(picture_.CallsOf("Print")[0].args[0], RoundHalfEven(FractionalColumnToX(6.0f, 0) - 150));
  ScoreLeft = 0;
  EXPECT_EQ(picture_.CallsOf("Circle").size(), 1u) << "the arch";
  EXPECT_EQ(FindPendingBracket(4), -1) << "the head record is gone";
}

TEST_F(StaffArcsTest, SlursAndTiesOfStaffRowsAreCurvesWithTheirLabels) {
  Settings[si::HideControlMarks] = 0;
  Item(5, 20, 0, kSlurHead, 12);
  Item(9, 22, 0, kSlurTail, 12);
  DrawRow(0, 5, 9, 20);
  DrawRow(0, 9, 9, 22);
  std::vector<std::string> labels;
  for (const SurfaceCall& c : picture_.CallsOf("Print")) labels.push_back(c.text);
  EXPECT_EQ(labels, (std::vector<std::string>{"t12", "w12"}));
  EXPECT_EQ(picture_.CallsOf("Circle").size(), 2u) << "the two label rings";
  EXPECT_EQ(picture_.CallsOf("PolyBezier").size(), 2u) << "the slur, stroked twice";

  // A tie over three notes of one pitch: a curve between each neighbouring
  // pair, filled as an engraved tie, thicker in its middle than at its ends.
  picture_.ClearCalls();
  for (int c : {12, 14, 16}) ScoreGrid.At(c, 24, 0).SymbolCode = kCodeStaffNote;
  Item(12, 24, 0, kTieHead, 13);
  Item(16, 24, 0, kTieTail, 13);
  DrawRow(0, 12, 16, 24);
  EXPECT_TRUE(picture_.CallsOf("PolyBezier").empty());
  auto curves = picture_.CallsOf("FillPolyBezier");
  ASSERT_EQ(curves.size(), 2u);
  std::sort(curves.begin(), curves.end(), [](const SurfaceCall& a, const SurfaceCall& b) { return a.args[0] < b.args[0]; });
  ASSERT_EQ(curves[0].args.size(), 14u) << "its upper and lower edge";
  EXPECT_LT(curves[0].args[0], curves[0].args[6]) << "left to right";
  EXPECT_LT(curves[0].args[6], curves[1].args[0]) << "the second leaves the middle note after the first reaches it";
  EXPECT_NE(curves[0].args[3], curves[0].args[11]) << "the edges part in the middle";
}

TEST_F(StaffArcsTest, TailWithoutItsHeadDrawsNothingInsideOneSystem) {
  Item(9, 22, 2, kSlurTail, 7);
  ScoreGrid.At(9, 22, 2).ArcFlags = 1;
  Settings[si::HideControlMarks] = 0;
  DrawRow(2, 9, 9, 22);
  EXPECT_EQ(picture_.CallsOf("Circle").size(), 1u) << "the label ring only";
  EXPECT_TRUE(picture_.CallsOf("LineTo").empty());
}

// A head left open at the end of its row is closed there once; the head of
// an arc whose tail lies on another voice of the same system stays open.
TEST_F(StaffArcsTest, RowEndClosesTheArcsThatGoOnToTheNextSystem) {
  Item(50, 20, 0, kSlurHead, 3);
  Item(52, 18, 0, kTieHead, 4);
  ScoreGrid.At(52, 18, 0).ArcFlags = 1;
  DrawRow(0, 50, 52, 20);
  DrawRow(0, 52, 52, 18);
  ASSERT_EQ(FindPendingBracket(3), 1);
  ASSERT_EQ(FindPendingBracket(4), 0);
  ArcLineBoundary(ColumnCount - 2, 46, 0);
  EXPECT_EQ(PendingBracketStack[1].open, 1) << "not yet the row end";
  ArcLineBoundary(ColumnCount - 1, 46, 0);
  EXPECT_EQ(PendingBracketStack[1].open, 0);
  EXPECT_EQ(PendingBracketStack[0].open, 1);
  EXPECT_EQ(FindPendingBracket(3), 1) << "the tail on the next system still finds its head";
}

// An ending that goes on into the next system: its first part runs to the
// row's last bar line, hooked at its start only, and the part on the next
// row goes on from the row's start without the hook that begins an ending,
// to the hook at its end.
TEST_F(StaffArcsTest, AnEndingGoesOnIntoTheNextRowWithoutANewHook) {
  // Voice 1 is numbered: display rows 1 and 3.
  const int first = 1, next = 3, lastBar = 50;
  ScoreGrid.At(lastBar, kSlotBarLine, first).SymbolCode = kCodeBarLine;
  ScoreGrid.At(40, kSlotJumpMark, first).SymbolCode = kCodeJumpMark;
  ScoreGrid.At(40, kSlotJumpMark, first).CellText = "1.";
  ScoreGrid.At(17, kSlotJumpMark, next).SymbolCode = kCodeJumpTarget;
  auto verticals = [this] {
    std::vector<int> xs;
    for (const SurfaceCall& c : picture_.CallsOf("LineTo"))
      if (c.args[0] == c.args[2]) xs.push_back(static_cast<int>(c.args[0]));
    return xs;
  };
  auto horizontal = [this]() -> std::pair<int, int> {
    for (const SurfaceCall& c : picture_.CallsOf("LineTo"))
      if (c.args[1] == c.args[3]) return {static_cast<int>(c.args[0]), static_cast<int>(c.args[2])};
    return {0, 0};
  };
  const auto px = [](double twips) { return RoundHalfEven(twips / 15); };

  ArcLineBoundary(FirstColumn, 46, first);
  CloseArcsAtLineEnd(FirstColumn, 46, first);
  TextSpanHead(0, 0, 40, kSlotJumpMark, first, first);
  picture_.ClearCalls();
  CloseArcsAtLineEnd(ColumnCount - 1, 46, first);
  EXPECT_EQ(verticals(), std::vector<int>{px(ColumnToX(40, first))}) << "the hook at the start only";
  EXPECT_EQ(horizontal().second, px(ColumnToX(lastBar, first))) << "to the row's last bar line";

  picture_.ClearCalls();
  ArcLineBoundary(FirstColumn, 46, next);
  CloseArcsAtLineEnd(FirstColumn, 46, next);
  TextSpanTail(0, 0, 17, kSlotJumpMark, next, next);
  EXPECT_EQ(verticals(), std::vector<int>{px(ColumnToX(17, next))}) << "the hook at its end only";
  EXPECT_LT(horizontal().first, px(ColumnToX(FirstNoteColumn, next))) << "from the row's start";
}

// A first ending is drawn to the repeat's bar line that closes it, as it
// is played, also where its end mark stands on the next row, on the note
// where the music goes on: hooked at that bar line on its own row, and
// nothing drawn on the next; a repeat's bar line on the next row ends the
// part drawn there.
TEST_F(StaffArcsTest, AnEndingEndsAtTheRepeatBarLineThatClosesItOverARowBreak) {
  struct Case {
    const char* what;
    int firstRowBar;                 // the code of the first row's last bar line, at column 50
    int nextRowRepeat;               // a repeat's bar line on the next row, or 0
    std::vector<int> firstRowHooks;  // columns
    int firstRowEnd;
    std::vector<int> nextRowHooks;  // none drawn: nothing drawn on the next row
    int nextRowEnd;
  };
  const Case cases[] = {
      {"the repeat ends the first row", kCodeRepeatEnd, 0, {40, 50}, 50, {}, 0},
      {"the repeat stands on the next row", kCodeBarLine, 10, {40}, 50, {10}, 10},
  };
  const int first = 1, next = 3, endMark = 14;  // voice 1 is numbered: display rows 1 and 3
  std::vector<std::pair<int, int>> written;     // columns and rows, emptied for the next case
  const auto put = [&written](int column, int slot, int row, std::int16_t code) {
    ScoreGrid.At(column, slot, row).SymbolCode = code;
    ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode += 1;
    written.emplace_back(column, row);
  };
  const auto px = [](double twips) { return RoundHalfEven(twips / 15); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [column, row] : written)
      for (const int slot : {kSlotJumpMark, kSlotBarLine, kSlotOccupancy})
        ScoreGrid.At(column, slot, row) = ScoreCell{};
    written.clear();
    put(50, kSlotBarLine, first, static_cast<std::int16_t>(c.firstRowBar));
    put(40, kSlotJumpMark, first, kCodeJumpMark);
    ScoreGrid.At(40, kSlotJumpMark, first).CellText = "1.";
    if (c.nextRowRepeat != 0) put(c.nextRowRepeat, kSlotBarLine, next, kCodeRepeatEnd);
    put(endMark, kSlotJumpMark, next, kCodeJumpTarget);
    // The hooks drawn and the right end of the bracket's line, in pixels.
    const auto drawn = [this] {
      std::vector<int> hooks;
      int end = 0;
      for (const SurfaceCall& call : picture_.CallsOf("LineTo")) {
        if (call.args[0] == call.args[2]) hooks.push_back(static_cast<int>(call.args[0]));
        if (call.args[1] == call.args[3]) end = static_cast<int>(call.args[2]);
      }
      return std::pair{hooks, end};
    };
    const auto pixels = [&px](const std::vector<int>& columns, int row) {
      std::vector<int> xs;
      for (const int column : columns) xs.push_back(px(ColumnToX(column, row)));
      return xs;
    };

    ArcLineBoundary(FirstColumn, 46, first);
    CloseArcsAtLineEnd(FirstColumn, 46, first);
    TextSpanHead(0, 0, 40, kSlotJumpMark, first, first);
    picture_.ClearCalls();
    CloseArcsAtLineEnd(ColumnCount - 1, 46, first);
    const auto [firstHooks, firstEnd] = drawn();
    EXPECT_EQ(firstHooks, pixels(c.firstRowHooks, first));
    EXPECT_EQ(firstEnd, px(ColumnToX(c.firstRowEnd, first)));

    picture_.ClearCalls();
    ArcLineBoundary(FirstColumn, 46, next);
    CloseArcsAtLineEnd(FirstColumn, 46, next);
    TextSpanTail(0, 0, endMark, kSlotJumpMark, next, next);
    const auto [nextHooks, nextEnd] = drawn();
    EXPECT_EQ(nextHooks, pixels(c.nextRowHooks, next));
    EXPECT_EQ(nextEnd, c.nextRowEnd == 0 ? 0 : px(ColumnToX(c.nextRowEnd, next)));
  }
}

TEST_F(StaffArcsTest, StackKeepsEightHeadsAndFindsTheOldestMatch) {
  for (int i = 1; i <= 9; ++i) PushPendingBracket(i, 20, 0, i);
  EXPECT_EQ(FindPendingBracket(1), -1) << "the first head was dropped";
  EXPECT_EQ(FindPendingBracket(9), 0);
  EXPECT_EQ(FindPendingBracket(2), 7);
  PushPendingBracket(50, 20, 0, 9);
  EXPECT_EQ(FindPendingBracket(9), 1);
  RemovePendingBracket(0);
  EXPECT_EQ(PendingBracketStack[0].column, 9);
  EXPECT_EQ(PendingBracketStack[7].pair, 0);
  RemovePendingBracket(-1);
  RemovePendingBracket(8);
}

TEST_F(StaffArcsTest, ArcGeometryEdgeCases) {
  std::int32_t lift = -1;
  float x1 = 10;
  EXPECT_EQ(DrawArcs(x1, 20, 10, 20, 1, 1, 0, lift, 0, 0, 0, 0), 0.0f) << "both ends in one column";
  x1 = 10;
  EXPECT_EQ(DrawArcs(x1, 20, 16, 20, 0, 0, 2, lift, 0, 0, 0, 0), 0.0f) << "a slur of a staff row";
  EXPECT_TRUE(picture_.CallsOf("Circle").empty());
  x1 = 10;
  EXPECT_GT(DrawArcs(x1, 20, 16, 20, 0, 0, 0, lift, 0, 0, 0, 0), 0.0f);
  EXPECT_EQ(lift, 0);
  x1 = 10;
  EXPECT_GT(DrawArcs(x1, 20, 16, 20, 1, 1, 2, lift, 0, 0, 0, 0), 0.0f);
  EXPECT_EQ(lift, 3) << "numbered rows raise their arches";
  x1 = static_cast<float>(FirstNoteColumn - 1);
  DrawArcs(x1, 20, 8, 20, 1, 1, 0, lift, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(x1, FirstNoteColumn - 0.5f) << "the caller's column moves too";
  const auto arcs = picture_.CallsOf("Circle");
  ASSERT_FALSE(arcs.empty());
  EXPECT_DOUBLE_EQ(arcs.back().args[3], 0.785375);
  EXPECT_DOUBLE_EQ(arcs.back().args[4], 1.57075);
}

TEST_F(StaffArcsTest, CompilerFollowsTheItemsOfOneCell) {
  CompilerWork = CompilerWorkState{};
  ScoreCell& cell = ScoreGrid.At(10, 20, 0);
  cell.CellText = FormatArcTag(kSlurHead, 1, "", 0, 0, 0, 0) + FormatArcTag(kTieTail, 2, "", 0, 0, 0, 0) +
                  FormatArcTag(kTupletHead, 3, "", 0, 0, 0, 0);
  cell.TupletNumber = 3;
  CompilerWork.TieState[20] = 2;
  TieRecordEntry& t = CompilerWork.TieRecord(20);
  t.HeadColumn = 6;
  t.HeadSlot = 20;
  t.HeadRow = 0;
  t.SumPlayLength = 1500;
  t.SumSoundLength = 1400;
  t.MaxVelocity = 90;
  MarkArcHeads(10, 20, 0);
  EXPECT_EQ(CompilerWork.InSlur, 1);
  EXPECT_EQ(CompilerWork.InTuplet, 1);
  EXPECT_EQ(CompilerWork.CurrentTupletNumber, 3);
  MarkArcTails(10, 20, 0);
  EXPECT_EQ(CompilerWork.TieState[20], 0);
  EXPECT_EQ(ScoreGrid.Get(6, 20, 0).PlayLength, 1500);
  EXPECT_EQ(ScoreGrid.Get(6, 20, 0).SoundLength, 1400);
  EXPECT_EQ(ScoreGrid.Get(6, 20, 0).Velocity, 90);
  EXPECT_EQ(CompilerWork.InSlur, 1) << "no slur tail in the cell";
}

// What the compiler takes from the items does not wait for a redraw: a
// tuplet's count comes from its notes, and a note that ends one slur and
// starts the next keeps the following notes legato.
TEST_F(StaffArcsTest, CompilerReadsTupletCountsAndSlurChainsFromTheScore) {
  CompilerWork = CompilerWorkState{};
  for (int c : {5, 6, 7}) ScoreGrid.At(c, 20, 0).SymbolCode = kCodeStaffNote;
  Item(5, 20, 0, kTupletHead, 4);
  Item(7, 20, 0, kTupletTail, 4);
  ScoreGrid.At(5, 20, 0).TupletNumber = 7;  // left by an older drawing
  MarkArcHeads(5, 20, 0);
  EXPECT_EQ(CompilerWork.CurrentTupletNumber, 3);

  Item(12, 20, 0, kSlurTail, 8);
  Item(12, 20, 0, kSlurHead, 9);
  CompilerWork.InSlur = 1;
  MarkArcHeads(12, 20, 0);
  MarkArcTails(12, 20, 0);
  EXPECT_EQ(CompilerWork.InSlur, 1);
  Item(14, 20, 0, kSlurTail, 9);
  MarkArcTails(14, 20, 0);
  EXPECT_EQ(CompilerWork.InSlur, 0);
}

TEST_F(StaffArcsTest, KeySignatureGlyphsStepAlongTheStaff) {
  struct Case {
    int clef, k;
    std::size_t glyphs;
    const char* glyph;
    int secondStep;  // slots the second glyph lies below the first
  };
  // Sharps F C G D A E B, flats B E A D G C F; at most seven drawn, a staff
  // space apart (8 pixels), each the sign a note's accidental is.
  const Case cases[] = {
      {0, 0, 0, "", 0}, {0, 9, 7, "3", 3}, {0, -8, 7, "5", -3}, {2, 2, 2, "3", 3}, {3, -2, 2, "5", -3}};
  auto firstY = [this](int clef) {
    picture_.ClearCalls();
    DrawKeySigGlyphs(clef, 1, 3000, 2000);
    return picture_.CallsOf("TextOutA").at(0).args[1] * 15;
  };
  for (const Case& k : cases) {
    picture_.ClearCalls();
    DrawKeySigGlyphs(k.clef, k.k, 3000, 2000);
    const auto printed = picture_.CallsOf("TextOutA");
    ASSERT_EQ(printed.size(), k.glyphs) << k.k;
    if (printed.empty()) continue;
    EXPECT_EQ(printed[0].args[2], k.glyph[0]);
    EXPECT_NEAR(printed[1].args[0] - printed[0].args[0], 10, 1);
    EXPECT_NEAR(printed[1].args[1] - printed[0].args[1], k.secondStep * DrawSlotHeight / 15.0, 1);
  }
  EXPECT_NEAR(firstY(2) - firstY(0), 2 * SlotHeight, 1) << "the bass clef lowers by one staff space";
  EXPECT_DOUBLE_EQ(firstY(6), firstY(0)) << "percussion clefs use the treble places";
}

TEST_F(StaffArcsTest, StaffKeyReachesLaterRowsOfTheVoiceOnlyWithTheScopeBox) {
  KeyDialogClef = 12;
  KeyDialogSharps = -3;
  for (const int scope : {0, -1}) {
    ResetScore();
    Settings[si::VoiceCount] = 2;
    Settings[si::LastRow] = 5;
    KeyDialogScope = scope;
    int slot = 20;
    PlaceKeySignature(FirstColumn + 1, slot, 0);
    for (int row : {0, 2, 4}) {
      const ScoreCell& head = ScoreGrid.Get(FirstColumn, 5, row);
      const bool expected = row == 0 || scope == 0;
      EXPECT_EQ(head.SymbolCode == 19, expected) << row;
      if (expected) {
        EXPECT_EQ(head.DegreeBit, 2);
        EXPECT_EQ(head.AccidentalCode, -3);
      }
    }
    EXPECT_EQ(ScoreGrid.Get(FirstColumn, 5, 1).SymbolCode, 0) << "the numbered voice keeps its head";
  }
  // A click right of the head on the second voice's staff writes that
  // staff's head alone: the first voice keeps its clef.
  KeyDialogClef = 10;
  KeyDialogScope = -1;
  VoiceNotation[1] = 0;
  const ScoreCell first = ScoreGrid.Get(FirstColumn, 5, 0);
  int slot = 20;
  PlaceKeySignature(FirstColumn + 8, slot, 1);
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, 5, 1).SymbolCode, 19);
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, 5, 1).DegreeBit, 0);
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, 5, 0), first);
}

TEST_F(StaffArcsTest, PercussionClefAsksBeforeTheVoiceBecomesADrumVoice) {
  KeyDialogClef = 13;
  KeyDialogScope = -1;
  DrumMapAt(0, 20) = 38;
  dialogs::QueueMsgBoxAnswer(vbYes);
  int slot = 20;
  PlaceKeySignature(FirstColumn, slot, 0);
  EXPECT_EQ(Settings[si::VoiceIsDrum], 1);
  EXPECT_EQ(Settings[si::VoiceProgram], 35);
  EXPECT_EQ(SettingsSet[0].DrumKey(20, 0), 38);
  KeyDialogClef = 10;
  PlaceKeySignature(FirstColumn, slot, 0);
  EXPECT_EQ(Settings[si::VoiceIsDrum], 0);
  EXPECT_EQ(dialogs::Asked().size(), 1u);
}

// Undoing a percussion clef gives the voice its sound back with its head
// cell; redoing makes it a drum voice again.
TEST_F(StaffArcsTest, PercussionConversionIsUndoneWithTheClef) {
  InstallUndoHooks();
  RecreateUndoRings();
  MarksHooks.BeginUndoStep = BeginUndoStep;
  Settings[si::VoiceProgram] = 40;
  SettingsSet[0].DrumKey(20, 0) = 0;
  KeyDialogClef = 13;
  KeyDialogScope = -1;
  KeyDialogSharps = 0;
  DrumMapAt(0, 20) = 38;
  dialogs::QueueMsgBoxAnswer(vbYes);
  int slot = 20;
  PlaceKeySignature(FirstColumn, slot, 0);
  ASSERT_EQ(Settings[si::VoiceIsDrum], 1);
  ASSERT_EQ(ScoreGrid.Get(FirstColumn, 5, 0).DegreeBit, 3);

  ASSERT_TRUE(UndoLastStep());
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, 5, 0).DegreeBit, 0);
  EXPECT_EQ(Settings[si::VoiceIsDrum], 0);
  EXPECT_EQ(Settings[si::VoiceProgram], 40);
  EXPECT_EQ(SettingsSet[0].SetIsDrum[0], 0);
  EXPECT_EQ(SettingsSet[0].DrumKey(20, 0), 0);

  ASSERT_TRUE(RedoNextStep());
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, 5, 0).DegreeBit, 3);
  EXPECT_EQ(Settings[si::VoiceIsDrum], 1);
  EXPECT_EQ(Settings[si::VoiceProgram], 35);
  EXPECT_EQ(SettingsSet[0].DrumKey(20, 0), 38);
}

}  // namespace
}  // namespace lor
