// Lorstaff's placement routine driven by scripted clicks on the staff: a
// bar of eighths beamed per beat with the pitch of every slot heard, a bar
// entered step by step with each step undone exactly, note heads kept from
// marks, refused pastes explained, and random edits undone back to the
// saved bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/ScoreFile.h"
#include "core/Occupancy.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/ScoreCell.h"
#include "core/ScorePlace.h"
#include "core/PageGeometry.h"
#include "render/Coordinates.h"
#include "render/Relayout.h"
#include "render/VisibleRows.h"
#include "core/ToolState.h"
#include "core/Undo.h"
#include "edit/EditorState.h"
#include "edit/StaffNoteEntry.h"
#include "edit/UndoCommands.h"
#include "marks/BarDurationCheck.h"
#include "marks/KeyPlacement.h"
#include "marks/ArcTag.h"
#include "platform/AtomicFile.h"
#include "tests/edit/PlaceFixture.h"
#include "tests/edit/StaffEntryFixture.h"
#include "tests/TempFolder.h"

namespace lor {
namespace {

constexpr int kQuarterKey = -3, kEighthKey = -4;

std::string SavedBytes() {
  const test::TempFolder folder("lorstaff_place");
  const std::filesystem::path file = folder / "saved.mus";
  EXPECT_TRUE(SaveScoreFile(file.string()));
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(file, bytes));
  return bytes;
}

class StaffPlaceTest : public PlaceTest {
 protected:
  void SetUp() override {
    PlaceTest::SetUp();
    MakeStaffScore();
    Settings[si::MeterNumerator] = 4;
    Settings[si::MeterDenominator] = 4;
    EditorUi.SetStatusText = [this](int panel, const std::string& text) {
      if (panel == 1) status = text;
    };
    // The bar ends at column 15.
    ScoreGrid(15, kSlotBarLine, 0).SymbolCode = kCodeBarLine;
  }
  int LastNoteOnKey() const {
    int key = -1;
    for (const auto& m : NoteMessages())
      if ((m[0] & 0xF0) == 0x90) key = m[1];
    return key;
  }
  std::string status;
};

TEST_F(StaffPlaceTest, ABarOfEighthsBeamsPerBeatAndEachClickSoundsItsSlot) {
  SetHeadCell(0, 0, 1);  // treble clef, G major
  Key(kEighthKey);
  const int slots[] = {19, 21, 23, 25, 27, 25, 23, 19};
  const int keys[] = {78, 74, 71, 67, 64, 67, 71, 78};
  for (int i = 0; i < 8; ++i) {
    Click(3 + i, slots[i]);
    EXPECT_EQ(LastNoteOnKey(), keys[i]) << i;
  }
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(At(3 + i, slots[i]).SymbolCode, kCodeStaffNote) << i;
    EXPECT_EQ(At(3 + i, slots[i]).ValueCode, 24) << i;
    EXPECT_EQ(At(3 + i, slots[i]).BeamRole, i % 2 == 0 ? 1 : 3) << i;
    EXPECT_EQ(At(3 + i, kSlotOccupancy).SymbolCode, 1) << i;
  }
  EXPECT_EQ(status, "本小节时值已经标准");

  Undo();
  EXPECT_EQ(At(10, 19).SymbolCode, 0);
  EXPECT_EQ(At(10, kSlotOccupancy).SymbolCode, 0);
  EXPECT_EQ(At(9, 23).BeamRole, 0) << "the last beat is no longer complete";
  for (int i = 0; i < 6; ++i) EXPECT_EQ(At(3 + i, slots[i]).BeamRole, i % 2 == 0 ? 1 : 3) << i;
}

