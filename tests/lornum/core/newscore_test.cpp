/*
 * Checks the state the program starts with and the state a new score is given. The fixture runs
 * InitGlobals before each of its tests; a test then spoils some globals or installs hooks, calls
 * the routine in question and reads the globals back. Settings, the score grid, the per-bar table
 * and the hooks are shared by the whole process, so what one test leaves behind is there for the
 * next until it is reset. The two key table tests stand outside the fixture and build their tables
 * themselves.
 */
#include <string>
#include <vector>

#include "core/CoreHooks.h"
#include "core/Initialisation.h"
#include "core/ProgramState.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "lornum/core/KeyTables.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

// Whole numbers fit the float member in a braced table only as constants; an int variable there
// would be a narrowing conversion and would not compile.
struct IndexValue {
  int index;
  float value;
};

// A mismatch does not end the loop, so one run shows all wrong entries. The index is printed
// because every failure is reported from this same line.
void ExpectSettings(const std::vector<IndexValue>& table) {
  for (const IndexValue& e : table) EXPECT_FLOAT_EQ(Settings[e.index], e.value) << "Settings[" << e.index << "]";
}

class NewScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Hooks = CoreHooks{};
    InitGlobals();
  }
  // The tests' hooks hold references to their local variables. Clearing them here keeps a later
  // InitGlobals or ResetScore from calling into variables that are gone.
  void TearDown() override { Hooks = CoreHooks{}; }
};

TEST_F(NewScoreTest, ResetScoreRestoresTheScoreDefaults) {
  // A previous score with content everywhere a new score must clear.
  Settings[si::VoiceCount] = 4;
  Settings[si::LastRow] = 63;
  Settings[si::Tempo] = 72;
  Settings[si::FirstShownRow] = 8;
  Settings[si::BeatAccent + 9] = 80;
  Settings[si::VoiceVolume + 2] = 50;
  Settings[si::ChannelPan + 15] = 3;
  Settings[1190] = 1;
  // The grid must grow before row 70 can be written. A new score's grid ends at row 32, so this
  // also makes ResetScore bring the bounds back down.
  ScoreGrid.ResizeRows(79);
  ScoreGrid.At(3, 23, 70).SymbolCode = -1;
  RowInfo[5].RowLabel = "笛子";
  RowInfo[5].HasAttributes = 1;
  SettingsSet[12].SetActive = 1;
  LyricsOfRow(0) = "一二三";
  VoiceLabels[1] = "二胡";
  ScoreTitle = "旧曲";
  MidiExportInfo[0] = "(c)";
  KeyOffset[7] = 9;
  ArcPairCounter = 12;
  ImportedFromMidi = 1;
  BarlinesApart = 1;
  // Options and state a new score keeps.
  Settings[si::TieStyle] = 0;
  Settings[si::ScoreModified] = 1;
  VoiceNotation.fill(5);

  // The scroll values start at -1, which the reset does not pass, so the 0 and 16 expected below
  // prove that the hook ran. The counter is hooked up after SetUp and therefore counts the ring
  // rebuild of ResetScore alone, not one made during InitGlobals.
  int scrollValue = -1, scrollMax = -1, undoCleared = 0;
  Hooks.SetScoreScroll = [&](int value, int max) {
    scrollValue = value;
    scrollMax = max;
  };
  Hooks.RecreateUndoRings = [&] { ++undoCleared; };
  ResetScore();

  ExpectSettings({{si::VoiceCount, 1},
                  {si::LastRow, 15},
                  {si::FirstShownRow, 0},
                  {si::Tempo, 100},
                  {si::MeterNumerator, 4},
                  {si::MeterDenominator, 4},
                  {si::OctaveBase, 0},
                  {si::DialogVoice, 0},
                  {si::NoteSpacing, 195},
                  {si::PaperKind, 0},
                  {si::RowsPerPage, 0},  // cleared with the layout block after being set; 0 reads as 8
                  {si::ProcessLyrics, 0},
                  {1182, 1},
                  {1190, 0},
                  {si::BeatAccent + 0, 120},
                  {si::BeatAccent + 1, 100},
                  {si::BeatAccent + 2, 110},
                  {si::BeatAccent + 3, 90},
                  {si::BeatAccent + 4, 116},
                  {si::BeatAccent + 16, 116},
                  {si::VoiceVolume + 2, 110},
                  {si::ChannelPan + 15, 64},
                  {si::TieStyle, 0},
                  {si::ScoreModified, 1}});
  EXPECT_EQ(ScoreGrid.ColLo(), 0);
  EXPECT_EQ(ScoreGrid.ColHi(), 59);
  EXPECT_EQ(ScoreGrid.RowLo(), -15);
  // The reset leaves the top row at 32, whereas InitGlobals alone leaves it at 33; the two
  // expectations differ on purpose and cannot share one constant.
  EXPECT_EQ(ScoreGrid.RowHi(), 32);
  EXPECT_EQ(ScoreGrid.Get(3, 23, 30), ScoreCell{});
  EXPECT_EQ(scrollValue, 0);
  EXPECT_EQ(scrollMax, 16);
  EXPECT_EQ(undoCleared, 1);
  EXPECT_TRUE(RowInfo[5].RowLabel.empty());
  EXPECT_EQ(RowInfo[5].HasAttributes, 0);
  EXPECT_EQ(SettingsSet[12].SetActive, 0);
  EXPECT_TRUE(LyricsOfRow(0).empty());
  EXPECT_TRUE(VoiceLabels[1].empty());
  EXPECT_TRUE(ScoreTitle.empty());
  EXPECT_TRUE(MidiExportInfo[0].empty());
  EXPECT_EQ(KeyOffset[7], 0);
  EXPECT_EQ(ArcPairCounter, 0);
  EXPECT_EQ(ImportedFromMidi, 0);
  EXPECT_EQ(BarlinesApart, 0);
  EXPECT_EQ(PrintOffsetY, 105);
  EXPECT_EQ(VoiceNotation[3], 5);
}

