#include <filesystem>
#include <string>
#include <vector>

#include "core/OldStaffFile.h"
#include "platform/ItemFile.h"
#include "tests/core/editcopy_support.h"
#include "tests/core/oldstaff_support.h"

namespace lor {

namespace {

class OldStaffTest : public EditScoreTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    EXPECT_TRUE(WriteFileAtomic(path, bytes));
    return path;
  }
  static std::string Read(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
  }
};

const std::vector<Record> kRecords = {
    {3, 0, 0, 0, 8, 0},     // key record in a head column: no cell
    {4, 0, 0, 0, 15, 0},    // clef record
    {9, 10, 0, 4, 8, 0},    // the same code in column 9 is a cell
    {10, 20, 3, 4, -2, 0},  // staff note, beam end, slot 20 -> 21
    {11, 20, 0, 0, 7, 0},   // dot right after it
    {20, 35, 0, 0, 4, 0},   // bar line: slot 35 -> 45
    {30, 34, 0, 8, 20, 0},  // rest, slot 34 stays
    {40, 20, 0, 4, -1, 0},  // note ...
    {41, 20, 0, 0, 7, 0},   // ... its dot ...
    {42, 20, 0, 0, 7, 0},   // ... and a dot two columns after the dotted note
    {80, 10, 0, 4, -6, 1},  // last old column: placed
    {81, 10, 0, 4, -6, 1},  // beyond it: ignored
    {5, 12, 0, 4, -1, 2},
};

TEST_F(OldStaffTest, AnOldFileIsConvertedSavedBesideItAndReloaded) {
  const std::string bytes = OldFile(kRecords);
  std::string path = Write("old.mus", bytes);
  ASSERT_EQ(IsZuz25File(path), 1);
  ASSERT_TRUE(ImportOldStaffFile(path));

  // Saved as a file of this program's type, which the staff edition would
  // list under ".mus" and then refuse.
  EXPECT_EQ(path, (dir_ / "old2005.mjp").string());
  EXPECT_EQ(Read((dir_ / "old.mus").string()), bytes) << "the old file is never written";
  EXPECT_TRUE(std::filesystem::exists(path));
  ASSERT_FALSE(dialogs::Asked().empty());
  EXPECT_NE(dialogs::Asked().back().text.find("您调入的是旧版的文件"), std::string::npos);

  ASSERT_EQ(ColumnCount, 57);
  const ScoreCell& note = ScoreGrid.Get(10, 21, 0);
  EXPECT_EQ(note.SymbolCode, kCodeStaffNote);
  EXPECT_EQ(note.BeamRole, 3);
  EXPECT_EQ(note.NoteKind(), 1);
  EXPECT_EQ(note.DotCount, 1);
  EXPECT_EQ(note.ValueCode, 12);
  EXPECT_EQ(note.TupletNumber, 3);
  EXPECT_EQ(ScoreGrid.Get(11, 21, 0).SymbolCode, 0) << "the dot joined the note";
  EXPECT_EQ(ScoreGrid.Get(9, 11, 0).SymbolCode, 8);
  EXPECT_EQ(ScoreGrid.Get(20, 45, 0).SymbolCode, 4);
  EXPECT_EQ(ScoreGrid.Get(30, 34, 0).NoteKind(), 2);
  EXPECT_EQ(ScoreGrid.Get(40, 21, 0).DotCount, 2);
  // Old row 1, column 80 is note 155 of the voice: system 2, column 50.
  EXPECT_EQ(ScoreGrid.Get(50, 11, 2).SymbolCode, kCodeStaffNote);
  // Old row 2, column 5: note 158, system 2, column 53.
  EXPECT_EQ(ScoreGrid.Get(53, 13, 2).SymbolCode, kCodeStaffNote);
  int staffNotes = 0;
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
    for (int c = FirstNoteColumn; c < ColumnCount; ++c)
      for (int s = -3; s <= 44; ++s) staffNotes += ScoreGrid.Get(c, s, row).SymbolCode == kCodeStaffNote;
  EXPECT_EQ(staffNotes, 5) << "the record beyond column 80 is not placed";
  // 16 old rows of 78 columns need 24 rows of 54.
  EXPECT_EQ(Settings[si::LastRow], 23.0f);
  EXPECT_EQ(LyricsOfRow(0), "歌词");
}

