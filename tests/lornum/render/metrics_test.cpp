/*
 * Checks the global layout values derived from a zoom, a paper choice and the installed fonts. The
 * tests set shared globals, run the lookup or scaling functions that read them, then compare the
 * globals these fill in. Inputs must therefore be set before each call, and ResetScore comes
 * before a test's own zoom or font slots.
 */
#include "core/CoreHooks.h"
#include "core/Initialisation.h"
#include "core/ProgramState.h"
#include "lornum/render/LayoutMetrics.h"
#include "platform/Dialogs.h"

#include <gtest/gtest.h>

namespace lor {

using namespace lornum;
namespace {

TEST(LayoutMetrics, ThreeQuarterZoomRoundsHalfToEven) {
  ResetScore();
  Zoom = 0.75f;
  ApplyZoomToGrid();
  ApplyZoomToPage();
  ApplyZoomToSpacing();
  ApplyZoomToFonts();
  EXPECT_EQ(FirstRowTop, 1620);
  EXPECT_EQ(RowSpacing, 1080);
  EXPECT_EQ(WorkLeftMargin, 518);
  EXPECT_EQ(WorkLineWidth, 7781);
  EXPECT_FLOAT_EQ(SlotHeight, 45.0f);
  EXPECT_EQ(WorkSpacing.BarPenWidth1, 1);
  EXPECT_EQ(WorkSpacing.BarPenWidth3, 2);
  EXPECT_EQ(WorkSpacing.BarPenWidth4, 3);
  // Font sizes stay fractional, unlike the whole pen widths: 11.25 is three quarters of 15.
  EXPECT_FLOAT_EQ(FontSlots[3].size, 11.25f);
  EXPECT_FLOAT_EQ(FontSlots[4].size, 15.0f);
  // A new score goes back to full size.
  ResetScore();
  EXPECT_FLOAT_EQ(Zoom, 1.0f);
}

TEST(LayoutMetrics, PaperTable) {
  struct Case {
    const char* name;
    const char* orientation;
    std::int32_t line, left, columns;
  };
  const Case cases[] = {
      {"A4", "纵向", 10630, 490, 54},   {"A4", "横向", 15465, 690, 76},  {"A3", "横向", 21868, 976, 108},
      {"大32K", "纵向", 7502, 460, 54}, {"32K", "横向", 10206, 427, 76},
  };
  for (const Case& c : cases) {
    PaperName = c.name;
    PaperOrientation = c.orientation;
    LookupPaperSize();
    SCOPED_TRACE(std::string(c.name) + c.orientation);
    EXPECT_EQ(PaperTable.PaperLineWidth, c.line);
    EXPECT_EQ(PaperTable.PaperLeftMargin, c.left);
    EXPECT_EQ(PaperTable.PaperColumns, c.columns);
  }
  // The last case leaves 32K landscape in the table, so the unknown name must keep its 76 columns.
  const PaperSizes before = PaperTable;
  PaperName = "64K";
  LookupPaperSize();
  EXPECT_EQ(PaperTable.PaperWidth, before.PaperWidth);
  EXPECT_EQ(PaperTable.PaperColumns, before.PaperColumns);
}

TEST(LayoutMetrics, MissingFacesAreReportedAndReplaced) {
  TextFontFace = "宋体";
  DigitFontFace = "黑体";
  ResetScore();
  FontSlots[1] = {"Fancy Title", 20, 1};
  FontSlots[3] = {"Gone Digits", 15, 1};
  FontSlots[5] = {"Gone Music", 20, 0};
  auto saved = Hooks.FontFaceInstalled;
  // Only the two fallback faces count as installed, so the faces put in slots 1, 3 and 5 are all
  // missing.
  Hooks.FontFaceInstalled = [](const std::string& face) { return face == "宋体" || face == "黑体"; };
  dialogs::ClearAsked();
  ValidateFonts();
  Hooks.FontFaceInstalled = saved;
  // Slots 1 and 3 give one message each; slot 5 gives none, though its face is missing too.
  EXPECT_EQ(dialogs::Asked().size(), 2u);
  EXPECT_EQ(FontSlots[1].face, "宋体");
  EXPECT_EQ(FontSlots[1].bold, 0);
  EXPECT_EQ(FontSlots[3].face, "黑体");
  EXPECT_EQ(FontSlots[5].face, "Gone Music") << "the music slot is left alone";
}

}  // namespace
}  // namespace lor
