/*
 * Loads a fixture for each of the old score-file versions 2.0 to 5.1 and checks what the converted
 * score holds in the globals: ScoreGrid for the cells, Settings, SettingsSet, FontSlots and
 * RowInfo for much of the rest. The fixture class gives each of its tests a new score, and a test
 * that loads a second file calls ResetScore first, so that values of the earlier file do not mix
 * in. Two plain tests call the cell conversions directly on small grids of their own. The last two
 * run the scoredump program on files and take a staff score through load, save and load again.
 */
#include <string>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/RowInfo.h"
#include "core/ScoreFile.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "lornum/core/ScoreFileConversions.h"
#include "platform/TextCodec.h"
#include "render/Coordinates.h"
#include "tests/core/dense_score_support.h"
#include "tests/lornum/core/scorefile_support.h"
#include "tests/RunProgram.h"

#include <gtest/gtest.h>

namespace lor {

using namespace lornum;
namespace {

// The arguments go column, slot, row, as in ScoreGrid.Get. The reference leads into the live grid,
// so a test has to finish with it before the next ResetScore or load.
const ScoreCell& Cell(int column, int slot, int row) { return ScoreGrid.Get(column, slot, row); }

TEST_F(ScoreFileTest, Version20ConvertsCodesDurationsAndGroups) {
  // A copy, taken before loading, because the last check needs the notation the new score had and
  // not what the load left.
  const auto notation = VoiceNotation;
  ASSERT_TRUE(LoadScoreFile(Fixture("v20.mjp")));
  EXPECT_EQ(ColumnCount, 77);
  EXPECT_EQ(ScoreTitle, "老歌");
  EXPECT_EQ(ComposerText, "作曲者");
  EXPECT_EQ(MidiExportInfo[1], "歌名");
  EXPECT_EQ(MidiExportInfo[0], "版权信息");
  EXPECT_EQ(LyricsOfRow(0), "一二三");

  EXPECT_EQ(Cell(5, 17, 0).ValueCode, 12) << "a note without duration is a quarter";
  EXPECT_EQ(Cell(6, 11, 0).ValueCode, 48) << "the mark below gives the duration";
  EXPECT_EQ(Cell(6, 12, 0).SymbolCode, 0) << "and the mark itself goes";
  EXPECT_EQ(Cell(6, kSlotOccupancy, 0).SymbolCode, 2);
  EXPECT_EQ(Cell(7, 23, 0).SymbolCode, kCodeNumberedNote);
  // Role 3 at slot 23 is what old code 2 turns into; OldGroupedNotesBecomeNumberedNotes has the
  // other codes.
  EXPECT_EQ(Cell(7, 23, 0).BeamRole, 3);
  EXPECT_EQ(Cell(8, 20, 0).SymbolCode, 60);
  EXPECT_EQ(Cell(9, 20, 0).SymbolCode, 58);
  EXPECT_EQ(Cell(10, 30, 0).CellText, "~false~false~");
  EXPECT_EQ(Cell(11, kSlotBarLine, 0).SymbolCode, kCodeBarLine);
  EXPECT_EQ(Cell(12, 44, 1).SymbolCode, 60) << "a non-bar code at the bar slot moves up";
  EXPECT_EQ(Cell(12, kSlotBarLine, 1).SymbolCode, 0);
  EXPECT_EQ(Cell(70, 17, 1).SymbolCode, kCodeNumberedNote);

  // The first per-bar entry comes from the voice settings.
  EXPECT_EQ(SettingsSet[0].SetActive, 1);
  EXPECT_EQ(SettingsSet[0].SetTempo, 96);
  EXPECT_EQ(SettingsSet[0].SetMeterNumerator, 3);
  EXPECT_EQ(SettingsSet[0].SetProgram[1], 41);
  EXPECT_EQ(SettingsSet[0].SetIsDrum[1], 1);
  EXPECT_EQ(SettingsSet[0].SetDrumKey[1], 36);
  EXPECT_EQ(VoiceNotation, notation) << "the oldest files leave the notation alone";
}

// The slot matters as well as the mark: slots 0, 6, 12, 18 and 24 convert here, while 5 and 13
// leave both cells alone. A mark that counts hands its value to the slot above and is cleared.
// Value codes shrink as notes get longer: 12 is a quarter, 24 an eighth and 6 a half, so mark 64
// makes an eighth and mark 67 a half.
TEST(ScoreFileConversions, OldDurationMarksGiveTheNoteAboveItsValue) {
  const struct {
    int slot;
    std::int16_t mark;
    std::uint8_t value;  // of the cell one slot above; 0 = untouched
  } cases[] = {
      {0, 64, 24}, {6, 65, 48},  {12, 66, 96}, {18, 67, 6}, {24, 68, 4},
      {24, 69, 3}, {12, 70, 12}, {5, 66, 0},   {13, 64, 0},
  };
  for (const auto& c : cases) {
    // A new grid for each case, so that a value written for one row of the table cannot pass for
    // the next one's.
    CellGrid grid;
    grid.Create(0, 10, 5);
    grid.At(3, c.slot, 1).SymbolCode = c.mark;
    UpgradeOldDurationMark(grid, 3, c.slot, 1);
    // For the case at slot 0 this reads slot -1, so the grid has to hold slots below zero.
    EXPECT_EQ(grid.Get(3, c.slot - 1, 1).ValueCode, c.value) << c.slot << "/" << c.mark;
    EXPECT_EQ(grid.Get(3, c.slot, 1).SymbolCode, c.value ? 0 : c.mark) << c.slot << "/" << c.mark;
  }
}

// The roles do not follow the order of the codes: at slot 23, 1 gives role 1, 2 gives role 3 and 3
// gives role 2. Code 4 at that slot and code 1 at slot 17 are not converted and keep role 0.
TEST(ScoreFileConversions, OldGroupedNotesBecomeNumberedNotes) {
  const struct {
    int slot;
    std::int16_t code;
    std::int16_t newCode;
    std::uint8_t role;
  } cases[] = {{23, 1, -1, 1}, {23, 2, -1, 3}, {23, 3, -1, 2}, {23, 4, 4, 0}, {17, 1, 1, 0}};
  for (const auto& c : cases) {
    CellGrid grid;
    grid.Create(0, 10, 5);
    grid.At(3, c.slot, 0).SymbolCode = c.code;
    UpgradeOldBeamNote(grid, 3, c.slot, 0);
    EXPECT_EQ(grid.Get(3, c.slot, 0).SymbolCode, c.newCode) << c.slot << "/" << c.code;
    EXPECT_EQ(grid.Get(3, c.slot, 0).BeamRole, c.role) << c.slot << "/" << c.code;
  }
}

TEST_F(ScoreFileTest, Version30And31MoveBarsAndRenumberCodes) {
  ASSERT_TRUE(LoadScoreFile(Fixture("v30.mjp")));
  EXPECT_EQ(Cell(5, kSlotBarLine, 0).SymbolCode, kCodeBarLine);
  EXPECT_EQ(Cell(6, 17, 0).SymbolCode, 1010);
  EXPECT_EQ(Cell(7, 30, 0).CellText, "Hi~False~False~12~false~false~");
  EXPECT_EQ(ScoreTitle, "老歌") << "the stored title stays when a text cell is read";
  EXPECT_EQ(Settings[si::VoiceDrumKey + 1], 1) << "a drum voice gets drum key 1";
  EXPECT_EQ(SettingsSet[0].SetDrumKey[1], 1);
  EXPECT_EQ(SettingsSet[0].SetMeterNumerator, 3);
  EXPECT_EQ(SettingsSet[0].SetProgram[20], 20);
  // The expected text goes through NormaliseTextBlock too, so the check does not depend on which
  // line break that function settles on.
  EXPECT_EQ(LyricsOfRow(0), NormaliseTextBlock("第一段\r第二段"));
  EXPECT_EQ(VoiceNotation[3], 1);

  // Without a stored title the file's name becomes the title.
  std::string untitled = Bytes(Fixture("v30.mjp"));
  // The title stands in the file as GBK bytes between quotes, so the search needs the encoded
  // form. Taking the quotes along matches a whole field, and the empty pair put back keeps that
  // field in its place.
  const std::string stored = "\"" + Utf8ToGbk("老歌") + "\"";
  // With no match, find returns npos and replace would throw; the assertion ends the test with a
  // plain failure instead.
  ASSERT_NE(untitled.find(stored), std::string::npos);
  untitled.replace(untitled.find(stored), stored.size(), "\"\"");
  ASSERT_TRUE(WriteFileAtomic(Path("untitled.mjp"), untitled));
  ResetScore();
  ASSERT_TRUE(LoadScoreFile(Path("untitled.mjp")));
  EXPECT_EQ(ScoreTitle, "untitled");

  ResetScore();
  ASSERT_TRUE(LoadScoreFile(Fixture("v31.mjp")));
  const ScoreCell& note = Cell(6, 17, 0);
  EXPECT_EQ(note.SymbolCode, 310);
  EXPECT_EQ(note.AccidentalCode, 1);
  EXPECT_EQ(note.DotCount, 1);
  EXPECT_EQ(Cell(7, 30, 0).CellText, "Hi~False~False~12~false~false~");
  EXPECT_EQ(Cell(8, 17, 0).CellText, "plain") << "unquoted text, LF line ends";
  EXPECT_EQ(Cell(8, 17, 0).ValueCode, 12);
}

TEST_F(ScoreFileTest, Version40ReadsLayoutRowsAndSevenFonts) {
  TextFontFace = "宋体";
  // These three are read while they are still the new score's, because the load must not replace
  // them. Read afterwards, they would only be compared with themselves.
  const float pageOffset = Settings[si::PageOffset];  // as a new score has it
  const float digitSize = FontSlots[3].size;
  const FontSlot slot4 = FontSlots[4];
  ASSERT_TRUE(LoadScoreFile(Fixture("v40.mjp")));
  EXPECT_EQ(Cell(5, kSlotBarLine, 0).SymbolCode, kCodeBarLine);
  EXPECT_EQ(Cell(7, 30, 0).CellText, "Hi12~false~false~");

  EXPECT_EQ(Settings[si::LayoutOptions], 100);
  EXPECT_EQ(Settings[si::PageOffset], pageOffset) << "the page offset is not the file's";
  // The file's own page offset is kept apart: 118 arrives here while Settings still has the value
  // from before the load.
  EXPECT_EQ(LoadedLayoutValues[si::PageOffset], 118);
  EXPECT_EQ(VoiceLabels[1], "乐器1");
  EXPECT_EQ(FirstLineIndent, 120);
  EXPECT_EQ(FontSlots[1].face, "黑体");
  EXPECT_EQ(FontSlots[2].size, 12);
  EXPECT_EQ(FontSlots[3].size, digitSize) << "the digit font keeps its size";
  EXPECT_EQ(FontSlots[4].face, slot4.face) << "no slot 4 in this version";
  EXPECT_EQ(FontSlots[5].size, 15);
  EXPECT_EQ(FontSlots[6].face, "宋体");
  EXPECT_EQ(FontSlots[7].size, 12);
  EXPECT_EQ(FontSlots[8].bold, 0);

  EXPECT_EQ(RowInfo[1].HasAttributes, 1);
  EXPECT_EQ(RowInfo[1].SystemRowCount, 2);
  EXPECT_EQ(RowInfo[1].GroupStyle, 3);
  EXPECT_EQ(RowInfo[1].ExtraHeight, 150);
  EXPECT_EQ(RowInfo[1].RowKind, 2);
  EXPECT_EQ(SettingsSet[0].SetRowDefault[2], 2);
  EXPECT_EQ(Settings[si::VoiceRowDefault + 1], 1);
}

TEST_F(ScoreFileTest, Version5xReadsDrumMapsArcsAndStaffNotation) {
  ASSERT_TRUE(LoadScoreFile(Fixture("v50.mjp")));
  const ScoreCell& head = Cell(5, 17, 0);
  EXPECT_EQ(head.SymbolCode, kCodeStaffNote);
  EXPECT_EQ(head.ValueCode, 24);
  EXPECT_EQ(head.ExtraValue, 9);
  EXPECT_EQ(head.StemFlag, 1);
  EXPECT_EQ(head.BeamLineOffset, 0) << "five-dot-zero cells have 14 items";
  EXPECT_EQ(head.CrossRowMark, 0);
  EXPECT_EQ(head.ArcFlags, 0);
  EXPECT_EQ(Cell(7, 30, 0).CellText, "Hi") << "texts of these versions stay as they are";
  EXPECT_EQ(ArcPairCounter, 7);
  EXPECT_EQ(VoiceNotation[0], 5);
  EXPECT_EQ(VoiceNotation[15], 5);
  // The first index may be negative, so -3 has to lead to a proper entry of the drum table just as
  // 44 does.
  EXPECT_EQ(SettingsSet[0].DrumKey(-3, 1), 36);
  EXPECT_EQ(SettingsSet[0].DrumKey(44, 1), 43);
  EXPECT_EQ(SettingsSet[0].SetProgram[2], 2) << "the bytes were not taken as table values";
  // For v30.mjp a drum voice ended with key 1 here. That conversion must not run on this version,
  // or the 36 would be lost.
  EXPECT_EQ(Settings[si::VoiceDrumKey + 1], 36) << "no drum-key rewrite in these versions";
  EXPECT_EQ(FontSlots[4].size, 22);
  EXPECT_EQ(RowInfo[1].HasAttributes, 0);

  ResetScore();
  ASSERT_TRUE(LoadScoreFile(Fixture("v51.mjp")));
  const ScoreCell& note = Cell(5, 17, 0);
  EXPECT_EQ(note.AccidentalCode, -1);
  EXPECT_EQ(note.DotCount, 2);
  // This field and the two after it were 0 for v50.mjp, whose cells are shorter. Values other than
  // 0 show that the reader takes the additional items of this version and does not leave the
  // defaults.
  EXPECT_EQ(note.BeamLineOffset, -40);
  EXPECT_EQ(note.CrossRowMark, 99);
  EXPECT_EQ(note.ArcFlags, 1);
  EXPECT_EQ(ArcPairCounter, 12);
}

// The tool runs as a process of its own, so it must have been built under LOR_BINARY_DIR before
// the test starts. The -40 that the version test reads from the same fixture has to turn up in the
// printed text.
TEST_F(ScoreFileTest, ScoreDumpPrintsWhatTheReaderReads) {
  const auto dump = [](const std::string& file) {
    return test::RunProgram({std::string(LOR_BINARY_DIR) + "/tools/scoredump/scoredump", file});
  };
  const test::ProgramRun read = dump(Fixture("v51.mjp"));
  EXPECT_EQ(read.exitCode, 0) << read.errors;
  EXPECT_NE(read.output.find("\"version\": \"jianpuZuz#5.1\""), std::string::npos);
  EXPECT_NE(read.output.find("\"BeamLineOffset\": -40"), std::string::npos);
  EXPECT_NE(read.output.find("\"CellText\": \"~圆滑头~0012~U~+5.95~0.38~+0.33~0.38\""), std::string::npos);
  const test::ProgramRun refused = dump(Fixture("foreign.mjp"));
  EXPECT_EQ(refused.exitCode, 1);
  // Both output streams are searched as one: the message has to name the file, but may come on
  // either.
  EXPECT_NE((refused.output + refused.errors).find("foreign.mjp"), std::string::npos);
}

// The staff file in tests/core/fixtures is Lorstaff's save of this dense
// score (its own tests check that byte for byte): Lornum reads every value
// and cell of it, and keeps them through its own save and load.
TEST_F(ScoreFileTest, AStaffScoreSavedByLorstaffLoadsWhole) {
  // The arguments must build the very score the fixture was saved from, or the cells differ on
  // pass 0. The 2 and the 7 come back below as VoiceCount and LastRow.
  FillDenseStaffScore(11, 2, 7, 30);
  // Held by value, since ResetScore and the loads rewrite the live grid.
  const CellGrid expected = ScoreGrid;
  const std::string title = ScoreTitle;
  for (int pass = 0; pass < 2; ++pass) {
    const std::string path = pass == 0 ? std::string(LOR_SOURCE_DIR) + "/tests/core/fixtures/staff_score.mus"
                                       : Path("again.mjp");
    // Saving has to come before ResetScore: it writes what pass 0 loaded, so pass 1 tests the
    // writer together with the reader.
    if (pass == 1) {
      ASSERT_TRUE(SaveScoreFile(path));
    }
    ResetScore();
    ASSERT_TRUE(LoadScoreFile(path)) << "pass " << pass;
    EXPECT_EQ(ScoreTitle, title);
    EXPECT_EQ(Settings.Int(si::VoiceCount), 2);
    EXPECT_EQ(Settings.Int(si::LastRow), 7);
    EXPECT_EQ(SettingsSet[7].DrumKey(44, 2), 81);
    EXPECT_EQ(VoiceNotation[0], 5) << "a staff score";
    for (int row = 0; row <= 7; ++row) {
      for (int column = kDenseFirstColumn; column <= kDenseLastColumn; ++column) {
        for (int slot = kSlotFirstMusic; slot <= kSlotOccupancy; ++slot) {
          // ASSERT stops at the first wrong cell; with EXPECT one shifted column could print a
          // failure for cell after cell.
          ASSERT_EQ(ScoreGrid.Get(column, slot, row), expected.Get(column, slot, row))
              << "pass " << pass << ": column " << column << " slot " << slot << " row " << row;
        }
      }
    }
  }
}

}  // namespace
}  // namespace lor