// Every step of a bar's entry by mouse and keys, then undo: each undo gives
// back the score exactly as it was before that step.
TEST_F(StaffPlaceTest, EveryStepOfABarIsUndoneExactly) {
  std::vector<std::string> before;
  auto step = [&](auto&& action) {
    before.push_back(SavedBytes());
    action();
  };
  step([] {
    Key(kQuarterKey);
    Click(4, 23);
  });
  step([] { Click(4, 21); });  // a third above
  step([] { Click(4, 22); });  // and the second between
  step([] {
    CurrentNoteKind = kNoteKindRest;
    Click(5, 30);  // snaps to the rest row
    CurrentNoteKind = kNoteKindNote;
  });
  step([] {
    Key(45);  // sharp
    Click(3, 23);  // one column left of the note
  });
  step([] {
    Key(kQuarterKey);
    Click(7, 25);
  });
  step([] {
    Key(15);  // dot
    Click(8, 25);
  });
  step([] {
    Key(73);  // hairpin by two clicks, one step
    Click(4, 32);
    Click(8, 32);
  });
  step([] {
    Key(29);  // eraser
    Click(4, 22);
  });

  EXPECT_EQ(At(4, 23).SymbolCode, kCodeStaffNote);
  EXPECT_EQ(At(4, 21).SymbolCode, kCodeStaffNote);
  EXPECT_EQ(At(4, 22).SymbolCode, 0) << "erased";
  EXPECT_EQ(At(4, 23).AccidentalCode, 1);
  EXPECT_EQ(At(7, 25).DotCount, 1);
  EXPECT_EQ(At(4, 32).SymbolCode, 36);
  EXPECT_EQ(At(8, 32).SymbolCode, 37);

  for (std::size_t i = before.size(); i-- > 0;) {
    ASSERT_TRUE(CanUndo());
    Undo();
    EXPECT_TRUE(SavedBytes() == before[i]) << "undo of step " << i + 1;
  }
}

TEST_F(StaffPlaceTest, AMarkOrPaletteToolLeavesANoteHeadAlone) {
  Key(kQuarterKey);
  Click(6, 23);
  const ScoreCell note = At(6, 23);
  for (int key : {16, 41, 150}) {
    Key(key);
    Click(6, 23);
    EXPECT_EQ(At(6, 23), note) << "a" << key;
    EXPECT_EQ(At(6, kSlotOccupancy).SymbolCode, 1) << "a" << key;
  }
  Key(16);
  Click(6, 20);
  EXPECT_EQ(At(6, 20).SymbolCode, 100) << "an accent beside the note";
  EXPECT_EQ(At(6, kSlotOccupancy).SymbolCode, 2);
}

// A row spaced wide enough to show all its slots in its own band.
TEST_F(StaffPlaceTest, SlotZeroTakesANoteLikeAnyOtherSlot) {
  Key(kQuarterKey);
  const int row = GridRowOfDisplayRow(1);
  RowInfo[row].RowHeight = 3000;
  Click(6, 0, 1);
  EXPECT_EQ(At(6, 0, row).SymbolCode, kCodeStaffNote);
  EXPECT_EQ(At(6, kSlotOccupancy, row).SymbolCode, 1);
}

TEST_F(StaffPlaceTest, ALineToolKeepsItsEndColumnInTheStartCellAndStaysArmed) {
  CurrentTool = 31;  // the straight line of the drawing toolbar
  Settings[si::CurveToolState + 31] = 2;
  Click(5, 20);
  EXPECT_EQ(At(5, 20).SymbolCode, 71);
  EXPECT_EQ(Settings.Int(si::CurveToolState + 31), 1);
  Click(9, 20);
  EXPECT_EQ(At(5, 20).ExtraValue, 9);
  EXPECT_EQ(At(9, 20).SymbolCode, 0);
  EXPECT_EQ(At(9, kSlotOccupancy).SymbolCode, 0) << "the end cell stays empty";
  EXPECT_EQ(Settings.Int(si::CurveToolState + 31), 2);
  Undo();
  EXPECT_EQ(At(5, 20).ExtraValue, 0);
  EXPECT_EQ(At(5, 20).SymbolCode, 0) << "both clicks of the line are one step";
  EXPECT_EQ(At(5, kSlotOccupancy).SymbolCode, 0);
}

