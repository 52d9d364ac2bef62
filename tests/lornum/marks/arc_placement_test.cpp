/*
 * Drives arc placement the way a user does: arm one tool, click a head, click an end, then read
 * the two score cells that now hold the paired items. ArcPlacementTest resets globals these calls
 * share, among them ArcEditor, the editor hook and ArcPairCounter, so the first pair of a test is
 * numbered 0001. Its tests go on to saving, swapped ends, refusal, toolbar release, undo and
 * flipping. The ArcEditorModelTest cases need no score: they reset ArcEditor, set it up with
 * 进入时初始化各点, feed it mouse events and fetch the shape through 返回给主程序, in that order.
 */
#include <cmath>
#include <filesystem>
#include <string>

#include "core/ScoreFile.h"
#include "core/Undo.h"
#include "edit/ToolbarButtons.h"
#include "marks/ArcEditorModel.h"
#include "marks/ArcPlacement.h"
#include "marks/ArcTag.h"
#include "tests/marks/MarksFixture.h"
#include "tests/TempFolder.h"

namespace lor {
namespace {

// Two voices; voice 0 is drawn as a staff, voice 1 as numbers.
class ArcPlacementTest : public MarksTest {
 protected:
  void SetUp() override {
    MarksTest::SetUp();
    // Two voices over rows 0 to 3 make two systems: row 0 is voice 0 of the first, row 3 is voice
    // 1 of the second (3 = 1 * 2 + 1). The refusal test relies on this.
    Settings[si::VoiceCount] = 2;
    Settings[si::LastRow] = 3;
    VoiceNotation[0] = 0;
    ArcEditor = ArcEditorState{};
    // Slurs can be placed with no hook set, as the toolbar and one-pitch tests do.
    ShowArcEditorModal = nullptr;
    ArcPairCounter = 0;
  }
  void TearDown() override {
    // A test's lambda may capture a local by reference, and that local is gone once the test body
    // returns, so the hook must not outlive the test.
    ShowArcEditorModal = nullptr;
    MarksTest::TearDown();
  }
  static void Arm(int mode) {
    // The three modes are cleared first so that a single tool is armed; 2 is the armed value.
    Settings[si::SlurMode] = Settings[si::TieMode] = Settings[si::TupletMode] = 0;
    Settings[mode] = 2;
  }
  // The two clicks of the editor on a staff row.
  static void TwoClicks(int c1, int s1, int r1, int c2, int s2, int r2) {
    // The first click is taken as a head (-1). On the second, PlaceArcStart answers 0 because a
    // head is already waiting, and PlaceArcEnd then completes the pair (-2). A failed ASSERT
    // leaves just this helper, so the calling test runs on.
    ASSERT_EQ(PlaceArcStart(c1, s1, r1), -1);
    ASSERT_EQ(PlaceArcStart(c2, s2, r2), 0);
    ASSERT_EQ(PlaceArcEnd(c2, s2, r2), -2);
  }
  static const std::string& Text(int c, int s, int r) { return ScoreGrid.Get(c, s, r).CellText; }
};

TEST_F(ArcPlacementTest, SlurTieAndTupletByTwoClicksSurviveSaveAndLoad) {
  Put(10, 20, 0, kCodeStaffNote);
  int editorShown = 0;
  // Runs while the slur is being completed and closes the editor at once, so the slur keeps its
  // default shape.
  ShowArcEditorModal = [&] {
    ++editorShown;
    返回给主程序();
  };
  Arm(si::SlurMode);
  TwoClicks(10, 20, 0, 14, 22, 0);
  Arm(si::TieMode);
  TwoClicks(16, 18, 0, 18, 18, 0);
  Arm(si::TupletMode);
  TwoClicks(20, 24, 0, 22, 24, 0);
  EXPECT_EQ(editorShown, 1) << "only the slur is shaped";

  // A staff note keeps its code; empty places become arc mark cells.
  EXPECT_EQ(ScoreGrid.Get(10, 20, 0).SymbolCode, kCodeStaffNote);
  EXPECT_EQ(ScoreGrid.Get(14, 22, 0).SymbolCode, 31);
  EXPECT_EQ(ScoreGrid.Get(16, 18, 0).SymbolCode, 30);
  EXPECT_EQ(Text(10, 20, 0), "~圆滑头~0001~U~-0.00~0.00~-0.00~0.00");
  // ArcEditor still holds the slur's shape here, since the tie and the tuplet did not open the
  // editor.
  EXPECT_EQ(Text(14, 22, 0), FormatArcTag(kSlurTail, 1, "", ArcEditor.A1, ArcEditor.L1, ArcEditor.A2, ArcEditor.L2));
  EXPECT_EQ(Text(16, 18, 0), "~延音头~0002~U~-0.00~0.00~-0.00~0.00");
  // The first 15 bytes cover the kind and the pair number: two tildes, three characters of 3 bytes
  // in UTF-8 and four digits, 1 + 9 + 1 + 4. The shape after them is left open.
  EXPECT_EQ(Text(18, 18, 0).substr(0, 15), "~延音尾~0002");
  EXPECT_EQ(Text(20, 24, 0), "~连音头~0003~U~-0.00~0.00~-0.00~0.00");
  EXPECT_EQ(Text(22, 24, 0).substr(0, 15), "~连音尾~0003");
  // Bit 0 is set on both ends of a completed pair; a lone head has it clear, as the undo test
  // shows. The slots picked are 20, 22, 18 and 18.
  for (int c : {10, 14, 16, 18}) EXPECT_EQ(ScoreGrid.Get(c, c < 16 ? (c == 10 ? 20 : 22) : 18, 0).ArcFlags & 1, 1);

  const test::TempFolder folder("lor_marks_arcs");
  const std::filesystem::path file = folder / "arcs.lor";
  ASSERT_TRUE(SaveScoreFile(file.string()));
  // Copies, because Text returns a reference and ResetScore comes next.
  const std::string slurTail = Text(14, 22, 0), tieTail = Text(18, 18, 0), tupletTail = Text(22, 24, 0);
  ResetScore();
  ASSERT_TRUE(LoadScoreFile(file.string()));
  EXPECT_EQ(Text(10, 20, 0), "~圆滑头~0001~U~-0.00~0.00~-0.00~0.00");
  EXPECT_EQ(Text(14, 22, 0), slurTail);
  EXPECT_EQ(Text(18, 18, 0), tieTail);
  EXPECT_EQ(Text(22, 24, 0), tupletTail);
  EXPECT_EQ(ScoreGrid.Get(14, 22, 0).ArcFlags & 1, 1);
}

TEST_F(ArcPlacementTest, SecondClickBeforeTheFirstSwapsTheEnds) {
  Arm(si::TieMode);
  TwoClicks(20, 18, 0, 12, 18, 0);
  EXPECT_EQ(Text(12, 18, 0).substr(0, 15), "~延音头~0001");
  EXPECT_EQ(Text(20, 18, 0).substr(0, 15), "~延音尾~0001");
  EXPECT_EQ(ScoreGrid.Get(12, 18, 0).SymbolCode, 30);
  EXPECT_EQ(ScoreGrid.Get(20, 18, 0).SymbolCode, 31);
}

TEST_F(ArcPlacementTest, EndsInAnotherVoiceOfAnotherSystemAreRefused) {
  Arm(si::SlurMode);
  ASSERT_EQ(PlaceArcStart(10, 20, 0), -1);
  // The answer has to be queued before the call, which asks its question while it runs.
  dialogs::QueueMsgBoxAnswer(vbOK);
  EXPECT_EQ(PlaceArcEnd(12, 20, 3), 0);
  EXPECT_EQ(Settings[si::SlurMode], 2) << "armed again for a new head";
  EXPECT_EQ(Text(10, 20, 0), "");
  EXPECT_EQ(ScoreGrid.Get(10, 20, 0).SymbolCode, 30);
}

TEST_F(ArcPlacementTest, CompletingReleasesTheButtonOfItsKindOrStaysArmed) {
  struct Case {
    int mode;
    int button;
  };
  for (const Case k : {Case{si::SlurMode, 11}, Case{si::TieMode, 39}, Case{si::TupletMode, 12}}) {
    // Button 11 is pressed in each round to show that completing a tie or a tuplet leaves it
    // alone; for the slur it is the tool's own button.
    SetToolbarButtonPressed(11, true);
    SetToolbarButtonPressed(k.button, true);
    Settings[si::TieProcessPasses] = 0;
    Arm(k.mode);
    TwoClicks(10, 18, 0, 12, 18, 0);
    EXPECT_FALSE(ToolbarButtonPressed(k.button)) << k.button;
    if (k.button != 11) {
      EXPECT_TRUE(ToolbarButtonPressed(11)) << "another tool's button stays";
    }
    EXPECT_EQ(Settings[k.mode], 0);

    // With 1 here the tool stays armed for the next arc, and this one setting governs all three
    // modes.
    Settings[si::TieProcessPasses] = 1;
    Arm(k.mode);
    TwoClicks(14, 18, 0, 16, 18, 0);
    EXPECT_EQ(Settings[k.mode], 2);
  }
}

TEST_F(ArcPlacementTest, SlurOnOnePitchIsKeptAfterTheAdvice) {
  Arm(si::SlurMode);
  ASSERT_EQ(PlaceArcStart(10, 20, 0), -1);
  dialogs::QueueMsgBoxAnswer(vbOK);
  EXPECT_EQ(PlaceArcEnd(13, 20, 0), -2);
  EXPECT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(Text(13, 20, 0).substr(0, 15), "~圆滑尾~0001");
}

TEST_F(ArcPlacementTest, OneUndoTakesBothEndsAway) {
  InstallUndoHooks();
  MarksHooks.BeginUndoStep = BeginUndoStep;
  Arm(si::TieMode);
  BeginUndoStep();
  ASSERT_EQ(PlaceArcStart(20, 18, 0), -1);
  // Gives the second click a step of its own, so a single undo goes back to the waiting head and
  // not to an empty score.
  BeginUndoStep();
  ASSERT_EQ(PlaceArcEnd(12, 18, 0), -2);
  ASSERT_TRUE(UndoLastStep());
  // The swapped order rewrote the first cell; undo restores its head item.
  EXPECT_EQ(Text(20, 18, 0).substr(0, 15), "~延音头~0001");
  EXPECT_EQ(ScoreGrid.Get(20, 18, 0).ArcFlags & 1, 0);
  EXPECT_EQ(Text(12, 18, 0), "");
}

TEST_F(ArcPlacementTest, FlippingTurnsTiesAndNegatesAnglesAsAnUndoableChange) {
  InstallUndoHooks();
  // The test opens no step itself, so the flip has to do so through this hook for UndoLastStep to
  // succeed.
  MarksHooks.BeginUndoStep = BeginUndoStep;
  struct Case {
    const char* tag;
    const char* direction;
    int slot;
    const char* flipped;
  };
  // On ties X and S swap, while U is settled by the slot: 30 gives S, 20 gives X. Slurs and
  // tuplets keep their letter, and the angles change sign for every kind.
  const Case cases[] = {
      {kTieHead, "U", 30, "S"}, {kTieHead, "U", 20, "X"},  {kTieTail, "X", 20, "S"},
      {kTieTail, "S", 30, "X"}, {kSlurTail, "U", 30, "U"}, {kTupletHead, "S", 20, "S"},
  };
  for (const Case& k : cases) {
    const std::string before = FormatArcTag(k.tag, 42, k.direction, 1.5, 0.4, -0.25, 0.3);
    ScoreGrid.At(10, k.slot, 0).CellText = before;
    Settings[si::ScoreModified] = 0;
    FlipArcDirection(10, k.slot, 0);
    EXPECT_EQ(Text(10, k.slot, 0), FormatArcTag(k.tag, 42, k.flipped, -1.5, 0.4, 0.25, 0.3));
    EXPECT_EQ(Settings[si::ScoreModified], 1);
    ASSERT_TRUE(UndoLastStep());
    EXPECT_EQ(Text(10, k.slot, 0), before);
  }
  ScoreGrid.At(11, 20, 0).CellText = "plain";
  FlipArcDirection(11, 20, 0);
  EXPECT_EQ(Text(11, 20, 0), "plain");
}

// ---- the slur editor ----

TEST(ArcEditorModelTest, DefaultShapeFollowsTheMeanSlotAndReadsBack) {
  struct Case {
    double meanSlot;
    double x2, y2;
    float a1, a2;
  };
  // Slot 30 bends one way, 23 and 18 the other, with both signs reversed.
  const Case cases[] = {{30, 300, 100, -5.95f, -0.33f}, {23, 300, 100, 5.95f, 0.33f}, {18, 400, 160, 5.95f, 0.33f}};
  for (const Case& k : cases) {
    ArcEditor = ArcEditorState{};
    std::int32_t x1 = 100;
    float a1 = 0, a2 = 0, l1 = 0, l2 = 0;
    进入时初始化各点(k.meanSlot, x1, 100, k.x2, k.y2, a1, a2, l1, l2, 0);
    EXPECT_FLOAT_EQ(a1, k.a1);
    EXPECT_FLOAT_EQ(a2, k.a2);
    EXPECT_FLOAT_EQ(l1, 0.38f);
    返回给主程序();
    // The same shape comes back up to whole turns and whole pixels.
    EXPECT_NEAR(std::remainder(ArcEditor.A1 - k.a1, 2 * M_PI), 0, 0.02);
    // The remainder drops whole turns: -5.95 and 0.333 are the same direction, as they differ by 2
    // * pi.
    EXPECT_NEAR(std::remainder(ArcEditor.A2 - k.a2, 2 * M_PI), 0, 0.02);
    EXPECT_NEAR(ArcEditor.L1, 0.38, 0.01);
    EXPECT_NEAR(ArcEditor.L2, 0.38, 0.01);
  }
}

TEST(ArcEditorModelTest, DraggingAControlPointChangesItsAngleAndLength) {
  ArcEditor = ArcEditorState{};
  std::int32_t x1 = 100;
  float a1 = 0, a2 = 0, l1 = 0, l2 = 0;
  进入时初始化各点(30, x1, 100, 300, 100, a1, a2, l1, l2, 0);
  EXPECT_EQ(ArcEditor.P[0].x, 100);
  EXPECT_EQ(ArcEditor.P[3].x, 300);
  const PixelPoint p1 = ArcEditor.P[1];
  ArcEditorMouseDown(1, p1.x, p1.y);
  EXPECT_EQ(ArcEditor.Selected, 1);
  // Down and right of the first end (3:4:5), half a chord away.
  EXPECT_TRUE(ArcEditorMouseMove(120, 200));
  // The release point decides, not the last move. With the end at (100, 140), (160, 220) lies (60,
  // 80) away, a distance of 100 on a chord of 200, hence 0.5.
  ArcEditorMouseUp(1, 160, 220);
  EXPECT_EQ(ArcEditor.Dragging, 0);
  返回给主程序();
  EXPECT_NEAR(ArcEditor.A1, std::atan2(80.0, 60.0), 1e-5);
  EXPECT_NEAR(ArcEditor.L1, 0.5, 1e-6);
  EXPECT_NEAR(std::remainder(ArcEditor.A2 + 0.33, 2 * M_PI), 0, 0.02) << "the other handle is untouched";

  // An end handle is selected but cannot be moved.
  ArcEditorMouseDown(1, 300, 140);
  EXPECT_EQ(ArcEditor.Selected, 3);
  EXPECT_FALSE(ArcEditorMouseMove(350, 180));
  EXPECT_EQ(ArcEditor.P[3].x, 300);
}

TEST(ArcEditorModelTest, RightClicksAlternateTheBendAndReplaceDraggedPoints) {
  ArcEditor = ArcEditorState{};
  std::int32_t x1 = 0;
  float a1 = 0, a2 = 0, l1 = 0, l2 = 0;
  进入时初始化各点(30, x1, 0, 200, 0, a1, a2, l1, l2, 0);
  const PixelPoint below = ArcEditor.P[1];
  // A level chord is drawn at y 140, although 0 was passed here and 100 in the dragging test, so
  // 140 divides the two bends.
  EXPECT_GT(below.y, 140);
  EXPECT_TRUE(ArcEditorMouseUp(2, 0, 0));
  EXPECT_EQ(ArcEditor.RightClickMode, -2);
  EXPECT_LT(ArcEditor.P[1].y, 140);
  ArcEditorMouseUp(2, 0, 0);
  EXPECT_EQ(ArcEditor.RightClickMode, 2);
  EXPECT_EQ(ArcEditor.P[1].x, below.x);
  EXPECT_EQ(ArcEditor.P[1].y, below.y);
  // The toggle trades 2 and -2; a value such as 7 gives 0.
  EXPECT_EQ(切换负二(7), 0);
}

TEST(ArcEditorModelTest, ChordsRunningLeftOrStraightDownStayFinite) {
  struct Case {
    double x2, y2;
    std::int32_t startX;
  };
  // The first chord has no width, so a slope taken as height over width would divide by zero; the
  // second runs 300 to the left and starts at 800.
  for (const Case k : {Case{100, 300, 100}, Case{-200, 0, 800}}) {
    ArcEditor = ArcEditorState{};
    std::int32_t x1 = 100;
    float a1 = 0, a2 = 0, l1 = 0, l2 = 0;
    进入时初始化各点(20, x1, 0, k.x2, k.y2, a1, a2, l1, l2, 0);
    EXPECT_EQ(ArcEditor.StartX, k.startX);
    返回给主程序();
    for (float v : {ArcEditor.A1, ArcEditor.A2, ArcEditor.L1, ArcEditor.L2}) EXPECT_TRUE(std::isfinite(v));
    EXPECT_NEAR(ArcEditor.L1, 0.38, 0.01);
    // The curve bends to the same side of the chord at both ends.
    const double cross1 = (ArcEditor.P[3].x - ArcEditor.P[0].x) * (ArcEditor.P[1].y - ArcEditor.P[0].y) -
                          (ArcEditor.P[3].y - ArcEditor.P[0].y) * (ArcEditor.P[1].x - ArcEditor.P[0].x);
    const double cross2 = (ArcEditor.P[3].x - ArcEditor.P[0].x) * (ArcEditor.P[2].y - ArcEditor.P[0].y) -
                          (ArcEditor.P[3].y - ArcEditor.P[0].y) * (ArcEditor.P[2].x - ArcEditor.P[0].x);
    // The sign of a cross product tells the side of the chord, so the product is positive when
    // both points share a side and zero if one lies on the chord.
    EXPECT_GT(cross1 * cross2, 0);
  }
}

}  // namespace
}  // namespace lor
