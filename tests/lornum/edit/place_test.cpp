#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ToolState.h"
#include "edit/EditorState.h"
#include "edit/UndoCommands.h"
#include "platform/Dialogs.h"
#include "tests/edit/PlaceFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

class PlaceMelodyTest : public PlaceTest {
 protected:
  void SetUp() override {
    PlaceTest::SetUp();
    Settings[si::MeterNumerator] = 4;
    Settings[si::MeterDenominator] = 4;
    Settings[si::AutoBarCheckOff] = 0;
    EditorUi.SetStatusText = [this](int panel, const std::string& text) {
      if (panel == 1) status = text;
    };
    // The bar ends at column 15.
    ScoreGrid(15, kSlotBarLine, 0).SymbolCode = kCodeBarLine;
  }
  void Note(int key, int value, int column) {
    Key(key);
    CurrentValueCode = value;
    Click(column, 23);
  }
  std::string status;
};

struct MelodyNote {
  int key;    // degree key a30..a36
  int value;  // ValueCode
  int column;
  int degree;  // DegreeBit written
  int role;    // beam-group role after the bar is full
};

TEST_F(PlaceMelodyTest, MelodyFillsTheBarGroupsItsBeatsAndUndoesClickByClick) {
  const std::vector<MelodyNote> melody = {
      {31, 12, 3, 1, 0},  {32, 24, 5, 2, 1},  {33, 24, 6, 4, 3},   {34, 48, 7, 8, 1},
      {35, 48, 8, 16, 2}, {36, 48, 9, 32, 2}, {30, 48, 10, 64, 3}, {31, 12, 11, 1, 0},
  };
  for (const MelodyNote& n : melody) Note(n.key, n.value, n.column);

  for (const MelodyNote& n : melody) {
    SCOPED_TRACE(n.column);
    EXPECT_EQ(At(n.column, 23).SymbolCode, kCodeNumberedNote);
    EXPECT_EQ(At(n.column, 23).DegreeBit, n.degree);
    EXPECT_EQ(At(n.column, 23).ValueCode, n.value);
    EXPECT_EQ(At(n.column, 23).BeamRole, n.role);
    EXPECT_EQ(At(n.column, kSlotOccupancy).SymbolCode, 1);
  }
  EXPECT_EQ(status, "本小节时值已经标准");

  for (auto it = melody.rbegin(); it != melody.rend(); ++it) {
    Undo();
    EXPECT_EQ(At(it->column, 23).SymbolCode, 0) << it->column;
    EXPECT_EQ(At(it->column, kSlotOccupancy).SymbolCode, 0) << it->column;
    for (auto before = it + 1; before != melody.rend(); ++before)
      EXPECT_EQ(At(before->column, 23).DegreeBit, before->degree) << before->column;
  }
}

TEST_F(PlaceTest, StackingClicksBuildAChordAndAFullChordIsRefused) {
  Key(31);
  Click(10, 23, 0, 1);
  for (int key : {33, 34, 35, 36}) {
    Key(key);
    Click(10, 30, 0, 1);
  }
  for (int s : {23, 17, 11, 5, -1}) EXPECT_EQ(At(10, s).SymbolCode, kCodeNumberedNote) << s;
  // The chord is sorted, highest at slot -1.
  EXPECT_EQ(At(10, -1).DegreeBit, 32);
  EXPECT_EQ(At(10, 23).DegreeBit, 1);
  Key(30);
  Click(10, 30, 0, 1);
  EXPECT_EQ(At(10, 30).SymbolCode, 0);
  for (int s : {23, 17, 11, 5, -1}) EXPECT_NE(At(10, s).DegreeBit, 64) << s;
}

TEST_F(PlaceTest, GuardsLeaveTheScoreAlone) {
  Key(31);
  // Row head, and the bar-line column: the note there is refused with a
  // word.
  Click(FirstColumn, 23);
  ScoreGrid(12, kSlotBarLine, 0).SymbolCode = kCodeBarLine;
  dialogs::ClearAsked();
  Click(12, 23);
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_NE(dialogs::Asked()[0].text.find("小节线"), std::string::npos) << dialogs::Asked()[0].text;
  // MIDI-keyboard entry: the click only moves the entry cursor.
  Settings[si::MidiKeyboardEntry] = 1;
  Click(20, 23);
  Settings[si::MidiKeyboardEntry] = 0;
  EXPECT_EQ(KeyboardCursor.EntryCursorColumn, 20);
  for (int c : {FirstColumn, 12, 20}) EXPECT_EQ(At(c, 23).SymbolCode, 0) << c;
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1);
}

// A click below the score's last row, where a small zoom leaves the screen
// blank, writes nothing: the note went into a row that is neither drawn nor
// saved. The last row itself takes notes.
TEST_F(PlaceTest, AClickPastTheScoresLastRowWritesNothing) {
  Settings[si::LastRow] = 2;
  Key(31);
  Click(6, 23, 2);
  EXPECT_EQ(At(6, 23, 2).SymbolCode, kCodeNumberedNote);
  Click(6, 23, 3);
  EXPECT_EQ(At(6, 23, 3).SymbolCode, 0);
  EXPECT_EQ(At(6, kSlotOccupancy, 3).SymbolCode, 0);
}

// The dot tool clicked on a note leaves the note and says where the dot
// belongs; clicked after it, the dot goes in without a word.
TEST_F(PlaceTest, ADotClickedOnANoteKeepsTheNote) {
  Key(31);
  Click(6, 23);
  const ScoreCell note = At(6, 23);
  dialogs::ClearAsked();
  Key(15);
  Click(6, 23);
  EXPECT_EQ(At(6, 23), note);
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].text, "附点音符需要放在音符的后面一格,您这样的输入可能导致演奏不正常");
  dialogs::ClearAsked();
  Click(7, 23);
  EXPECT_EQ(At(7, 23).SymbolCode, 7);
  EXPECT_EQ(At(6, 23), note);
  EXPECT_TRUE(dialogs::Asked().empty());
}

