// Old staff files in Lorstaff: the "zuz#2.5" import, where every old note
// and rest becomes a staff note, over every row of the old score; and the
// conversion of any "zuz#" file into numbered notes.
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/OldStaffFile.h"
#include "core/ScoreFile.h"
#include "core/Startup.h"
#include "lorstaff/core/OldStaffConversion.h"
#include "tests/core/editcopy_support.h"
#include "tests/core/oldstaff_support.h"

namespace lor {
namespace {

class StaffOldFileTest : public EditScoreTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    EXPECT_TRUE(WriteFileAtomic(path, bytes));
    return path;
  }
  // The cells of the music slots of all rows with this code.
  static int CountCode(int code) {
    int n = 0;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      for (int c = FirstNoteColumn; c < ColumnCount; ++c)
        for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) n += ScoreGrid.Get(c, s, row).SymbolCode == code;
    return n;
  }
};

TEST_F(StaffOldFileTest, EveryOldNoteOfEveryRowBecomesAStaffNote) {
  // One voice over 40 rows: a note of each old note code in each row.
  const std::vector<int> codes = {1, 2, 3, -1, -2, -3, -5, -6, 20};
  std::vector<Record> records;
  for (int row = 0; row <= 40; ++row)
    for (std::size_t i = 0; i < codes.size(); ++i)
      records.push_back({static_cast<int>(10 + 6 * i), 20, 0, 4, codes[i], row});
  std::string path = Write("old.mus", OldFile(records, {.lastRow = 40}));
  ASSERT_TRUE(ImportOldStaffFile(path));

  EXPECT_EQ(path, (dir_ / "old2005.mus").string());
  EXPECT_EQ(ColumnCount, 57);
  EXPECT_EQ(CountCode(kCodeStaffNote), 41 * 9);
  EXPECT_EQ(CountCode(1) + CountCode(2) + CountCode(3), 0);
  const ScoreCell& first = ScoreGrid.Get(10, 21, 0);  // the old first row flows on from column 3 as it stood
  EXPECT_EQ(first.SymbolCode, kCodeStaffNote);
  EXPECT_EQ(first.BeamRole, 1);
  EXPECT_EQ(first.StemFlag, 1);
  EXPECT_EQ(first.ValueCode, 12);

  // The file saved beside the old one holds the same score.
  const int notes = CountCode(kCodeStaffNote);
  ResetScore();
  ASSERT_TRUE(LoadScoreFile(path));
  EXPECT_EQ(CountCode(kCodeStaffNote), notes);
}

class StaffConversionTest : public StaffOldFileTest {};

TEST_F(StaffConversionTest, OldNotesBecomeNumberedNotesWithMarksLinesDotsAndSigns) {
  // Key of C (no head signs). Column 20: three notes; column 30 a dotted
  // eighth with a sharp before it; column 40 a rest; a bar line at 45.
  const std::vector<Record> records = {
      {20, 30, 60, 4, -1, 0},  {20, 25, 72, 8, -1, 0}, {20, 10, 50, 2, -1, 0},
      {29, 12, 0, 0, 8, 0},    {30, 12, 62, 8, 1, 0},  {31, 12, 0, 0, 7, 0},
      {40, 20, 0, 4, 20, 0},   {45, 35, 0, 0, 4, 0},
  };
  const std::string path = Write("old.mus", OldFile(records, {.tag = "zuz#2.0"}));
  ASSERT_TRUE(lorstaff::LoadOldStaffFile(path));

  // Old column c of row 0 lands in column c - 6 (the head is 6 columns
  // narrower). Column 20's notes take the chord slots 23, 17, 11 in the
  // order of their old slots from the top down.
  struct Expect {
    const char* what;
    int column, slot, code, degree;
  };
  for (const Expect& e : std::vector<Expect>{
           {"key 60 in C: do", 14, 23, -1, 1},
           {"no octave mark", 14, 22, 0, 0},
           {"a quarter has no line", 14, 24, 0, 0},
           {"key 72: do", 14, 17, -1, 1},
           {"an octave up", 14, 16, 60, 0},
           {"an eighth's line", 14, 18, 64, 0},
           {"key 50: re", 14, 11, -1, 2},
           {"an octave down", 14, 10, 61, 0},
           {"a half's line", 14, 12, 67, 0},
           {"key 62: re", 24, 23, -1, 2},
           {"its sharp", 23, 23, 8, 0},
           {"its dot", 25, 23, 7, 0},
           {"the rest", 34, 23, -1, 128},
           {"other symbols keep their slot", 39, 35, kCodeBarLine, 0},
       }) {
    const ScoreCell& c = ScoreGrid.Get(e.column, e.slot, 0);
    EXPECT_EQ(c.SymbolCode, e.code) << e.what;
    if (e.degree != 0) {
      EXPECT_EQ(c.DegreeBit, e.degree) << e.what;
    }
  }
  EXPECT_EQ(ScoreGrid.Get(14, kSlotOccupancy, 0).SymbolCode, 3) << "one count a note";
}

