// Lorstaff's score file "jianpuZuz#5.0": the new-score file byte for byte,
// a dense score kept byte for byte through a load and a save, what the
// reader does to some records, and the files it refuses.
#include <algorithm>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/ScoreFile.h"
#include "core/ScoreFileRecords.h"
#include "lorstaff/core/ScoreFileContent.h"
#include "marks/ArcTag.h"
#include "platform/ItemFile.h"
#include "staff_score_support.h"

namespace lor {

using namespace lorstaff;
namespace {

class StaffScoreFileTest : public StaffScoreTest {
 protected:
  // The file's statements, split at its line ends.
  static std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
      lines.push_back(bytes.substr(from, at - from));
    return lines;
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
  }
  // A cell record as the writer lays it out (texts in the file's code page).
  static std::string CellLine(int column, int slot, int code, int row, const std::string& text = "") {
    ItemWriter w;
    for (int v : {column, slot, 0, 0, code, row}) w.Int(v);
    w.Str(text);
    for (int i = 0; i < 7; ++i) w.Int(0);
    return w.Bytes();
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = Path(name);
    EXPECT_TRUE(WriteFileAtomic(path, bytes));
    return path;
  }
};

TEST_F(StaffScoreFileTest, ANewScoreWritesTheKnownFile) {
  ScoreTitle = "新曲";
  EXPECT_EQ(BuildScoreFile(), Bytes(Fixture("new_score.mus")));
}

// Lornum's tests read this file as the staff score Lorstaff writes.
TEST_F(StaffScoreFileTest, TheSharedStaffFixtureIsThisProgramsSave) {
  FillDenseStaffScore(11, 2, 7, 30);
  EXPECT_EQ(BuildScoreFile(), Bytes(std::string(LOR_SOURCE_DIR) + "/tests/core/fixtures/staff_score.mus"));
}

TEST_F(StaffScoreFileTest, ADenseScoreReadsBackAndSavesByteForByte) {
  FillDenseStaffScore(7);
  const CellGrid before = ScoreGrid;
  const std::string path = Path("dense.mus");
  ASSERT_TRUE(SaveScoreFile(path));
  const std::string saved = Bytes(path);

  ResetScore();
  ASSERT_TRUE(LoadScoreFile(path));
  EXPECT_EQ(Settings.Int(si::LastRow), 63);
  EXPECT_EQ(ScoreTitle, "小夜曲");
  EXPECT_EQ(LyricsOfRow(60), "第60行，\"歌\"");
  EXPECT_EQ(SettingsSet[7].DrumKey(44, 2), 81);
  EXPECT_EQ(RowInfo[63].HasAttributes, 1);
  // Every saved field of every cell of every row, the last row included.
  for (int row = 0; row <= 63; ++row) {
    for (int column = FirstColumn; column < ColumnCount; ++column) {
      for (int slot = kSlotFirstMusic; slot <= kSlotOccupancy; ++slot) {
        ASSERT_EQ(ScoreGrid.Get(column, slot, row), before.Get(column, slot, row))
            << "column " << column << " slot " << slot << " row " << row;
      }
    }
  }

  ASSERT_TRUE(SaveScoreFile(Path("again.mus")));
  EXPECT_EQ(Bytes(Path("again.mus")), saved);
}

TEST_F(StaffScoreFileTest, TheReaderMovesMarksOutOfTheBarSlotAndCountsTheRecords) {
  ScoreTitle = "曲";
  std::vector<std::string> lines = Lines(BuildScoreFile());
  lines.push_back(CellLine(10, 45, 33, 0));  // a mark in the bar-line slot
  lines.push_back(CellLine(10, 45, 4, 1));   // a bar line stays
  lines.push_back(CellLine(12, 20, 90, 0, "Allegro~黑体~True~False~12~"));
  lines.push_back(CellLine(12, 21, 90, 0, "旧文字~宋体~"));  // an older text object
  lines.push_back(CellLine(14, 20, 5, 0, "~圆滑头~0042~U~+5.95~0.38~+0.33~0.38"));
  const std::string path = Write("marks.mus", Joined(lines));

  for (int load = 0; load < 2; ++load) {
    ResetScore();
    ASSERT_TRUE(LoadScoreFile(path));
    EXPECT_EQ(ScoreGrid.Get(10, 44, 0).SymbolCode, 33);
    EXPECT_EQ(ScoreGrid.Get(10, 45, 0).SymbolCode, 0);
    EXPECT_EQ(ScoreGrid.Get(10, 45, 1).SymbolCode, kCodeBarLine);
    EXPECT_EQ(ScoreGrid.Get(10, kSlotOccupancy, 0).SymbolCode, 1);
    EXPECT_EQ(ScoreGrid.Get(12, kSlotOccupancy, 0).SymbolCode, 2);
    EXPECT_EQ(ScoreGrid.Get(12, 20, 0).CellText, "Allegro~黑体~True~False~12~") << "load " << load;
    EXPECT_EQ(ScoreGrid.Get(12, 21, 0).CellText, "旧文字~宋体~~false~false~") << "load " << load;
    EXPECT_GE(ArcPairCounter, 42);
    // The file saved after a load holds the text objects as loaded, so a
    // second load adds nothing more.
    ASSERT_TRUE(SaveScoreFile(path));
  }
  EXPECT_EQ(TakeArcPairNumber(), 43) << "a new arc pair numbers above the file's";
}

// A damaged file whose first per-bar entry is switched off: the first save
// writes what was loaded, and a load of that save saves the same again (a
// new score's first entry, which every load starts from, is in use).
TEST_F(StaffScoreFileTest, AFirstBarEntrySwitchedOffIsSavedAsLoaded) {
  ScoreTitle = "曲";
  std::vector<std::string> lines = Lines(BuildScoreFile());
  const auto entry = std::find(lines.begin(), lines.end(), "1,4,4,100,0");
  ASSERT_NE(entry, lines.end());
  ASSERT_EQ(*(entry - 1), "0") << "the first entry's index";
  *entry = "0,4,4,100,0";
  const std::string damaged = Write("damaged.mus", Joined(lines));

  ResetScore();
  ASSERT_TRUE(LoadScoreFile(damaged));
  ASSERT_TRUE(SaveScoreFile(Path("first.mus")));
  EXPECT_EQ(Bytes(Path("first.mus")), Bytes(damaged)) << "the first save writes what was loaded";
  ResetScore();
  ASSERT_TRUE(LoadScoreFile(Path("first.mus")));
  ASSERT_TRUE(SaveScoreFile(Path("second.mus")));
  EXPECT_EQ(Bytes(Path("second.mus")), Bytes(Path("first.mus")));
}

// Blank lines between cell records (an editor's doing) are no cells: the
// file reads as it does without them.
TEST_F(StaffScoreFileTest, BlankLinesBetweenCellsAreNoCells) {
  FillDenseStaffScore(3);
  const CellGrid before = ScoreGrid;
  std::vector<std::string> lines = Lines(BuildScoreFile());
  const std::size_t cells = lines.size() - 3;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(cells + 2), " \t");
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(cells + 1), "");
  lines.push_back("");
  const std::string path = Write("spaced.mus", Joined(lines));

  ResetScore();
  ASSERT_TRUE(LoadScoreFile(path));
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
    for (int column = FirstColumn; column < ColumnCount; ++column)
      for (int slot = kSlotFirstMusic; slot <= kSlotOccupancy; ++slot)
        ASSERT_EQ(ScoreGrid.Get(column, slot, row), before.Get(column, slot, row))
            << "column " << column << " slot " << slot << " row " << row;
}

