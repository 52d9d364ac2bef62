// Lorstaff's start-up defaults and new score: the values that differ from
// Lornum's, the toolbar of each key, the cursor glyph table, the font
// slots and the check of a loaded score's faces.
#include <string>
#include <vector>

#include "core/CoreHooks.h"
#include "render/Coordinates.h"
#include "staff_score_support.h"

namespace lor {
namespace {

class StaffNewScoreTest : public StaffScoreTest {};

TEST_F(StaffNewScoreTest, TheStaffGridAndAccentsAfterStartAndAfterAReset) {
  // Pass 0 checks what SetUp left after InitGlobals and ResetScore. Pass 1 first spoils the
  // score's values, so it passes only if ResetScore itself puts them back.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      Settings[si::VoiceCount] = 5;
      Settings[si::LastRow] = 40;
      // One accent from each group checked below: entry 2 must return from 30 to 110, entry 9 from
      // 30 to 116.
      Settings[si::BeatAccent + 2] = 30;
      Settings[si::BeatAccent + 9] = 30;
      ScoreTitle = "旧曲";
      ImportedFromMidi = 1;
      ReservedTitleText = "副";
      ResetScore();
    }
    EXPECT_EQ(ColumnCount, 57);
    EXPECT_EQ(FirstColumn, 2);
    EXPECT_EQ(FirstNoteColumn, 3);
    EXPECT_EQ(ScoreGrid.ColLo(), 0);
    // The grid is wider than the line: loops that stop before ColumnCount end at column 56, yet
    // cells up to column 59 exist.
    EXPECT_EQ(ScoreGrid.ColHi(), 59);
    EXPECT_EQ(Settings.Int(si::VoiceCount), 1);
    EXPECT_EQ(Settings.Int(si::LastRow), 15);
    EXPECT_EQ(Settings.Int(si::FirstShownRow), 0);
    const std::vector<float> accents = {120, 100, 110, 90};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Settings[si::BeatAccent + i], accents[i]) << i;
    for (int i = 4; i <= 16; ++i) EXPECT_FLOAT_EQ(Settings[si::BeatAccent + i], 116) << i;
    EXPECT_TRUE(ScoreTitle.empty());
    EXPECT_TRUE(ReservedTitleText.empty());
    EXPECT_EQ(ImportedFromMidi, 0);
    EXPECT_EQ(SettingsSet[0].SetActive, 1);
  }
}

TEST_F(StaffNewScoreTest, EachKeyBelongsToItsToolbar) {
  struct KeyBar {
    int key, bar;
  };
  // Many pairs sit on either side of a change, so a range that slips by one key fails: -20 gives
  // 32 and -19 gives 31, 10 gives 0 and 11 gives 1, 120 gives 3 and 121 gives 4. The table must
  // also take negative keys, down to -30.
  for (const KeyBar& k : std::vector<KeyBar>{{-30, 32}, {-25, 32}, {-20, 32}, {-19, 31}, {-10, 31}, {-9, 30}, {0, 30},
                                             {1, 0},    {10, 0},   {11, 1},   {13, 1},   {14, 0},   {21, 2},  {23, 2},
                                             {24, 0},   {25, 1},   {38, 0},   {43, 0},   {44, 0},   {45, 1},  {49, 2},
                                             {55, 0},   {56, 0},   {72, 2},   {73, 0},   {77, 0},   {78, 1},  {80, 2},
                                             {82, 2},   {83, 1},   {84, 0},   {85, 1},   {87, 1},   {88, 3},  {98, 3},
                                             {99, 2},   {100, 2},  {101, 3},  {120, 3},  {121, 4},  {340, 14}})
    EXPECT_EQ(ToolbarOfKey[k.key], k.bar) << "key a" << k.key;
}

TEST_F(StaffNewScoreTest, SymbolToolsHaveTheirCursorGlyphs) {
  EXPECT_EQ(SymbolGlyphTable[977].HotX, -5);
  EXPECT_EQ(SymbolGlyphTable[977].HotY, -5);
  EXPECT_EQ(SymbolGlyphTable[1011].HotY, 5);
  EXPECT_EQ(SymbolGlyphTable[1020].Glyph, 110);
  EXPECT_EQ(SymbolGlyphTable[973].Glyph, 93);
}

TEST_F(StaffNewScoreTest, ANewScoreHasTheStaffFonts) {
  struct Slot {
    int slot;
    std::string face;
    float size;
  };
  // SetUp has already reset the fonts, so without this spoiled slot the checks would pass even if
  // the second ResetScore left fonts alone.
  FontSlots[4] = {"别的", 9, 1};
  ResetScore();
  for (const Slot& s : std::vector<Slot>{{1, "宋体", 20},
                                         {2, "宋体", 10},
                                         {3, "黑体", 15},
                                         {4, "Lorfontw1", 20},
                                         {5, "Lorfontw1", 20},
                                         {6, "宋体", 15},
                                         {8, "宋体", 15}}) {
    EXPECT_EQ(FontSlots[s.slot].face, s.face) << s.slot;
    EXPECT_FLOAT_EQ(FontSlots[s.slot].size, s.size) << s.slot;
    EXPECT_EQ(FontSlots[s.slot].bold, 0) << s.slot;
  }
}

TEST_F(StaffNewScoreTest, OnlyAMissingFaceIsReplacedAndNamed) {
  const auto saved = Hooks.FontFaceInstalled;
  // Every face but these two counts as installed, so the result does not depend on the machine's
  // fonts and the slots not set here raise no message.
  Hooks.FontFaceInstalled = [](const std::string& face) { return face != "华文彩云" && face != "无此字体"; };
  FontSlots[1] = {"华文彩云", 24, 1};
  FontSlots[2] = {"楷体", 11, 1};
  FontSlots[6] = {"无此字体", 18, 1};
  FontSlots[7] = {"楷体", 12, 1};
  ValidateFonts();
  Hooks.FontFaceInstalled = saved;

  EXPECT_EQ(FontSlots[1].face, "宋体");
  // A new score has size 20 in this slot, so 24 shows that the face is replaced without resetting
  // the whole slot; bold, set to 1 above, is cleared.
  EXPECT_FLOAT_EQ(FontSlots[1].size, 24) << "the size stays";
  EXPECT_EQ(FontSlots[1].bold, 0);
  EXPECT_EQ(FontSlots[6].face, "宋体");
  EXPECT_FLOAT_EQ(FontSlots[6].size, 18);
  // Installed faces keep everything the score chose.
  EXPECT_EQ(FontSlots[2].face, "楷体");
  EXPECT_EQ(FontSlots[2].bold, 1);
  EXPECT_EQ(FontSlots[7].face, "楷体");
  EXPECT_FLOAT_EQ(FontSlots[7].size, 12);

  const std::vector<dialogs::AskedDialog> asked = dialogs::Asked();
  // SetUp emptied the list, so both messages come from ValidateFonts, one for each missing face in
  // slot order. The count must hold before entries 0 and 1 are read.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NE(asked[0].text.find("华文彩云"), std::string::npos);
  EXPECT_NE(asked[0].text.find("无法找到字体"), std::string::npos);
  EXPECT_NE(asked[1].text.find("无此字体"), std::string::npos);
}

}  // namespace
}  // namespace lor
