/*
 * Checks the symbol palette: which toolbars a group key shows or hides, and what the tables give
 * for single keys. A group key changes the toolbars' visibility, the open flags in the settings
 * and the buttons' pressed state together, so the tests compare all three. The toolbars are reset
 * before each test.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/ToolState.h"
#include "edit/PaletteTables.h"
#include "tests/edit/EditFixture.h"

namespace lor {
namespace {

class PaletteTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    PaletteUi = PaletteUiHooks{};
    ResetPaletteToolbars();
  }
  void TearDown() override {
    // A test may hook in a lambda that refers to its own local map, so the hook must not outlive
    // the test.
    PaletteUi = PaletteUiHooks{};
    EditTest::TearDown();
  }
};

TEST_F(PaletteTest, OpeningAGroupClosesTheOthers) {
  ASSERT_TRUE(RunPaletteGroupKey(98));
  for (int t = kFirstPaletteToolbar; t <= kLastPaletteToolbar; ++t)
    EXPECT_EQ(PaletteToolbarVisible(t), t == 8 || t == 9) << t;
  EXPECT_EQ(Settings.Int(si::PaletteOpen), 0);
  EXPECT_EQ(Settings.Int(si::PaletteOpen + 2), 1);
  EXPECT_TRUE(ToolbarButtonPressed(98));
  EXPECT_FALSE(ToolbarButtonPressed(100));

  // The same key again closes its group and leaves no palette toolbar visible.
  RunPaletteGroupKey(98);
  for (int t = kFirstPaletteToolbar; t <= kLastPaletteToolbar; ++t) EXPECT_FALSE(PaletteToolbarVisible(t)) << t;
  // Key 95 belongs to no group, which the false result reports.
  EXPECT_FALSE(RunPaletteGroupKey(95));
}

TEST_F(PaletteTest, ClosingTheCommonGroupHidesItsPopOutColumnToo) {
  std::map<int, bool> shown;
  PaletteUi.SetToolbarVisible = [&](int t, bool v) { shown[t] = v; };
  RunPaletteGroupKey(100);  // opened at start: this closes it
  EXPECT_FALSE(shown[3]);
  EXPECT_FALSE(shown[5]);
}

TEST_F(PaletteTest, KeysMapToToolbarsToolsCodesIconsAndCursors) {
  EXPECT_EQ(PaletteToolbarOfKey(101), 3);
  EXPECT_EQ(PaletteToolbarOfKey(121), 4);
  EXPECT_EQ(PaletteToolbarOfKey(340), 14);
  EXPECT_EQ(PaletteToolOfKey(121), 1021);
  // The flag selects between two icon sets: key 121 is drawn from font 2 without it and from font
  // 3 with it.
  EXPECT_EQ(PaletteIconOfKey(121, false).font, 2);
  EXPECT_EQ(PaletteIconOfKey(121, true).font, 3);
  EXPECT_EQ(PaletteIconOfKey(340, true).character, 253);
  EXPECT_EQ(PaletteIconOfKey(110, true).font, 0);
  // Keys without a cursor glyph of their own get the generic cursor.
  EXPECT_EQ(PaletteCursorGlyph(200), 120);
  EXPECT_EQ(PaletteTooltip(139, false), "此二符升级可能更换，建议慎重使用。");
  EXPECT_EQ(PaletteTooltip(145, true), "注意:此符号只作中间变谱号，无演奏效果。");
}

}  // namespace
}  // namespace lor