// A tie is one undo step: one Ctrl+Z takes both ends back and leaves the
// notes as they were. A first click taken back re-arms the tool, so the
// next click starts a new tie instead of ending one without a head.
TEST_F(StaffPlaceTest, ATwoClickMarkIsOneUndoStep) {
  Key(kQuarterKey);
  Click(4, 23);
  Click(5, 23);
  const ScoreCell first = At(4, 23), second = At(5, 23);
  Key(39);  // tie
  Click(4, 23);
  Click(5, 23);
  ASSERT_TRUE(HasArcTag(At(4, 23).CellText, kTieHead));
  ASSERT_TRUE(HasArcTag(At(5, 23).CellText, kTieTail));
  Undo();
  EXPECT_EQ(At(4, 23), first);
  EXPECT_EQ(At(5, 23), second);

  Click(4, 23);
  ASSERT_EQ(Settings.Int(si::TieMode), 1);
  Undo();
  EXPECT_EQ(At(4, 23), first);
  EXPECT_EQ(Settings.Int(si::TieMode), 2) << "the tool waits for a new first click";
  Click(5, 23);
  EXPECT_TRUE(HasArcTag(At(5, 23).CellText, kTieHead));
  EXPECT_FALSE(HasArcTag(At(5, 23).CellText, kTieTail));
}

// An ending clicked before its route is chosen asks for the route; the
// click that asked writes nothing, and the next two place the ending's
// start and end and nothing else, however often its start is clicked.
TEST_F(StaffPlaceTest, AfterTheRouteIsAskedForTheNextTwoClicksPlaceTheEnding) {
  Settings[si::TieProcessPasses] = 0;
  Key(kQuarterKey);
  for (int column : {3, 4, 5, 6, 7, 8}) Click(column, 23);
  Key(kQuarterKey);  // the tool the ending gives back
  std::string chosen;
  int asked = 0;
  EditorUi.JumpRoute = [&] { return chosen; };
  EditorUi.AskJumpRoute = [&] {
    ++asked;
    chosen = "1.";
    return chosen;
  };
  const auto endingMarks = [] {
    std::vector<std::pair<int, int>> marks;  // column, code
    for (int column = FirstColumn; column < ColumnCount; ++column)
      if (At(column, kSlotJumpMark).SymbolCode != 0) marks.emplace_back(column, At(column, kSlotJumpMark).SymbolCode);
    return marks;
  };
  const auto notes = [] {
    int count = 0;
    for (int column = FirstColumn; column < ColumnCount; ++column)
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) count += At(column, slot).SymbolCode == kCodeStaffNote;
    return count;
  };
  Key(74);
  Click(5, 20);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(endingMarks().empty()) << "the click that asked writes nothing";
  EXPECT_EQ(Settings.Int(si::VoltaMode), 2);
  Click(5, 20);
  Click(5, 26);  // the start again: no end in its own column
  EXPECT_EQ(endingMarks(), (std::vector<std::pair<int, int>>{{5, kCodeJumpMark}}));
  Click(8, 20);
  EXPECT_EQ(endingMarks(), (std::vector<std::pair<int, int>>{{5, kCodeJumpMark}, {8, kCodeJumpTarget}}));
  EXPECT_EQ(At(5, kSlotJumpMark).CellText, "1.");
  EXPECT_EQ(At(8, kSlotJumpMark).CellText, "1.");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(notes(), 6) << "no click of the ending wrote a note";
  EXPECT_EQ(Settings.Int(si::VoltaMode), 0);
  Click(10, 23);
  EXPECT_EQ(notes(), 7) << "then the note tool is back";
}

// Three eighths made a triplet with the tuplet tool fill a beat: they are
// beamed as one group, and stay so when the bar is checked again; one undo
// takes the tuplet and its group back.
TEST_F(StaffPlaceTest, AnEighthTripletIsBeamedAsOneGroup) {
  Settings[si::TieProcessPasses] = 0;
  Key(kEighthKey);
  for (int column : {3, 4, 5}) Click(column, 23);
  Key(kQuarterKey);
  Click(6, 23);
  auto roles = [] { return std::vector<int>{At(3, 23).BeamRole, At(4, 23).BeamRole, At(5, 23).BeamRole}; };
  ASSERT_EQ(roles(), (std::vector<int>{1, 3, 0})) << "two eighths fill the first beat";
  Key(12);  // tuplet
  Click(3, 23);
  Click(5, 23);
  ASSERT_TRUE(HasArcTag(At(5, 23).CellText, kTupletTail));
  EXPECT_EQ(roles(), (std::vector<int>{1, 2, 3}));
  Key(kQuarterKey);
  Click(7, 23);
  EXPECT_EQ(roles(), (std::vector<int>{1, 2, 3})) << "the next note's bar check keeps the group";
  Undo();
  Undo();
  EXPECT_FALSE(HasArcTag(At(5, 23).CellText, kTupletTail));
  EXPECT_EQ(roles(), (std::vector<int>{1, 3, 0}));
}