TEST_F(StaffScoreFileTest, RefusedFilesLeaveTheScoreAndItsNameAsTheyWere) {
  ScoreTitle = "曲";
  const std::vector<std::string> good = Lines(BuildScoreFile());
  const std::size_t firstCell = good.size();
  // The last of the 16 pans, before the lyrics of rows 0..15.
  const std::size_t lastPan = firstCell - 17;
  ASSERT_EQ(good[lastPan], "64");
  struct Case {
    const char* what;
    std::size_t line;  // the statement replaced; past the end: appended
    std::string text;
  };
  // Statement numbers of the new-score file: 0 tag, 1 texts, 2 header, 3..82
  // layout values and labels, 83 indent, 84 picture, 85..108 fonts, then
  // voices 0..1.
  const std::vector<Case> cases = {
      {"the numbered edition's file", 0, "\"jianpuZuz#6.0\""},
      {"an older numbered file", 0, "\"jianpu#4.0\""},
      {"an old staff file", 0, "\"zuz#2.5\""},
      {"seventeen voices", 2, "17,0,100,0,4,4,15,\"\",\"\",\"\",\"曲\",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"no voice", 2, "0,0,100,0,4,4,15,\"\",\"\",\"\",\"曲\",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"a negative last row", 2, "1,0,100,0,4,4,-1,\"\",\"\",\"\",\"曲\",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"rows past the grid", 2, "1,0,100,0,4,4,99999,\"\",\"\",\"\",\"曲\",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"a cell in a column past the row", firstCell, "60,10,0,0,5,0,\"\",0,0,0,0,0,0,0"},
      {"a cell in the count slot", firstCell, "10,46,0,0,5,0,\"\",0,0,0,0,0,0,0"},
      {"a cell below the first row", firstCell, "10,10,0,0,5,-1,\"\",0,0,0,0,0,0,0"},
      {"a cell past the last row", firstCell, "10,10,0,0,5,99,\"\",0,0,0,0,0,0,0"},
      {"a byte too large", firstCell, "10,10,300,0,5,0,\"\",0,0,0,0,0,0,0"},
      {"a code too large", firstCell, "10,10,0,0,40000,0,\"\",0,0,0,0,0,0,0"},
      {"a record cut short", firstCell, "10,10,0,0,5,0,\"\",0"},
      {"a word for a number", firstCell, "10,abc,0,0,5,0,\"\",0,0,0,0,0,0,0"},
      {"a pan no whole number holds", lastPan, "1E+38"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = good;
    if (c.line < lines.size())
      lines[c.line] = c.text;
    else
      lines.push_back(c.text);
    const std::string path = Write("bad.mus", Joined(lines));

    ResetScore();
    ScoreTitle = "原来的曲";
    ScoreGrid.At(5, 20, 0).SymbolCode = kCodeStaffNote;
    dialogs::ClearAsked();
    EXPECT_FALSE(LoadScoreFile(path)) << c.what;
    EXPECT_EQ(ScoreTitle, "原来的曲") << c.what;
    EXPECT_EQ(ScoreGrid.Get(5, 20, 0).SymbolCode, kCodeStaffNote) << c.what;
    ASSERT_EQ(dialogs::Asked().size(), 1u) << c.what;
    EXPECT_EQ(dialogs::Asked()[0].text.rfind("打开乐曲文件失败", 0), 0u) << c.what;
  }
}

// The file keeps no voice's notation: a score saved with staves opens
// with staves whichever voices the score open before it had made numbered
// (the row dialog's choice), and a refused file leaves those as they were.
TEST_F(StaffScoreFileTest, AScoreOpensWithStavesWhateverTheScoreBeforeMadeNumbered) {
  struct Before {
    const char* what;
    std::vector<int> numbered;  // voices made numbered before the load
  };
  const std::vector<Before> befores = {
      {"the first voice", {0}}, {"the second voice", {1}}, {"every other voice", {0, 2, 4, 6, 8, 10, 12, 14}},
      {"all sixteen voices", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}};
  for (const int voices : {1, 3, 16}) {
    FillDenseStaffScore(5, voices, 2 * voices - 1);
    const std::string path = Path("staves.mus");
    ASSERT_TRUE(SaveScoreFile(path));
    for (const Before& before : befores) {
      SCOPED_TRACE(std::to_string(voices) + " voices saved, " + before.what + " numbered before");
      ResetScore();
      for (const int v : before.numbered) VoiceNotation[static_cast<std::size_t>(v)] = kNumberedNotation;
      ASSERT_TRUE(LoadScoreFile(path));
      for (int row = 0; row <= Settings.Int(si::LastRow); ++row) EXPECT_TRUE(IsStaffLine(row)) << "row " << row;
      EXPECT_FALSE(HasMixedNotation());
    }
  }
  ResetVoiceNotation(kStaffNotation);
  VoiceNotation[1] = kNumberedNotation;
  std::vector<std::string> lines = Lines(BuildScoreFile());
  lines[0] = "\"jianpuZuz#6.0\"";
  EXPECT_FALSE(LoadScoreFile(Write("other.mus", Joined(lines))));
  EXPECT_EQ(VoiceNotation[1], kNumberedNotation);
  EXPECT_EQ(VoiceNotation[0], kStaffNotation);
}

TEST_F(StaffScoreFileTest, AFailedSaveReportsAndKeepsTheOldFile) {
  ScoreTitle = "曲";
  const std::string path = Path("song.mus");
  ASSERT_TRUE(SaveScoreFile(path));
  const std::string old = Bytes(path);
  ScoreGrid.At(5, 20, 0).SymbolCode = kCodeStaffNote;

  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  EXPECT_FALSE(SaveScoreFile(path));
  EXPECT_EQ(Bytes(path), old);
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  EXPECT_FALSE(SaveScoreFile(Path("no/such/folder/song.mus")));

  // Each failure names its own reason, not always a read-only file.
  const auto& asked = dialogs::Asked();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NE(asked[0].text.find("文件“" + path + "”是只读的"), std::string::npos) << asked[0].text;
  EXPECT_NE(asked[1].text.find("文件夹“" + Path("no/such/folder") + "”不存在"), std::string::npos) << asked[1].text;
}

}  // namespace
}  // namespace lor