// ResetScore writes its defaults to Settings before it fills entry 0, so the entry shows the new
// accents and volumes. Voices above 16 are not reset, and their old values pass into the entry.
TEST_F(NewScoreTest, EntryZeroOfThePerBarTableHoldsTheStartSettings) {
  Settings[si::VoiceIsDrum + 18] = 1;  // beyond the voices a new score resets, copied as found
  ResetScore();
  const SettingsSetEntry& e = SettingsSet[0];
  EXPECT_EQ(e.SetActive, 1);
  EXPECT_EQ(e.SetMeterNumerator, 4);
  EXPECT_EQ(e.SetMeterDenominator, 4);
  EXPECT_EQ(e.SetTempo, 100);
  EXPECT_EQ(e.SetOctaveBase, 0);
  const std::int32_t accents[4] = {120, 100, 110, 90};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(e.SetBeatAccent[i], accents[i]);
  for (int i = 4; i <= 16; ++i) EXPECT_EQ(e.SetBeatAccent[i], 116) << i;
  for (int v = 0; v <= 16; ++v) {
    EXPECT_EQ(e.SetVolume[v], 110) << v;
    EXPECT_EQ(e.SetProgram[v], 0) << v;
    EXPECT_EQ(e.SetIsDrum[v], 0) << v;
  }
  EXPECT_EQ(e.SetIsDrum[18], 1);
  EXPECT_EQ(e.DrumKey(-3, 0), 35);
  // DrumKey takes the position first and the voice second, the reverse of DrumMapAt. Position 22
  // is the eighth of the seventeen that begin at 15, which holds 38.
  EXPECT_EQ(e.DrumKey(22, 16), 38);
  // The assertion stops at the first active entry, so a table left uncleared gives one failure
  // instead of one for every entry.
  for (int i = 1; i <= SettingsSetTable::kLast; ++i) ASSERT_EQ(SettingsSet[i].SetActive, 0) << i;
}