TEST_F(StaffConversionTest, EveryRowIsConvertedAndPercussionTakesItsPitchFromTheSlot) {
  // Two voices, voice 1 percussion, rows 0..119: one note a row.
  std::vector<Record> records;
  for (int row = 0; row <= 119; ++row) records.push_back({20, 23, 60, 4, -1, row});
  const std::string path = Write("old.mus", OldFile(records, {.voices = 2, .lastRow = 119, .drumVoice = 1}));
  ASSERT_TRUE(lorstaff::LoadOldStaffFile(path));
  EXPECT_EQ(CountCode(kCodeNumberedNote), 120) << "no row of the old score is left out";
  // Slot 23 of a percussion voice is do sharp: a sharp sign before it.
  EXPECT_EQ(ScoreGrid.Get(14, 23, 1).DegreeBit, 1);
  EXPECT_EQ(ScoreGrid.Get(13, 23, 1).SymbolCode, 8);
  EXPECT_EQ(ScoreGrid.Get(13, 23, 0).SymbolCode, 0);
}

TEST_F(StaffConversionTest, OtherFilesAreRefusedAndTheScoreStays) {
  PutNote(10, 0, 4);
  ScoreTitle = "原曲";
  const std::string path = Write("new.mus", "\"jianpuZuz#5.0\"\r\n");
  EXPECT_FALSE(lorstaff::LoadOldStaffFile(path));
  EXPECT_FALSE(lorstaff::LoadOldStaffFile((dir_ / "missing.mus").string()));
  EXPECT_EQ(DegreeAt(10, 0), 4);
  EXPECT_EQ(ScoreTitle, "原曲");
  EXPECT_EQ(dialogs::Asked().size(), 2u);
}

// An old staff file keeps no voice's notation: on both roads its voices
// open as staves whichever voices the score open before had made numbered.
TEST_F(StaffConversionTest, BothRoadsOpenStavesWhateverTheScoreBeforeMadeNumbered) {
  for (const bool convert : {false, true})
    for (const int voices : {1, 2, 4}) {
      SCOPED_TRACE(std::string(convert ? "converted" : "imported") + ", " + std::to_string(voices) + " voices");
      ResetScore();
      for (int v = 0; v < 16; v += voices == 1 ? 1 : 2) VoiceNotation[static_cast<std::size_t>(v)] = kNumberedNotation;
      std::string path = Write("old.mus", OldFile({{20, 23, 60, 4, -1, 0}}, {.voices = voices, .lastRow = 7}));
      std::filesystem::remove(dir_ / "old2005.mus");
      ASSERT_TRUE(convert ? lorstaff::LoadOldStaffFile(path) : ImportOldStaffFile(path));
      for (int row = 0; row <= Settings.Int(si::LastRow); ++row) EXPECT_TRUE(IsStaffLine(row)) << "row " << row;
      EXPECT_FALSE(HasMixedNotation());
    }
}

TEST_F(StaffConversionTest, TheLongestOldScoreFitsTheScoreOnBothRoads) {
  for (const int voices : {1, 13}) {
    const std::string bytes = OldFile({{80, 20, 60, 4, -1, kOldLastRow}}, {.voices = voices, .lastRow = 99999});
    std::string path = Write("long.mus", bytes);
    std::filesystem::remove(dir_ / "long2005.mus");
    ASSERT_TRUE(ImportOldStaffFile(path)) << voices << " voices";
    EXPECT_LE(Settings.Int(si::LastRow), kMaxLastRow);
    ASSERT_TRUE(lorstaff::LoadOldStaffFile(Write("long.mus", bytes))) << voices << " voices";
    EXPECT_LE(Settings.Int(si::LastRow), kMaxLastRow);
  }
}

TEST_F(StaffConversionTest, ValuesOutOfRangeRefuseTheFileOnBothRoadsAndTheScoreStays) {
  for (const RefusedOldFile& file : RefusedOldFiles()) {
    for (const bool convert : {false, true}) {
      ResetScore();
      PutNote(10, 0, 4);
      ScoreTitle = "原曲";
      dialogs::ClearAsked();
      std::string path = Write("bad.mus", OldFile({{20, 23, 60, 4, -1, 0}}, file.shape));
      EXPECT_FALSE(convert ? lorstaff::LoadOldStaffFile(path) : ImportOldStaffFile(path)) << file.what;
      EXPECT_EQ(DegreeAt(10, 0), 4) << file.what;
      EXPECT_EQ(ScoreTitle, "原曲") << file.what;
      ASSERT_EQ(dialogs::Asked().size(), 1u) << file.what;
      EXPECT_NE(dialogs::Asked()[0].text.find(file.reason), std::string::npos) << dialogs::Asked()[0].text;
    }
  }
}

}  // namespace
}  // namespace lor