TEST_F(OldStaffTest, TheNewNameKeepsTheExtensionsCaseAndNeverReplacesWithoutAsking) {
  EXPECT_EQ(ConvertedFileName("/a/b.MUS"), "/a/b2005.MUS");
  EXPECT_EQ(ConvertedFileName("/a/b.mus"), "/a/b2005.mus");
  EXPECT_EQ(ConvertedFileName("/a/b"), "/a/b2005.mus");

  EXPECT_EQ(ConvertedScoreFileName("/a/b.MUS"), "/a/b2005.mjp");

  std::string path = Write("song.MUS", OldFile(kRecords));
  const std::string existing = Write("song2005.mjp", "kept");
  dialogs::QueueMsgBoxAnswer(7);  // No: keep the existing file
  ASSERT_TRUE(ImportOldStaffFile(path));
  EXPECT_EQ(Read(existing), "kept");
  EXPECT_TRUE(path.empty()) << "the converted score stays open without a name";
  EXPECT_EQ(ScoreGrid.Get(10, 21, 0).SymbolCode, kCodeStaffNote) << "and nothing of it is lost";
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1);
}

TEST_F(OldStaffTest, OtherFilesAreNotTouched) {
  std::string current = Write("new.mus", "\"jianpuZuz#6.0\"\r\n");
  std::string missing = (dir_ / "missing.mus").string();
  for (std::string* path : {&current, &missing}) {
    const std::string before = *path;
    EXPECT_EQ(IsZuz25File(*path), 0);
    EXPECT_FALSE(ImportOldStaffFile(*path));
    EXPECT_EQ(*path, before);
  }
  EXPECT_TRUE(dialogs::Asked().empty());
}

TEST_F(OldStaffTest, ValuesOutOfRangeRefuseTheFileWithAMessageAndTheScoreStays) {
  for (const RefusedOldFile& file : RefusedOldFiles()) {
    ResetScore();
    PutNote(10, 0, 4);
    ScoreTitle = "原曲";
    dialogs::ClearAsked();
    std::string path = Write("bad.mus", OldFile(kRecords, file.shape));
    const std::string before = path;
    EXPECT_FALSE(ImportOldStaffFile(path)) << file.what;
    EXPECT_EQ(path, before) << file.what;
    EXPECT_FALSE(std::filesystem::exists(ConvertedScoreFileName(before))) << file.what;
    EXPECT_EQ(DegreeAt(10, 0), 4) << file.what;
    EXPECT_EQ(ScoreTitle, "原曲") << file.what;
    ASSERT_EQ(dialogs::Asked().size(), 1u) << file.what;
    EXPECT_NE(dialogs::Asked()[0].text.find(file.reason), std::string::npos) << dialogs::Asked()[0].text;
  }
}

// A last row past what the old program wrote is held to the longest old
// score whose re-flow still fits the score, however many voices share it.
TEST_F(OldStaffTest, TheLongestOldScoreFitsTheScoreInAnyNumberOfVoices) {
  for (const int voices : {1, 13, 16}) {
    std::string path = Write("long.mus", OldFile({{80, 10, 0, 4, -1, kOldLastRow}}, {.voices = voices, .lastRow = 99999}));
    std::filesystem::remove(ConvertedScoreFileName(path));
    ASSERT_TRUE(ImportOldStaffFile(path)) << voices << " voices";
    EXPECT_LE(Settings.Int(si::LastRow), kMaxLastRow) << voices << " voices";
  }
}

TEST_F(OldStaffTest, OldCodesConvert) {
  struct Row {
    int code, symbol, beam, stem;
  };
  for (const Row& r : {Row{-1, 5, 0, 1}, Row{-2, 5, 3, 0}, Row{-3, 5, 2, 0}, Row{-5, 5, 1, 0}, Row{-6, 5, 0, 0},
                       Row{20, 5, 0, 0}, Row{1, 1, 1, 1}, Row{2, 2, 3, 1}, Row{3, 3, 2, 1}, Row{44, 44, 0, 0}}) {
    EXPECT_EQ(NormaliseOldNoteCode(r.code), r.symbol) << r.code;
    EXPECT_EQ(OldCodeBeamRole(r.code), r.beam) << r.code;
    EXPECT_EQ(OldCodeStemUp(r.code), r.stem) << r.code;
  }
}

}  // namespace
}  // namespace lor
