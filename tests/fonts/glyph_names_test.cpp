// Palette tooltip names of the music-font symbols.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/GlyphNames.h"

namespace lor {
namespace {

TEST(GlyphNames, EveryPaletteCharacterOfBothSetsIsNamed) {
  for (int font : {2, 3}) {
    for (int code = 33; code <= 254; ++code) {
      EXPECT_FALSE(PaletteGlyphName(font, code).empty()) << font << "/" << code;
    }
    // 32 and 255 lie just outside the named range, so a table running one entry too far at either
    // end fails here.
    EXPECT_TRUE(PaletteGlyphName(font, 32).empty());
    EXPECT_TRUE(PaletteGlyphName(font, 255).empty());
  }
}

TEST(GlyphNames, Lorfontw1NamesOnlyTheCommonPaletteGlyphs) {
  const std::set<int> palette = {57, 58, 59, 60, 61, 62, 63, 64, 65, 66,
                                 75, 76, 77, 80, 83, 84, 85, 86, 89, 110};
  for (int code = 0; code <= 255; ++code) {
    // Comparing the two conditions checks both directions: a listed code without a name fails, and
    // so does a name on an unlisted code.
    EXPECT_EQ(!PaletteGlyphName(1, code).empty(), palette.count(code) == 1) << code;
  }
  EXPECT_EQ(PaletteGlyphName(1, 59), "颤音");
  // Code 59 has a name in fonts 1, 2 and 3, so an empty result here can only come from the font
  // number.
  EXPECT_TRUE(PaletteGlyphName(0, 59).empty());
  EXPECT_TRUE(PaletteGlyphName(4, 59).empty());
}

TEST(GlyphNames, NamesWithinOneGroupAreDistinct) {
  // Two buttons of one palette with the same tooltip could not be told apart.
  for (int font : {2, 3}) {
    // One set of names per group, started afresh for each font, so a name may recur in another
    // group or in the other font.
    std::map<PaletteGroup, std::set<std::string>> seen;
    // Codes 33 and 254 are named too but belong to no group, so they are left out.
    for (int code = 34; code <= 253; ++code) {
      const std::string name(PaletteGlyphName(font, code));
      EXPECT_TRUE(seen[PaletteGroupOf(code)].insert(name).second)
          << "Lorfontw" << font << " code " << code << " repeats " << name;
    }
  }
}

TEST(GlyphNames, GroupsFollowThePaletteToolbars) {
  // Each group is given by its first and last code, so a border moved by one is caught: 73 must
  // still be Common and 74 already Wind.
  const std::pair<int, PaletteGroup> cases[] = {
      {33, PaletteGroup::None},     {34, PaletteGroup::Common},   {73, PaletteGroup::Common},
      {74, PaletteGroup::Wind},     {113, PaletteGroup::Wind},    {114, PaletteGroup::Plucked},
      {173, PaletteGroup::Plucked}, {174, PaletteGroup::Bowed},   {213, PaletteGroup::Bowed},
      {214, PaletteGroup::Shared},  {253, PaletteGroup::Shared},  {254, PaletteGroup::None}};
  for (const auto& [code, group] : cases) EXPECT_EQ(PaletteGroupOf(code), group) << code;
}

TEST(GlyphNames, SharedSymbolsUseTheToolbarNames) {
  // Symbols that also have a fixed toolbar tool carry that tool's tooltip
  // text in both sets.
  struct Case {
    int font, code;
    std::string_view name;
  };
  // The two sets place the same symbol differently: code 37 is "延长记号" in font 2 but "持续音" in font
  // 3, so the font must be part of each case.
  const Case cases[] = {{2, 34, "重音记号"}, {2, 55, "断音记号"}, {2, 36, "持续音"},
                        {2, 37, "延长记号"}, {3, 34, "重音记号"}, {3, 35, "断音记号"},
                        {3, 37, "持续音"},   {3, 40, "延长记号"}};
  for (const Case& c : cases) EXPECT_EQ(PaletteGlyphName(c.font, c.code), c.name) << c.code;
}

}  // namespace
}  // namespace lor