// The dot tool clicked anywhere on the height of the note in the cell after
// it puts the dot beside that note, with one click's undo step; it wrote
// nothing, silently, unless the click hit the digit's middle slot. In a
// chord the dot goes beside the note nearest the click.
TEST_F(PlaceTest, ADotClickedOnItsNotesHeightGoesBesideTheNote) {
  struct Case {
    int clicked;
    int dotSlot;
  };
  int column = 6;
  for (const Case& k : {Case{20, 23}, Case{21, 23}, Case{22, 23}, Case{24, 23}, Case{25, 23}, Case{26, 23},
                        Case{18, 17}, Case{15, 17}}) {
    SCOPED_TRACE(k.clicked);
    Key(31);
    Click(column, 23);
    Key(33);
    Click(column, 17, 0, 1);
    ASSERT_EQ(At(column, 17).SymbolCode, kCodeNumberedNote);
    dialogs::ClearAsked();
    Key(15);
    Click(column + 1, k.clicked);
    for (int s = 14; s <= 27; ++s) EXPECT_EQ(At(column + 1, s).SymbolCode, s == k.dotSlot ? 7 : 0) << s;
    EXPECT_EQ(At(column + 1, kSlotOccupancy).SymbolCode, 1);
    EXPECT_TRUE(dialogs::Asked().empty());
    Undo();
    EXPECT_EQ(At(column + 1, k.dotSlot).SymbolCode, 0);
    EXPECT_EQ(At(column + 1, kSlotOccupancy).SymbolCode, 0);
    column += 3;
  }
}

// A mark or palette tool clicked onto a note leaves the note as it was.
TEST_F(PlaceTest, AMarkOrPaletteToolLeavesANoteAlone) {
  Key(31);
  Click(6, 23);
  const ScoreCell note = At(6, 23);
  for (int key : {16, 17, 14, 41, 150}) {
    Key(key);
    Click(6, 23);
    EXPECT_EQ(At(6, 23), note) << "a" << key;
    EXPECT_EQ(At(6, kSlotOccupancy).SymbolCode, 1) << "a" << key;
  }
}

TEST_F(PlaceTest, MarksGoIntoTheClickedCellAndStampOnlyWhenWritten) {
  std::vector<int> stamps;
  PlaceUi.StampToolGlyph = [&](double, double, int glyph) { stamps.push_back(glyph); };
  struct Case {
    int key, slot, code, cell;
  };
  const Case cases[] = {{16, 20, 100, 20}, {17, 26, 103, 26}, {38, 28, 105, 28},
                        {14, 18, 141, 18}, {41, 30, 96, 23},  {43, 12, 129, 16}};
  int column = 5;
  for (const Case& c : cases) {
    Key(c.key);
    Click(column, c.slot);
    EXPECT_EQ(At(column, c.cell).SymbolCode, c.code) << c.key;
    column += 2;
  }
  EXPECT_EQ(stamps.size(), 4u);  // the fermata and the octave line redraw instead
  // Double flat outside the chord slots writes nothing and stamps nothing.
  stamps.clear();
  Key(70);
  Click(30, 22);
  EXPECT_EQ(At(30, 22).SymbolCode, 0);
  EXPECT_TRUE(stamps.empty());
}

TEST_F(PlaceTest, BarToolWritesEveryRowOfTheSystemUnlessTheColumnHoldsANote) {
  Settings[si::VoiceCount] = 2;
  RebuildVisibleRowMap();
  Key(13);
  Click(20, 30, 1);
  EXPECT_EQ(At(20, kSlotBarLine, 0).SymbolCode, kCodeBarLine);
  EXPECT_EQ(At(20, kSlotBarLine, 1).SymbolCode, kCodeBarLine);
  EXPECT_EQ(At(20, 30, 1).SymbolCode, 0);
  ScoreGrid(22, 23, 1).SymbolCode = kCodeNumberedNote;
  ScoreGrid(22, kSlotOccupancy, 1).SymbolCode = 1;
  Click(22, 30, 1);
  EXPECT_EQ(At(22, kSlotBarLine, 1).SymbolCode, 0);
}

TEST_F(PlaceTest, TextObjectsKeepTheirFieldsApart) {
  TextObjectInput typed{"a~b", "", false, true, 12};
  PlaceUi.AskTextObject = [&](int, int, int) { return typed; };
  Key(76);
  Click(10, 20);
  EXPECT_EQ(At(10, 20).SymbolCode, 90);
  EXPECT_EQ(At(10, 20).CellText, "a～b~宋体~False~True~12~");

  typed.text.clear();
  Click(12, 20);
  EXPECT_EQ(At(12, 20).SymbolCode, 0);
  EXPECT_EQ(At(12, kSlotOccupancy).SymbolCode, 0);
}

TEST_F(PlaceTest, PaletteSymbolsTakeTheChosenSet) {
  struct Case {
    int key, western, code;
  };
  const Case cases[] = {{121, 0, 1021}, {121, 1, 1533}, {101, 0, 1001}, {101, 1, 1001}, {340, 1, 1752}};
  int column = 4;
  for (const Case& c : cases) {
    Settings[si::WesternPalette] = static_cast<float>(c.western);
    Key(c.key);
    Click(column, 20);
    EXPECT_EQ(At(column, 20).SymbolCode, c.code) << c.key << "/" << c.western;
    column += 2;
  }
}

}  // namespace
}  // namespace lor