// A bar holding a triplet is judged by the time the triplet plays: three
// eighths in the time of two and a quarter fill a 2/4 bar.
TEST_F(StaffPlaceTest, ABarWithATripletIsJudgedByItsPlayedTime) {
  Settings[si::TieProcessPasses] = 0;
  Settings[si::MeterNumerator] = 2;
  Key(kEighthKey);
  for (int column : {3, 4, 5}) Click(column, 23);
  Key(kQuarterKey);
  Click(6, 23);
  EXPECT_EQ(CheckBarDuration(6, 23, 0), BarVerdict::Over);
  Key(12);  // tuplet
  Click(3, 23);
  Click(5, 23);
  EXPECT_EQ(CheckBarDuration(6, 23, 0), BarVerdict::Full);
  EXPECT_EQ(status, "本小节时值已经标准");
}

// During lyric entry the score takes no click: the lyric boxes have the
// keys and the mouse.
TEST_F(StaffPlaceTest, LyricEntryTakesNoClickOnTheScore) {
  Key(kQuarterKey);
  Click(4, 23);
  Key(39);
  Settings[si::LyricEntry] = 1;
  const ScoreCell note = At(4, 23);
  Click(4, 23);
  Click(6, 21);
  Settings[si::LyricEntry] = 0;
  EXPECT_EQ(At(4, 23), note);
  EXPECT_EQ(At(6, 21).SymbolCode, 0);
  EXPECT_EQ(Settings.Int(si::TieMode), 2);
}

TEST_F(StaffPlaceTest, ACopyPastesAndARefusedPasteSaysWhy) {
  Key(kQuarterKey);
  Click(4, 23);
  Click(5, 21);
  Key(26);  // copy one voice
  Click(4, 23);
  Click(5, 23);
  EXPECT_FALSE(ToolbarButtonEnabled(49)) << "a one-voice block offers the one-voice paste only";
  Key(50);
  Click(8, 23);
  EXPECT_EQ(At(8, 23).SymbolCode, kCodeStaffNote);
  EXPECT_EQ(At(9, 21).SymbolCode, kCodeStaffNote);
  EXPECT_EQ(Settings.Int(si::PasteMode), 0);
  Undo();
  EXPECT_EQ(At(8, 23).SymbolCode, 0);
  EXPECT_EQ(At(9, 21).SymbolCode, 0);
  EXPECT_EQ(At(4, 23).SymbolCode, kCodeStaffNote);
  EXPECT_TRUE(dialogs::Asked().empty());

  // An all-voice block taken from a score with another number of voices.
  Key(25);
  Click(4, 23);
  Click(5, 23);
  Settings[si::VoiceCount] = 2;
  Key(49);
  Click(10, 23);
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_NE(dialogs::Asked()[0].text.find("声部数"), std::string::npos);
  EXPECT_EQ(At(10, 23).SymbolCode, 0);
  EXPECT_EQ(Settings.Int(si::PasteMode), 0);
  EXPECT_FALSE(ToolbarButtonPressed(49));
}

