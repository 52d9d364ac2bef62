/*
 * Checks that a score written to a file and read back is the same score, that damaged values are
 * refused, and that a failed load or save loses nothing. The score lives in globals such as
 * ScoreGrid, Settings and SettingsSet; a test fills them, writes them with SaveScoreFile or
 * BuildScoreFile, and reads them back with LoadScoreFile, or with ParseScoreFile into a separate
 * ScoreFileContent. Small helpers address the text by line and item, so their fixed line numbers
 * hang on the record order that the layout test spells out. Messages to the user are collected in
 * dialogs::Asked(), which has to be cleared before a test counts them anew.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/SaveFailureMessage.h"
#include "core/RowInfo.h"
#include "core/ScoreFile.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "lornum/core/ScoreFileContent.h"
#include "tests/OneCase.h"
#include "tests/lornum/core/scorefile_support.h"

#include <gtest/gtest.h>

namespace lor {

using namespace lornum;
namespace {

// Splits at CR LF only, so a lone LF stays inside its line, and a text that holds a CR LF would be
// cut in two. Use it on scores without such texts.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(bytes.substr(start, at - start));
  }
  // The loop leaves start just past the last CR LF; for "a\r\nb\r\n" that is 6, the size. A
  // smaller value means that an unterminated line is left over.
  EXPECT_EQ(start, bytes.size()) << "the file must end with CR LF";
  return lines;
}

// Items of a line without line breaks inside texts; a blank line has none.
int ItemCount(const std::string& line) {
  // A blank line differs from a line with one empty text: the first has 0 items, while "" in
  // quotes counts as 1.
  if (line.empty()) return 0;
  int items = 1;
  bool quoted = false;
  for (char c : line) {
    // A quote written twice flips the flag twice, so a comma after it is still seen as part of the
    // text.
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) ++items;
  }
  return items;
}

TEST_F(ScoreFileTest, NewScoreHasTheRecordLayout) {
  const std::vector<std::string> lines = Lines(BuildScoreFile());
  // (number of lines, items on each) in file order, for one voice and rows 0..15.
  const std::vector<std::pair<int, int>> layout = {
      {1, 1},    // tag
      {1, 3},    // MIDI-export texts
      {1, 27},   // header
      {1, 18},   // geometry
      {80, 1},   // 40 layout values and voice labels
      {1, 1},    // first-line indent
      {1, 0},    // background picture never set
      {24, 1},   // font slots 1..8
      {14, 1},   // voice records 0..1
      {1, 1},    // per-bar count
      {1, 1},    // entry index
      {1, 5},    // flag, metre, tempo, octave
      {126, 1},  // 21 voices x 6 tables
      {1, 0},    // no row attributes
      {16, 1},   // pans
      {16, 1},   // lyrics of rows 0..15
  };
  // The index runs on through all the groups, so one line too many or too few shifts every later
  // group and shows up as a wrong item count or a wrong total.
  std::size_t at = 0;
  for (const auto& [count, items] : layout) {
    for (int i = 0; i < count; ++i, ++at) {
      // Stops the test before a short file is indexed past its end.
      ASSERT_LT(at, lines.size());
      EXPECT_EQ(ItemCount(lines[at]), items) << "line " << at + 1 << ": " << lines[at];
    }
  }
  EXPECT_EQ(at, lines.size()) << "a new score has no cell records";
  EXPECT_EQ(lines[0], "\"jianpuZuz#6.0\"");
  EXPECT_EQ(lines[1], "\"\",\"\",\"\"");
  EXPECT_EQ(lines[2].substr(0, 2), "1,");
  // The index follows from the layout above: 4 + 80 + 1 + 1 + 24 + 14 = 124 lines come before the
  // per-bar count.
  EXPECT_EQ(lines[124], "1") << "one active entry";
  EXPECT_EQ(lines[125], "0") << "entry index 0";
  EXPECT_EQ(lines[126].substr(0, 2), "1,");
}

// A score with every kind of content the file keeps.
void FillRichScore() {
  Settings[si::VoiceCount] = 2;
  Settings[si::Tempo] = 88.5f;
  ScoreTitle = "测试曲";
  // The comma and the quotes are the characters that separate and enclose items in the file, so
  // this text comes back whole only if both are handled inside it.
  ComposerText = "张三, \"李四\"";
  MidiExportInfo = {"版权所有", "标题", "附加\r\n说明"};
  ScoreFileReserved.GeometryText13 = "保留";
  ScoreFileReserved.GeometryValue5 = 17;
  ImportedFromMidi = 1;

  // Returns the cell so that the caller can add to it or change it; the tied eighths below replace
  // the 12 set here with 24.
  auto note = [](int column, int slot, int row, std::uint8_t degree) -> ScoreCell& {
    ScoreCell& c = ScoreGrid.At(column, slot, row);
    c.SymbolCode = kCodeNumberedNote;
    c.DegreeBit = degree;
    c.ValueCode = 12;
    return c;
  };
  note(5, 11, 0, 1).AccidentalCode = 1;  // chord with a sharp and a dot
  note(5, 17, 0, 4).DotCount = 1;
  ScoreCell& head = note(6, 17, 0, 2);  // a group of two tied eighths
  head.ValueCode = 24;
  head.BeamRole = 1;
  // Both ends of the tie carry the number 0007. After loading, ArcPairCounter is expected to be 7,
  // the highest pair number in the score.
  head.CellText = "~延音头~0007~U~-0.00~0.00~-0.00~0.00";
  ScoreCell& tail = note(7, 17, 0, 2);
  tail.ValueCode = 24;
  tail.BeamRole = 3;
  tail.CellText = "~延音尾~0007~U~-0.00~0.00~-0.00~0.00";
  ScoreGrid.At(9, kSlotBarLine, 0).SymbolCode = kCodeBarLine;
  // Slot -3 is the lowest one used here. The negative and large values, such as -300, do not fit a
  // byte and would come back changed if a field were narrowed on the way.
  ScoreCell& extra = note(10, -3, 0, 8);  // every numbered-edition field
  extra.TupletNumber = 3;
  extra.ExtraValue = -300;
  extra.StemFlag = 2;
  extra.VoiceMode = 3;
  extra.BeamLineOffset = -120;
  extra.CrossRowMark = 99;
  extra.ArcFlags = 1;
  ScoreGrid.At(11, 30, 1).SymbolCode = 90;
  // A line break inside a cell's text: a reader that cut records at each CR LF would split this
  // one in two.
  ScoreGrid.At(11, 30, 1).CellText = "a,b\r\nc \"q\"";
  // The far corner: last column, slot 44, and row 15, the last row of a new score. The degree 64
  // is 1 << 6, the highest of seven bits.
  note(ColumnCount - 1, 44, 15, 64);
  ScoreGrid.At(12, 20, 0).CellText = "not kept: no symbol";

  LyricsOfRow(0) = "一二三\r四五六";
  LyricsOfRow(1) = "la, la";

  SettingsSetEntry& bar = SettingsSet[3];
  // Entry 3 is in use besides entry 0, with entries 1 and 2 left alone between them, so the file
  // has to keep an entry's number and not just its place in the list.
  bar.SetActive = 1;
  bar.SetMeterNumerator = 6;
  bar.SetMeterDenominator = 8;
  bar.SetTempo = 72;
  bar.SetProgram[0] = 41;
  bar.SetIsDrum[1] = 1;
  bar.SetIsDrum[20] = 1;
  // Fills all 48 slots of two voices. In voice 1 the keys run from 35 to 74 and start again at
  // slot 37, where (37 + 3) % 40 is 0; in voice 20 they fall from 81 to 34, so no two slots share
  // a key and a shifted table shows.
  for (int slot = -3; slot <= 44; ++slot) {
    bar.DrumKey(slot, 1) = static_cast<std::uint8_t>(35 + (slot + 3) % 40);
    bar.DrumKey(slot, 20) = static_cast<std::uint8_t>(81 - (slot + 3));
  }

  RowRecord& row = RowInfo[1];
  // Marks the row as one whose attributes are stored; a new score has no such row, and its file
  // has no row records.
  row.HasAttributes = 1;
  row.RowKind = 2;
  row.ExtraHeight = 300;
  row.RowHeight = 700;
  row.SystemRowCount = 2;
  row.SystemRowIndex = 1;
  row.GroupStyle = 1;
  row.UseGroupStyle = 1;

  Settings[si::ChannelPan + 3] = 20;
  Settings[si::LayoutOptions + 5] = 1.5f;
  Settings[si::VoiceProgram + 2] = 73;
  Settings[si::VoiceIsDrum + 1] = 1;
  Settings[si::VoiceRowDefault + 2] = 2;
  SettingsSet[0].SetRowDefault[2] = 2;  // the reader copies the voice default there
  VoiceNotation[1] = 5;
  VoiceLabels[1] = "长笛";
  FontSlots[2] = FontSlot{"黑体", 13.5f, 1};
  PathVariants[kPathBackgroundPicture] = "/home/用户/背景.bmp";
}

TEST_F(ScoreFileTest, RoundTripKeepsEveryStoredField) {
  FillRichScore();
  const std::string path = Path("song.mjp");
  ASSERT_TRUE(SaveScoreFile(path));
  EXPECT_TRUE(dialogs::Asked().empty()) << "a titled score is saved without a question";
  const std::string saved = Bytes(path);

  // Copies, because ResetScore and the load overwrite the globals that they are compared with.
  const CellGrid grid = ScoreGrid;
  const SettingsArray settings = Settings;
  const SettingsSetEntry bar = SettingsSet[3];
  const SettingsSetEntry first = SettingsSet[0];
  const RowRecord row = RowInfo[1];
  const auto fonts = FontSlots;
  const auto labels = VoiceLabels;
  const auto notation = VoiceNotation;
  const auto lyrics = LyricTexts;
  const auto midi = MidiExportInfo;
  const ScoreFileReservedValues reserved = ScoreFileReserved;

  ResetScore();
  ASSERT_TRUE(LoadScoreFile(path));

  for (int r = 0; r <= Settings.Int(si::LastRow); ++r) {
    for (int c = FirstColumn; c < ColumnCount; ++c) {
      for (int s = kSlotFirstMusic; s <= kSlotBarLine; ++s) {
        ScoreCell expected = grid.Get(c, s, r);
        // A cell without a symbol is not stored, whatever else it holds, so it must come back as a
        // default cell. This is the case of the text at column 12, slot 20.
        if (expected.SymbolCode == 0) expected = ScoreCell{};
        EXPECT_EQ(ScoreGrid.Get(c, s, r), expected) << c << "," << s << "," << r;
      }
    }
  }
  // FillRichScore does not set this slot itself. After the load it holds the number of cells in
  // the column and row, here the notes at slots 11 and 17.
  EXPECT_EQ(ScoreGrid.Get(5, kSlotOccupancy, 0).SymbolCode, 2) << "two records in the chord column";
  EXPECT_EQ(ScoreGrid.Get(11, 30, 1).CellText, "a,b\r\nc \"q\"");

  EXPECT_EQ(SettingsSet[3], bar);
  EXPECT_EQ(SettingsSet[0], first);
  EXPECT_EQ(RowInfo[1], row);
  for (int i = 0; i <= SettingsArray::kLast; ++i) {
    // Only some of the settings are compared: the counts and tempo, 16 pans, 40 layout values, and
    // the records of voices 0 to 2, since the score has two voices and record 0 is kept too.
    const bool kept =
        i == si::VoiceCount || i == si::Tempo || i == si::LastRow || (i >= si::ChannelPan && i < si::ChannelPan + 16) ||
        (i >= si::LayoutOptions && i < si::LayoutOptions + 40) ||
        (i >= si::VoiceProgram && i <= si::VoiceProgram + 2) || (i >= si::VoiceIsDrum && i <= si::VoiceIsDrum + 2) ||
        (i >= si::VoiceRowDefault && i <= si::VoiceRowDefault + 2);
    if (kept) {
      EXPECT_EQ(Settings[i], settings[i]) << "Settings[" << i << "]";
    }
  }
  for (int slot = 1; slot <= 8; ++slot) {
    EXPECT_EQ(FontSlots[slot].face, fonts[slot].face) << slot;
    EXPECT_EQ(FontSlots[slot].size, fonts[slot].size) << slot;
    EXPECT_EQ(FontSlots[slot].bold, fonts[slot].bold) << slot;
  }
  EXPECT_EQ(VoiceLabels, labels);
  EXPECT_EQ(VoiceNotation[1], notation[1]);
  EXPECT_EQ(LyricTexts, lyrics);
  EXPECT_EQ(MidiExportInfo, midi);
  // The three MIDI texts are also expected in PathVariants, in the same order, so offset 1 is the
  // second of them.
  EXPECT_EQ(PathVariants[kPathMidiExportInfo + 1], "标题");
  EXPECT_EQ(ScoreFileReserved, reserved);
  EXPECT_EQ(ScoreTitle, "测试曲");
  EXPECT_EQ(ComposerText, "张三, \"李四\"");
  EXPECT_EQ(ImportedFromMidi, 1);
  EXPECT_EQ(PathVariants[kPathBackgroundPicture], "/home/用户/背景.bmp");
  EXPECT_EQ(ArcPairCounter, 7);

  // Catches what the comparisons above leave out: any written value that the load dropped or
  // altered changes these bytes.
  EXPECT_EQ(BuildScoreFile(), saved) << "saving the loaded score gives the same bytes";
}

TEST_F(ScoreFileTest, FailedLoadLeavesTheScoreUntouched) {
  FillRichScore();
  const std::string good = Path("good.mjp");
  ASSERT_TRUE(SaveScoreFile(good));
  const std::string bytes = Bytes(good);
  // Cutting at three fifths of the bytes leaves a valid beginning, so the error is met only after
  // many records have been read.
  ASSERT_TRUE(WriteFileAtomic(Path("truncated.mjp"), bytes.substr(0, bytes.size() * 3 / 5)));
  // The only fault is in the very last record, whose column 9999 is outside the grid. A loader
  // that filled the globals while reading would by then have replaced the whole score.
  ASSERT_TRUE(WriteFileAtomic(Path("badcell.mjp"), bytes + "9999,17,0,1,-1,0,\"\",0,0,0,0,0,0,0,0,0,0\r\n"));
  // The length is given because the bytes end in two NULs, where a plain C string would stop.
  ASSERT_TRUE(WriteFileAtomic(Path("binary.mjp"), std::string("\x89PNG\r\n\x1A\n\0\0", 10)));
  ASSERT_TRUE(WriteFileAtomic(Path("empty.mjp"), ""));

  // Names that are no plain file: read, the pipe would wait for a writer
  // and the device would be read until memory ran out.
  ASSERT_EQ(::mkfifo(Path("pipe.mjp").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", Path("zero.mjp"));
  ::alarm(120);

  // This note is added after good.mjp was saved, so it is in none of the files. It survives only
  // if a failed load neither clears the grid nor fills it in part.
  ScoreGrid.At(20, 17, 0).SymbolCode = kCodeNumberedNote;
  const float lastRow = Settings[si::LastRow];
  for (const std::string& path : {Path("missing.mjp"), Fixture("foreign.mjp"), Path("truncated.mjp"),
                                  Path("badcell.mjp"), Path("binary.mjp"), Path("empty.mjp"), Path("pipe.mjp"),
                                  Path("zero.mjp")}) {
    // Cleared for each file, so that the count of 1 below belongs to this load alone.
    dialogs::ClearAsked();
    EXPECT_FALSE(LoadScoreFile(path)) << path;
    EXPECT_EQ(ScoreGrid.Get(20, 17, 0).SymbolCode, kCodeNumberedNote) << path;
    EXPECT_EQ(ScoreTitle, "测试曲") << path;
    EXPECT_EQ(Settings[si::VoiceCount], 2) << path;
    EXPECT_EQ(Settings[si::LastRow], lastRow) << path;
    EXPECT_EQ(SettingsSet[3].SetTempo, 72) << path;
    ASSERT_EQ(dialogs::Asked().size(), 1u) << path;
    EXPECT_NE(dialogs::Asked()[0].text.find(path), std::string::npos) << "the user is told which file";
  }
  ::alarm(0);
}

// Replaces item `item` of line `line` (both 0-based) of a file.
std::string EditItem(const std::string& bytes, std::size_t line, int item, const std::string& text) {
  // Steps over line ends to the line, then over commas to the item. Quotes are not looked at, so
  // no text ahead of the item may hold a comma or a line break.
  std::size_t start = 0;
  for (std::size_t i = 0; i < line; ++i) start = bytes.find("\r\n", start) + 2;
  std::size_t end = bytes.find("\r\n", start);
  std::size_t from = start;
  for (int i = 0; i < item; ++i) from = bytes.find(',', from) + 1;
  // The last item has no comma after it on its line, so the line end limits it. In "1,2\r\n", item
  // 1 starts at 2 and ends at 3, and putting in 9 gives "1,9\r\n".
  std::size_t to = std::min(bytes.find(',', from), end);
  return bytes.substr(0, from) + text + bytes.substr(to);
}

TEST_F(ScoreFileTest, OutOfRangeValuesMarkTheFileDamaged) {
  ScoreGrid.At(5, 17, 0).SymbolCode = kCodeNumberedNote;
  RowInfo[2].HasAttributes = 1;
  const std::string bytes = BuildScoreFile();
  // Line numbers (0-based) of a one-voice score with one entry and one row.
  const std::size_t header = 2, geometry = 3, voiceProgram = 110, barCount = 124, barIndex = 125, barValues = 126,
                    rowCount = 253, rowNumber = 254, firstPan = 263;
  // Each line ends in LF, so the count less one is the index of the last line, and that is the
  // only cell record.
  const std::size_t cell = std::count(bytes.begin(), bytes.end(), '\n') - 1;
  // Each case spoils one item and leaves the rest valid. Some values lie a little outside a range,
  // such as slots 46 and -5 or column 60 in a grid of 57. Others, such as 1E+38, fit a float but
  // no int, so the range has to be tested before the value is converted.
  const struct {
    std::size_t line;
    int item;
    const char* text;
  } cases[] = {
      {header, 0, "0"},          {header, 0, "17"},        {header, 6, "-1"},
      {header, 6, "1E+09"},      {geometry, 0, "0"},       {geometry, 0, "99999"},
      {geometry, 5, "100"},      {voiceProgram, 0, "abc"}, {voiceProgram, 0, "3E+30"},
      {barCount, 0, "99999999"}, {barIndex, 0, "5001"},    {barIndex, 0, "-1"},
      {rowCount, 0, "5000"},     {rowNumber, 0, "3001"},   {cell, 0, "60"},
      {cell, 1, "46"},           {cell, 1, "-5"},          {cell, 5, "33"},
      {cell, 5, "-16"},          {cell, 2, "256"},         {cell, 4, "40000"},
      {cell, 10, "-1"},          {cell, 14, "70000"},
      // Tempo, octave base and metre, of the header and of an active entry.
      {header, 2, "1E+38"},      {header, 2, ".001"},      {header, 2, "-100"},
      {header, 3, "1E+38"},      {header, 3, "-11"},       {header, 4, "256"},
      {header, 4, "-1"},         {header, 5, "0"},         {header, 5, "1E+10"},
      {barValues, 3, "3001"},    {barValues, 3, "-1"},     {barValues, 4, "11"},
      {barValues, 1, "-2"},      {barValues, 2, "0"},      {barValues, 2, "65"},
      // A pan is taken as a whole number by playback and the MIDI export.
      {firstPan, 0, "1E+38"},    {firstPan + 15, 0, "-3E+9"},
  };
  ScoreFileContent content;
  std::string error;
  // The undamaged file must be accepted first, or the refusals below would prove nothing about the
  // changed item.
  ASSERT_TRUE(ParseScoreFile(bytes, ScoreFileShape{}, content, error)) << error;
  for (const auto& c : cases) {
    const std::string damaged = EditItem(bytes, c.line, c.item, c.text);
    // Emptied so that the message checked below comes from this parse and not from an earlier one.
    error.clear();
    EXPECT_FALSE(ParseScoreFile(damaged, ScoreFileShape{}, content, error))
        << "line " << c.line + 1 << " item " << c.item + 1 << " = " << c.text;
    EXPECT_FALSE(error.empty());
  }
}

// Blank lines between cell records (an editor's doing) are no cells, however
// long the run of them (that reading them costs linear time is measured by
// BM_ReadBlankLinesBetweenCells).
TEST_F(ScoreFileTest, BlankLinesBetweenCellsAreNoCells) {
  ScoreGrid.At(5, 17, 0).SymbolCode = kCodeNumberedNote;
  ScoreGrid.At(9, 11, 1).SymbolCode = kCodeNumberedNote;
  const std::string bytes = BuildScoreFile();
  // Searched from the end, where the cell records are, because the same digits could turn up in an
  // earlier line.
  const std::size_t second = bytes.rfind("9,11,");
  ASSERT_NE(second, std::string::npos);
  // The first run mixes CR LF, a lone LF, a space and a tab; the second is one long run of bare
  // LFs. Each is put between the two records and also after the last, so the end of the file is
  // covered too.
  for (const std::string& blank : {std::string("\r\n \r\n\t\n"), std::string(640 * 1024, '\n')}) {
    const std::string spaced = bytes.substr(0, second) + blank + bytes.substr(second) + blank;
    ScoreFileContent content;
    std::string error;
    ASSERT_TRUE(ParseScoreFile(spaced, ScoreFileShape{}, content, error)) << error;
    int cells = 0;
    for (int r = 0; r <= 1; ++r)
      for (int c = content.Grid.ColLo(); c <= content.Grid.ColHi(); ++c)
        for (int slot = kSlotFirstMusic; slot <= kSlotOccupancy; ++slot)
          cells += content.Grid.Get(c, slot, r).SymbolCode != 0;
    EXPECT_EQ(cells, 4) << "two notes and their two occupancy counts";
    EXPECT_EQ(content.Grid.Get(9, kSlotOccupancy, 1).SymbolCode, 1);
  }
}

TEST_F(ScoreFileTest, FailedSaveReportsAndKeepsTheOldFile) {
  ScoreTitle = "曲";
  const std::string path = Path("song.mjp");
  ASSERT_TRUE(SaveScoreFile(path));
  const std::string old = Bytes(path);
  // Makes the score differ from the saved file, so a save that wrote anything despite failing
  // would change the bytes compared below.
  ScoreGrid.At(5, 17, 0).SymbolCode = kCodeNumberedNote;

  // Each failure names its own reason, not always a read-only file.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  EXPECT_FALSE(SaveScoreFile(path));
  EXPECT_EQ(Bytes(path), old);
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  EXPECT_FALSE(SaveScoreFile(Path("no/such/folder/song.mjp")));
  struct rlimit saved {};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  // Only the soft limit is lowered, so the process may raise it again. It holds for every file the
  // process writes, so it has to be restored before anything else is saved.
  struct rlimit small = saved;
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  EXPECT_FALSE(SaveScoreFile(path));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(Bytes(path), old);

  const auto& asked = dialogs::Asked();
  // Three failed saves with one message each. The first save, which succeeded, asked nothing
  // because the score has a title.
  ASSERT_EQ(asked.size(), 3u);
  // The true reason first, in this desktop's words, then what to do; only
  // a file that stood there before is said to be unchanged.
  EXPECT_EQ(asked[0].text, "保存文件失败：文件“" + path +
                               "”是只读的。\r\n请在文件管理器中打开它的属性，在权限中允许写入；或用“另存为”换个文件名保存。"
                               "\r\n原来的文件没有改动，乐曲仍保留在窗口中。");
  EXPECT_NE(asked[1].text.find("文件夹“" + Path("no/such/folder") + "”不存在"), std::string::npos) << asked[1].text;
  EXPECT_EQ(asked[1].text.find("原来的文件"), std::string::npos) << "there was no old file: " << asked[1].text;
  EXPECT_NE(asked[1].text.find("乐曲仍保留在窗口中。"), std::string::npos) << asked[1].text;
  EXPECT_NE(asked[2].text.find("超出了系统允许的大小"), std::string::npos) << asked[2].text;
  EXPECT_NE(asked[2].text.find("原来的文件没有改动"), std::string::npos) << asked[2].text;
  // Only a write-protected file is blamed on a read-only file.
  for (std::size_t i = 1; i < asked.size(); ++i) EXPECT_EQ(asked[i].text.find("只读文件"), std::string::npos) << asked[i].text;
}

// A score whose file name is near the file system's limit, which opens,
// saves under that name too.
TEST_F(ScoreFileTest, AScoreWhoseNameIsNearTheLimitSavesUnderItsOwnName) {
  ScoreTitle = "曲";
  std::string name;
  for (int i = 0; i < 82; ++i) name += "歌";
  // 82 characters of 3 bytes and 4 for the extension make 250. File systems commonly allow 255, so
  // a temporary name made by adding more than 5 bytes to this one would be refused.
  name += ".mjp";  // 250 bytes
  ScoreGrid.At(5, 17, 0).SymbolCode = kCodeNumberedNote;
  ASSERT_TRUE(SaveScoreFile(Path(name)));
  EXPECT_TRUE(dialogs::Asked().empty()) << dialogs::Asked()[0].text;
  // The second save replaces an existing file, while the first had none to replace; both must work
  // with the long name.
  ScoreGrid.At(6, 17, 0).SymbolCode = kCodeNumberedNote;
  ASSERT_TRUE(SaveScoreFile(Path(name)));
  ASSERT_TRUE(LoadScoreFile(Path(name)));
  EXPECT_EQ(ScoreGrid.Get(6, 17, 0).SymbolCode, kCodeNumberedNote);
}

// The first line of a failed save's message says what stopped it, for
// every kind of failure, in this desktop's words; the file or folder it
// names is the one at fault.
TEST(SaveFailureMessages, TheFirstLineNamesTheRealCause) {
  const std::string path = "/乐谱/歌曲/song.mjp";
  const std::string longName = std::string(300, 'n') + ".mjp";
  const struct {
    WriteFailure failure;
    std::string path;
    std::string firstLine;
  } cases[] = {
      {WriteFailure::ReadOnlyFile, path, "保存文件失败：文件“" + path + "”是只读的。"},
      {WriteFailure::FolderNotWritable, path, "保存文件失败：您没有在文件夹“/乐谱/歌曲”中写文件的权限。"},
      {WriteFailure::FolderMissing, path, "保存文件失败：文件夹“/乐谱/歌曲”不存在。"},
      {WriteFailure::ReadOnlyDisk, path, "保存文件失败：文件夹“/乐谱/歌曲”所在的磁盘是只读的。"},
      {WriteFailure::DiskFull, path, "保存文件失败：磁盘空间已满，文件“" + path + "”没有保存。"},
      {WriteFailure::FileTooLarge, path, "保存文件失败：文件“" + path + "”超出了系统允许的大小。"},
      {WriteFailure::NotAFile, path, "保存文件失败：“" + path + "”是文件夹或设备，不是普通文件。"},
      {WriteFailure::NameTooLong, "/乐谱/" + longName, "保存文件失败：文件名“" + longName + "”太长，超出了系统允许的长度。"},
      {WriteFailure::Other, path, "保存文件失败：无法写入文件（" + path + ": 磁盘读写出错）。"},
  };
  for (const auto& c : cases) {
    // The last argument is true for a file that stood there before, so each message must add that
    // the old file is unchanged. The system's own text is passed in every case, but the first line
    // may show it only for WriteFailure::Other.
    const std::string message = SaveFailureMessage(c.failure, c.path, c.path + ": 磁盘读写出错", true);
    EXPECT_EQ(message.substr(0, message.find("\r\n")), c.firstLine);
    EXPECT_NE(message.find("原来的文件没有改动"), std::string::npos) << message;
    // This desktop has no right-click "properties - read-only" step.
    EXPECT_EQ(message.find("鼠标右键"), std::string::npos) << message;
  }
}

TEST_F(ScoreFileTest, UntitledScoreMayTakeTheFileName) {
  dialogs::QueueMsgBoxAnswer(vbYes);
  ASSERT_TRUE(SaveScoreFile(Path("Song.mjp")));
  EXPECT_EQ(ScoreTitle, "Song");
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].text, "是否需要将文件名设置为曲名？");
  // The new title must be in the saved bytes as well, so it has to be set before the file's
  // content is built.
  EXPECT_NE(Bytes(Path("Song.mjp")).find(",\"Song\","), std::string::npos);

  ScoreTitle.clear();
  dialogs::ClearAsked();
  // The score is untitled again, so only the name temp.mus keeps the question away; the title
  // stays empty as well.
  ASSERT_TRUE(SaveScoreFile(Path("temp.mus")));
  EXPECT_TRUE(dialogs::Asked().empty()) << "the safety copy never asks";
  EXPECT_TRUE(ScoreTitle.empty());
}

// A case that chose a background picture leaves none to the next: the
// next case's new score is saved with a blank picture line.
TEST(ScoreFileFixture, ACaseStartsWithoutTheBackgroundPictureOfTheCaseBefore) {
  using Case = test::OneCase<ScoreFileTest>;
  // The two cases are run by hand within one test, so that their order is fixed and the second
  // really follows one that set a picture.
  Case::SetUpSuite();
  Case first;
  first.Run(FillRichScore);
  Case next;
  next.Run([] {
    EXPECT_EQ(PathVariants[kPathBackgroundPicture], "");
    const std::vector<std::string> lines = Lines(BuildScoreFile());
    ASSERT_GT(lines.size(), 85u);
    EXPECT_EQ(lines[85], "") << "the background picture's line";
  });
}

}  // namespace
}  // namespace lor
