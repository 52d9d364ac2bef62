// Lorstaff's bodies of the shared windows' procedures: the new score's
// layout styles and the layout centre's paper box.
#include <gtest/gtest.h>

#include "core/CoreHooks.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "dialogs/layout/LayoutSlots.h"
#include "dialogs/wizard/WizardStyles.h"
#include "dialogs/wizard/NewScoreWizard.h"
#include "mainwin/MainWindowOptions.h"
#include "dialogs/HelpPage.h"
#include "mainwin/menus/HelpAndSideMenus.h"
#include "texts/MessageTexts.h"
#include "platform/Dialogs.h"

namespace lor {
namespace {

// The hook stands in for the real atlas build and notes the scale at that moment, so a style that
// redraws before setting FontScale or restoring the font slots fails even when its final values
// are right.
TEST(StaffWizardStyles, EachStyleSetsSpacingAndScaleAndRedrawsTheAtlasFromDefaultFonts) {
  TextFontFace = "宋体";
  DigitFontFace = "黑体";
  int atlasBuilds = 0;
  float scaleAtBuild = 0;
  Hooks.BuildGlyphAtlas = [&](int) {
    ++atlasBuilds;
    scaleAtBuild = FontScale;
    // The atlas is drawn from fonts that are already the defaults.
    EXPECT_EQ(FontSlots[4].face, "Lorfontw1");
  };
  struct Case {
    void (*style)();
    std::int32_t compact;
    float slotSpacing, fontScale;
  };
  // Style 2 goes first, so style 1 has to bring 1, 45 and 0.8 back to 0, 60 and 1.0 itself.
  for (const Case& c : {Case{设置风格2, 1, 45.0f, 0.8f}, Case{设置风格1, 0, 60.0f, 1.0f}}) {
    // Spoiled before each style, so face "Lorfontw1" and size 20 can only come from the style's
    // own reset.
    FontSlots[4] = {"Other", 12, 1};
    atlasBuilds = 0;
    c.style();
    EXPECT_EQ(CompactStyle, c.compact);
    EXPECT_EQ(SlotHeight, c.slotSpacing);
    EXPECT_EQ(FontScale, c.fontScale);
    EXPECT_EQ(atlasBuilds, 1);
    EXPECT_EQ(scaleAtBuild, c.fontScale);
    EXPECT_EQ(FontSlots[4].size, 20);
  }
  // The lambda holds references to this test's locals, so it must not outlive them.
  Hooks.BuildGlyphAtlas = nullptr;
}

TEST(StaffProgramTexts, TitlesAndHelpPageAreLorstaffsOwn) {
  FillMessageTexts();
  EXPECT_EQ(ProgramTitle(), "Lorvane2005专业版");
  EXPECT_EQ(DefaultDialogTitle(), "Lorvane2005专业版");
  EXPECT_EQ(MessageTexts.MsgProductTitle, "Lorvane专业版");
  EXPECT_EQ(HelpPagePath().filename(), "lorstaff.html");
  // Lorstaff's key button shows a staff with sharps, not "1=C".
  const std::string hint = KeySignatureHint();
  EXPECT_EQ(hint.find("1=C"), std::string::npos);
  EXPECT_NE(hint.find("“确定”"), std::string::npos) << "the hint names how the choice is applied";
}

TEST(StaffPaperBox, OnlyThePaperNamesChooseAPaper) {
  SetPaperKind(0);
  struct Case {
    const char* name;
    int paperKind;
    std::int32_t offsetX;
  };
  // Order matters, as the setting carries over from case to case: "1", "A3" and the box's caption
  // must keep the 1 and -200 that "16K" chose, and "16" and "大32K" the zeros of "A4".
  for (const Case& c : {Case{"16K", 1, -200}, Case{"1", 1, -200}, Case{"A3", 1, -200}, Case{"纸张类型", 1, -200},
                        Case{"A4", 0, 0}, Case{"16", 0, 0}, Case{"大32K", 0, 0}}) {
    SetPaperName(c.name);
    EXPECT_EQ(Settings.Int(si::PaperKind), c.paperKind) << c.name;
    EXPECT_EQ(PrintOffsetX, c.offsetX) << c.name;
  }
}

// "恢复预定" puts Lorstaff's bar-line option back with the others.
TEST(StaffOptionDefaults, BarLinesJoinedGoesBackToApart) {
  // Both options start away from their expected values, so the reset has to write each one.
  Settings[si::BarlinesJoined] = 1;
  Settings[si::BarsPerLine] = -1;
  预定1();
  EXPECT_EQ(Settings[si::BarlinesJoined], 0);
  EXPECT_EQ(Settings[si::BarsPerLine], 1);
}

}  // namespace
}  // namespace lor