// A piano score: the key window's clef and key go to the staff clicked,
// in its bars as at its head, and to the same staff of every later system
// when "作用到以后的所有行" is ticked; the other staff keeps its clef and
// key, the cell clicked in a bar takes nothing (its column's count of
// symbols stays), and one undo takes the change back.
TEST_F(StaffPlaceTest, AKeyGoesToTheClickedStaffAndNeverChangesTheOther) {
  struct Case {
    const char* what;
    int displayRow, column, clef, sharps, scope;
    std::vector<int> changedRows;
  };
  const Case cases[] = {
      {"treble staff in bar 2, later systems too", 0, 20, 10, 1, 0, {0, 2, 4}},
      {"bass staff in bar 2, this system only", 1, 20, 12, -2, -1, {1}},
      {"treble staff at its head, this system only", 0, FirstNoteColumn, 10, 3, -1, {0}},
      {"bass staff of the second system, later systems too", 3, 24, 12, 2, 0, {3, 5}},
  };
  PlaceUi.ConvertVoiceToPercussion = [](int column, int slot, int row) { PlaceKeySignature(column, slot, row); };
  Settings[si::VoiceCount] = 2;
  Settings[si::LastRow] = 5;
  RebuildVisibleRowMap();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int row = 0; row <= 5; ++row) SetHeadCell(row, row % 2 == 0 ? 0 : 2, 0);
    const std::string before = SavedBytes();
    const int clickedRow = GridRowOfDisplayRow(c.displayRow);
    const int symbolsInColumn = OccupancyOf(c.column, clickedRow);
    KeyDialogClef = c.clef;
    KeyDialogSharps = c.sharps;
    KeyDialogScope = c.scope;
    Key(42);
    Click(c.column, 23, c.displayRow);
    EXPECT_EQ(OccupancyOf(c.column, clickedRow), symbolsInColumn) << "the column clicked";
    for (int row = 0; row <= 5; ++row) {
      const bool changed = std::find(c.changedRows.begin(), c.changedRows.end(), row) != c.changedRows.end();
      const ScoreCell& head = At(FirstColumn, kHeadCellSlot, row);
      EXPECT_EQ(head.NoteKind(), changed ? c.clef - 10 : (row % 2 == 0 ? 0 : 2)) << "row " << row;
      EXPECT_EQ(head.AccidentalCode, changed ? c.sharps : 0) << "row " << row;
    }
    Undo();
    EXPECT_TRUE(SavedBytes() == before) << "one undo takes the key back";
  }
  KeyDialogClef = 0;
  KeyDialogSharps = 0;
  KeyDialogScope = 0;
}

// A note mark clicked beyond the ledger lines of its note, where the band
// of the row shown next begins, goes with the note it was clicked for:
// under a low note onto that note's row, over a high note likewise, on the
// lowest staff (the next system's row empty or past the piece) as on an
// inner one, for the last note as for one inside; a print draws that row.
// So does a click there with a note of the row shown next in its column,
// further from the click than the note it was clicked for. The staves
// stand 35 slots apart, as a piano's do.
TEST_F(StaffPlaceTest, ANoteMarkClickedPastItsStaffStaysWithItsNote) {
  struct Case {
    const char* what;
    int markKey;
    std::int16_t code;
    int displayRow;              // of the note
    std::vector<int> noteSlots;  // of its chord, top down
    int slotsPast;               // the click's slots past the chord, down (+) or up (-)
    bool otherRowHoldsANote;     // the row whose band the click lies in has a note in the column
    int column;
  };
  const Case cases[] = {
      {"fermata under the bass's low final octave", 14, kCodeFermata, 1, {33, 40}, 4, false, 40},
      {"fermata under a low octave inside the piece", 14, kCodeFermata, 1, {32, 39}, 5, false, 20},
      {"fermata under a low treble note, the bass staff under it", 14, kCodeFermata, 0, {38}, 5, false, 24},
      {"fermata over a high bass note, the treble staff over it", 14, kCodeFermata, 3, {7, 14}, -5, false, 30},
      {"staccato under a low bass note", 17, kCodeStaccato, 1, {39}, 4, false, 12},
      {"fermata under the bass's low octave, the next system's note in the column", 14, kCodeFermata, 1, {33, 40}, 4,
       true, 40},
  };
  const std::int32_t rowSpacing = RowSpacing;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScore();
    MakeStaffScore();
    Settings[si::VoiceCount] = 2;
    Settings[si::LastRow] = 3;
    RebuildVisibleRowMap();
    RowSpacing = 35 * static_cast<std::int32_t>(SlotHeight);
    ApplyDefaultLineHeights();
    for (int row = 0; row <= 3; ++row) SetHeadCell(row, row % 2 == 0 ? 0 : 2, 0);
    const int row = GridRowOfDisplayRow(c.displayRow);
    const int beyond = c.slotsPast > 0 ? c.displayRow + 1 : c.displayRow - 1;
    Key(kQuarterKey);
    for (const int slot : c.noteSlots) Click(c.column, slot, c.displayRow, 1);
    if (c.otherRowHoldsANote) Click(c.column, 20, beyond);
    ASSERT_TRUE(ColumnHasNote(c.column, row));
    const int edge = c.slotsPast > 0 ? c.noteSlots.back() : c.noteSlots.front();
    const double y = SlotToY(edge + c.slotsPast, c.displayRow);
    ASSERT_EQ(YToRow(0, y), beyond) << "the click lies in the band of the row shown next";
    Key(c.markKey);
    PlacementPoint = {static_cast<std::int32_t>(ColumnToX(c.column, row)), static_cast<std::int32_t>(y)};
    PlaceSymbolAtPoint(0);
    const int markRow = row;
    const int otherRow = GridRowOfDisplayRow(beyond);
    int found = 0;
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
      EXPECT_NE(At(c.column, slot, otherRow).SymbolCode, c.code) << "slot " << slot << " of row " << otherRow;
      if (At(c.column, slot, markRow).SymbolCode != c.code) continue;
      ++found;
      EXPECT_NEAR(SlotToY(slot, DisplayRowOfGridRow(markRow)), y, SlotHeight) << "where it was clicked";
    }
    EXPECT_EQ(found, 1) << "one mark on row " << markRow;
  }
  RowSpacing = rowSpacing;
  ApplyDefaultLineHeights();
}