TEST_F(NewScoreTest, SettingsSetValuesAreRoundedHalfToEven) {
  Settings[si::VoiceProgram + 0] = 40.5f;
  Settings[si::VoiceProgram + 1] = 41.5f;
  Settings[si::VoiceRowDefault + 2] = 2.5f;
  ResetScore();  // resets programs of voices 0..16 first
  EXPECT_EQ(SettingsSet[0].SetProgram[0], 0);
  // Voices 17 and 18 lie beyond those the reset touches, so their fractions survive until they are
  // copied into the entry. Both values are needed: 40.5 gives 40, which rules out rounding halves
  // up, and 41.5 gives 42, which rules out cutting the fraction off.
  Settings[si::VoiceProgram + 17] = 40.5f;
  Settings[si::VoiceProgram + 18] = 41.5f;
  ResetScore();
  EXPECT_EQ(SettingsSet[0].SetProgram[17], 40);
  EXPECT_EQ(SettingsSet[0].SetProgram[18], 42);
}

TEST_F(NewScoreTest, DrumMapDefaults) {
  // The 48 positions from -3 to 44 fall into 18, 17 and 13. The outer groups all hold 35, and only
  // positions 15 to 31 have keys of their own, taken from this list in order.
  const int middle[17] = {49, 59, 51, 42, 50, 48, 47, 38, 45, 43, 41, 36, 44, 77, 56, 33, 57};
  for (int v : {0, 7, 16}) {
    for (int s = -3; s <= 14; ++s) EXPECT_EQ(DrumMapAt(v, s), 35) << v << "," << s;
    for (int i = 0; i < 17; ++i) EXPECT_EQ(DrumMapAt(v, 15 + i), middle[i]) << v << "," << 15 + i;
    for (int s = 32; s <= 44; ++s) EXPECT_EQ(DrumMapAt(v, s), 35) << v << "," << s;
  }
}

// Nothing is called here because SetUp has just run InitGlobals. Some values differ from those
// after ResetScore: accents 4 and 16 are 120 here and 116 there, and the entry 0 checked at the
// end follows with 120.
TEST_F(NewScoreTest, InitGlobalsSetsTheProgramDefaults) {
  ExpectSettings({{si::BeatAccent + 0, 120},
                  {si::BeatAccent + 3, 90},
                  {si::BeatAccent + 4, 120},
                  {si::BeatAccent + 16, 120},
                  {si::VoiceVolume + 16, 110},
                  {si::CheckpointInterval, 15},
                  {si::KeyboardLayout, 1},
                  {si::SignboardSpeed, 5},
                  {si::ScoreModified, 0},
                  {si::KeyboardVelocityFactor, 1},
                  {si::AccompMeter, 4},
                  {si::ConvertGrid, 2},
                  {si::ConvertVoiceCount, 1},
                  {si::KeyboardVolume, 127},
                  {si::KeyboardTempo, 72},
                  {si::AccompDrumNote, 47},
                  {1182, 1},
                  {si::ChannelPan, 64},
                  {si::ChannelPan + 15, 64},
                  {si::PaletteOpen, 1},
                  {si::TieProcessPasses, 1},
                  {si::JukeboxMidiReset, 1},
                  {si::MarqueeStepMs, 500},
                  {si::KeyOffsetPlus2, 2},
                  {si::LastRow, 15},
                  {si::VoiceCount, 1},
                  {si::Tempo, 100}});
  EXPECT_EQ(PlaySpeed, 4);
  EXPECT_EQ(BarColumnStep, 18);
  EXPECT_EQ(ScoreGrid.RowHi(), 33);
  EXPECT_EQ(RecentFiles[0], "");
  EXPECT_EQ(RecentFiles[1], "空 白");
  EXPECT_EQ(KeyboardRecentFiles[6], "空 白");
  EXPECT_EQ(RecordedKeys.Last(), 3000);
  EXPECT_EQ(RecordedMessages[-10].TimeMs, 0);
  EXPECT_EQ(RepeatTable(8, 32, 2, 16).Column, 2);
  EXPECT_EQ(RepeatTable(8, 32, 2, 16).Row, -15);
  EXPECT_EQ(RepeatTable(0, 0, 0, 1).Row, 0);
  EXPECT_EQ(RepeatTable(9, 0, 0, 1).Column, 0);  // outside the reset block
  EXPECT_EQ(SettingsSet[0].SetBeatAccent[4], 120);
}