// A note mark clicked a column off its note, into a column where its
// staff has no note (the other staff may have one there), goes to the
// note's column: on a page the columns of crowded notes move apart, and a
// mark in a column of its own stood away from its note, over a bar line.
// The nearer note wins; a column of its own staff's note keeps its mark.
TEST_F(StaffPlaceTest, ANoteMarkClickedBesideItsNoteGoesToTheNotesColumn) {
  struct Case {
    const char* what;
    int markKey;
    std::int16_t code;
    int displayRow, clickColumn, clickSlot;
    int markColumn;
  };
  // Treble notes at columns 20 and 24, bass notes at 20, 21, 22, 23, 24.
  const Case cases[] = {
      {"fermata left of the treble's last note, over a bass note", 14, kCodeFermata, 0, 23, 15, 24},
      {"fermata right of a treble note", 14, kCodeFermata, 0, 21, 15, 20},
      {"fermata under the bass, on its own note", 14, kCodeFermata, 1, 22, 33, 22},
      {"accent over a treble note, from the left", 16, kCodeAccent, 0, 19, 16, 20},
      {"fermata three columns off stays where clicked", 14, kCodeFermata, 0, 27, 15, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScore();
    MakeStaffScore();
    Settings[si::VoiceCount] = 2;
    Settings[si::LastRow] = 1;
    RebuildVisibleRowMap();
    for (int row = 0; row <= 1; ++row) SetHeadCell(row, row % 2 == 0 ? 0 : 2, 0);
    Key(kQuarterKey);
    for (const int column : {20, 24}) Click(column, 22, 0);
    for (int column = 20; column <= 24; ++column) Click(column, 26, 1);
    Key(c.markKey);
    Click(c.clickColumn, c.clickSlot, c.displayRow);
    const int row = GridRowOfDisplayRow(c.displayRow);
    EXPECT_EQ(At(c.markColumn, c.clickSlot, row).SymbolCode, c.code);
    if (c.markColumn != c.clickColumn) {
      EXPECT_EQ(At(c.clickColumn, c.clickSlot, row).SymbolCode, 0);
    }
  }
}

// A fermata clicked for the last note of a voice that ends with a first
// and a second ending goes to the note's column, on one staff or on a
// piano's two, above or below: clicked over the repeat's bar line or the
// "2." before the note, where the endings' marks stand in the clicked
// slot, it no longer takes their cell (the bracket of the other staff's
// marks then printed as a stray hook over the bar line, the fermata on
// it), and written where an ending's mark stands in the note's column it
// takes the next slot away from the note. Inside the voice it goes to its
// note as well.
TEST_F(StaffPlaceTest, AFermataClickedForAVoicesLastNoteGoesToItAndKeepsTheEndingsMarks) {
  struct Case {
    const char* what;
    int voices;
    bool secondEnding;
    int displayRow, clickColumn, clickSlot;
    int markColumn, markSlot;
  };
  // Quarters at columns 18, 20, 22 under a first ending from column 17;
  // the repeat's end at 26 closes it, the second ending starts at 27 over
  // the last note at 28 (a whole note; the bass an octave), closed by the
  // final bar at 40.
  const Case cases[] = {
      {"over the repeat's bar line", 1, true, 0, 26, 16, 28, 16},
      {"over the second ending's start", 1, true, 0, 27, 16, 28, 16},
      {"right of the note", 1, true, 0, 30, 15, 28, 15},
      {"over a piano's last chord, on its bar line", 2, true, 0, 26, 16, 28, 16},
      {"under the piano's low octave, on its bar line", 2, true, 1, 26, 34, 28, 34},
      {"on the ending's mark in the note's column", 2, true, 0, 28, 16, 28, 15},
      {"without a second ending, before the last note", 1, false, 0, 26, 15, 28, 15},
      {"inside the voice, over the first ending's start", 2, true, 0, 17, 16, 18, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScore();
    MakeStaffScore();
    Settings[si::VoiceCount] = static_cast<float>(c.voices);
    Settings[si::LastRow] = static_cast<float>(c.voices - 1);
    RebuildVisibleRowMap();
    const auto put = [](int column, int slot, int row, std::int16_t code, const char* text = "") {
      ScoreCell& cell = ScoreGrid.At(column, slot, row);
      if (cell.SymbolCode == 0) ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode += 1;
      cell.SymbolCode = code;
      cell.CellText = text;
    };
    for (int row = 0; row < c.voices; ++row) {
      SetHeadCell(row, row == 0 ? 0 : 2, 0);
      put(26, kSlotBarLine, row, c.secondEnding ? kCodeRepeatEnd : kCodeBarLine);
      put(40, kSlotBarLine, row, kCodeFinalBar);
      if (!c.secondEnding) continue;
      put(17, 16, row, kCodeJumpMark, "1.");
      put(26, 16, row, kCodeJumpTarget, "1.");
      put(c.clickColumn == 28 ? 28 : 27, 16, row, kCodeJumpMark, "2.");
      put(40, 16, row, kCodeJumpTarget, "2.");
    }
    Key(kQuarterKey);
    for (const int column : {18, 20, 22}) Click(column, 22, 0);
    Key(-1);  // whole notes
    Click(28, 22, 0);
    if (c.voices == 2) {
      Click(28, 33, 1);
      Click(28, 26, 1);
    }
    std::vector<std::pair<ScorePlace, std::int16_t>> marks;
    for (int row = 0; row < c.voices; ++row)
      for (int column = FirstNoteColumn; column <= 40; ++column)
        if (const std::int16_t code = At(column, 16, row).SymbolCode; code == kCodeJumpMark || code == kCodeJumpTarget)
          marks.push_back({ScorePlace{column, row}, code});
    Key(14);
    Click(c.clickColumn, c.clickSlot, c.displayRow);
    const int row = GridRowOfDisplayRow(c.displayRow);
    EXPECT_EQ(At(c.markColumn, c.markSlot, row).SymbolCode, kCodeFermata);
    for (const auto& [place, code] : marks)
      EXPECT_EQ(At(place.Column, 16, place.Row).SymbolCode, code) << "the ending's mark at column " << place.Column;
  }
}

TEST_F(StaffPlaceTest, RandomStaffEditsAreUndoneBackToTheSavedBytes) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::string start = SavedBytes();
    const int tools[] = {-1, -2, -3, -4, -5, 45, 46, 71, 15, 16, 29};
    // Fewer edits than the undo ring holds.
    for (int i = 0; i < 25; ++i) {
      Key(tools[pick(0, 10)]);
      CurrentNoteKind = pick(0, 2);
      CurrentVoiceMode = pick(0, 2);
      Click(pick(3, 14), pick(-3, 44));
    }
    for (int guard = 0; CanUndo() && guard < 40; ++guard) Undo();
    EXPECT_EQ(SavedBytes(), start);
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace lor