TEST_F(NewScoreTest, OnlyMissingMusicFontsAreAdded) {
  struct Case {
    std::vector<std::string> installed;
    std::vector<std::string> added;
  };
  // The second case has a face that differs only in its capital letter. The hook below compares
  // exactly, so that face counts as missing and its file is added. The added names are compared as
  // a list, which fixes their order too.
  for (const Case& c : {Case{{"Lorfontw1", "Lorfontw2", "Lorfontw3"}, {}},
                        Case{{"Lorfontw1", "Lorfontw3", "lorfontw2"}, {"Lorfontw2.ttf"}},
                        Case{{}, {"Lorfontw1.ttf", "Lorfontw2.ttf", "Lorfontw3.ttf"}}}) {
    std::vector<std::string> added;
    Hooks.FontFaceInstalled = [&](const std::string& face) {
      for (const std::string& f : c.installed)
        if (f == face) return true;
      return false;
    };
    Hooks.AddFontFile = [&](const std::filesystem::path& file) { added.push_back(file.filename().string()); };
    InitGlobals();
    EXPECT_EQ(added, c.added);
  }
}

TEST_F(NewScoreTest, InitUndoStacksDisablesUndoAndRedo) {
  // Both flags start true, so they can turn false only through the hook.
  bool undo = true, redo = true;
  int rings = 0;
  Hooks.SetUndoRedoEnabled = [&](bool u, bool r) {
    undo = u;
    redo = r;
  };
  Hooks.RecreateUndoRings = [&] { ++rings; };
  Settings[si::UndoPos] = 7;
  InitUndoStacks();
  EXPECT_FALSE(undo);
  EXPECT_FALSE(redo);
  EXPECT_EQ(rings, 1);
  EXPECT_EQ(Settings[si::UndoPos], 7);  // ring positions are left alone
}

TEST(KeyTablesTest, ToolbarOfKey) {
  // These tests have no fixture, so the table has to be built before it is read.
  lornum::BuildToolbarOfKey();
  struct Case {
    int key, bar;
  };
  // The pairs sit on both sides of the places where the bar changes: -20 gives 32 and -19 gives
  // 31, 120 gives 3 and 121 gives 4. From 101 on the values agree with blocks of twenty keys, as
  // 321 and 340 both give 14, while below that the bars follow no steady order.
  for (Case c : {Case{-30, 32}, Case{-20, 32}, Case{-19, 31}, Case{-10, 31}, Case{-9, 30}, Case{0, 30}, Case{1, 0},
                 Case{11, 1},   Case{13, 1},   Case{21, 2},   Case{24, 0},   Case{25, 1},  Case{38, 0}, Case{43, 0},
                 Case{48, 1},   Case{49, 2},   Case{55, 0},   Case{72, 2},   Case{73, 0},  Case{78, 1}, Case{81, 2},
                 Case{82, 2},   Case{83, 1},   Case{85, 0},   Case{87, 1},   Case{88, 3},  Case{99, 2}, Case{100, 2},
                 Case{101, 3},  Case{120, 3},  Case{121, 4},  Case{321, 14}, Case{340, 14}})
    EXPECT_EQ(ToolbarOfKey[c.key], c.bar) << "a" << c.key;
}

TEST(KeyTablesTest, SymbolGlyphTable) {
  FillSymbolGlyphTable();
  struct Case {
    int code, x, y, glyph;
  };
  // Codes 978, 1000 and 1021 check that entries next to filled ones stay zero, and 977 that a hot
  // spot may be negative.
  for (Case c : {Case{973, 6, 15, 93}, Case{977, -5, -5, 120}, Case{1000, 0, 0, 0}, Case{1001, 6, 15, 59},
                 Case{1011, 6, 5, 75}, Case{1020, 6, 15, 110}, Case{978, 0, 0, 0}, Case{1021, 0, 0, 0}}) {
    const SymbolGlyph g = SymbolGlyphTable[c.code];
    EXPECT_EQ(g.HotX, c.x) << c.code;
    EXPECT_EQ(g.HotY, c.y) << c.code;
    EXPECT_EQ(g.Glyph, c.glyph) << c.code;
  }
}

}  // namespace
}  // namespace lor
