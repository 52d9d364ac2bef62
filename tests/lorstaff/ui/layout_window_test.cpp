// Lorstaff's parts of the page-layout window: its three font buttons, the
// bars a new score resets, and the choice of rows per printed page.
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "dialogs/layout/LayoutSlots.h"
#include "lorstaff/render/PrintJob.h"
#include "platform/Dialogs.h"
#include "render/GlyphAtlas.h"
#include "tests/dialogs/LayoutWindowFixture.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

// The main window gives the glyph atlas its picture.
class StaffLayoutWindowTest : public test::LayoutWindowTest {
 protected:
  // The main window has to start before the layout window's own setup, because the glyph atlas
  // test needs its picture to exist.
  void SetUp() override {
    test::StartMainWindow();
    test::LayoutWindowTest::SetUp();
  }
  // The index becomes part of the object name, so 2 finds Command10(2). The result is dereferenced
  // unchecked, so the button must exist.
  QPushButton& FontButton(int i) {
    return *window_->findChild<QPushButton*>(QStringLiteral("Command10(%1)").arg(i));
  }
  QComboBox& RowsChoice() { return *window_->findChild<QComboBox*>(QStringLiteral("RowsPerPage")); }
  bool SixteenKOffered() { return window_->findChild<QRadioButton*>(QStringLiteral("Option1(1)"))->isEnabled(); }
};

TEST_F(StaffLayoutWindowTest, FontButtonsSetTitleLyricsAndNoteFontsAndCancelKeepsThem) {
  struct Case {
    int button;
    int slot;
    const char* caption;
  };
  // Button i edits font slot i + 1; slot 0 has no button here.
  for (const Case& c : {Case{0, 1, "标题字体9"}, Case{1, 2, "歌词字体"}, Case{2, 3, "音符头字型"}}) {
    EXPECT_EQ(FontButton(c.button).text().toStdString(), c.caption);
    FontSlot& slot = FontSlots[static_cast<std::size_t>(c.slot)];
    // Known values let a cancelled dialog be told from one that wrote something.
    slot = {"Old", 10, 0};
    // The answer must be queued before the click, which opens the font dialog and takes it;
    // nullopt stands for Cancel.
    dialogs::QueueFontAnswer(std::nullopt);
    FontButton(c.button).click();
    EXPECT_EQ(slot.face, "Old") << "cancelled, button " << c.button;
    EXPECT_EQ(slot.size, 10) << "cancelled, button " << c.button;

    // 12.5 shows which rounding is used: to even gives 12, while rounding halves up would give 13.
    dialogs::QueueFontAnswer(FontChoice{"New", 12.5, true, false});
    FontButton(c.button).click();
    EXPECT_EQ(slot.face, "New") << c.button;
    EXPECT_EQ(slot.size, 12) << "a whole size, halves to even; button " << c.button;
    EXPECT_EQ(slot.bold, 1) << c.button;

    // The slot still holds "New" from the step before, so an empty name that overwrote the face
    // would show.
    dialogs::QueueFontAnswer(FontChoice{"", 9, false, false});
    FontButton(c.button).click();
    EXPECT_EQ(slot.face, "New") << "an empty name keeps the face; button " << c.button;
    EXPECT_EQ(slot.size, 9) << c.button;
  }
  // The slots are globals that outlive the test, so the made-up faces must not stay in them.
  FontSlots[1] = {TextFontFace, 20, 0};
  FontSlots[2] = {TextFontFace, 10, 0};
  FontSlots[3] = {DigitFontFace, 15, 0};
}

TEST_F(StaffLayoutWindowTest, TheNoteFontIsDrawnIntoTheGlyphAtlasAtOnce) {
  ASSERT_NE(GlyphAtlasPicture, nullptr);
  FontSlots[3] = {DigitFontFace, 15, 0};
  BuildGlyphAtlas();
  // Taken as a plain number before the click, since the redraw changes the box.
  const int digitWidth = AtlasBox(35).width;
  dialogs::QueueFontAnswer(FontChoice{DigitFontFace, 30, false, false});
  FontButton(2).click();
  // Nothing rebuilds the atlas between click and check, so the click must do it. Going from 15 to
  // 30 points should about double the width; asking for more than one and a half times, say over
  // 15 for a width of 10, leaves room for rounding.
  EXPECT_GT(AtlasBox(35).width, digitWidth + digitWidth / 2);
  FontSlots[3] = {DigitFontFace, 15, 0};
  BuildGlyphAtlas();
}

// A new score puts the row spacing, the whole page and the fine note
// spacing back; the horizontal title and lyrics offsets stay.
TEST_F(StaffLayoutWindowTest, ClearingTheOldLayoutResetsSpacingAndWholePageOnly) {
  Scroll("VScroll4").setValue(120);
  Scroll("VScroll1").setValue(120);
  Scroll("HScroll2").setValue(-60);
  Scroll("HScroll5").setValue(15);
  Scroll("HScroll3").setValue(90);
  Scroll("HScroll4").setValue(30);
  // Proves that the scroll bars reach the globals; without this the zero checks below could pass
  // on values that never moved.
  ASSERT_EQ(ScoreTop, 120);
  ASSERT_EQ(ScoreLeft, -60);

  window_->清除老版面();

  for (const char* name : {"VScroll4", "VScroll1", "HScroll2", "HScroll5"})
    EXPECT_EQ(Scroll(name).value(), 0) << name;
  EXPECT_EQ(Settings[si::LineSpacingAdjust], 0);
  EXPECT_EQ(Settings[si::PageOffset], 0);
  EXPECT_EQ(Settings[si::PageOffset + 1], 0);
  EXPECT_EQ(Settings[si::NoteSpacingFine], 0);
  EXPECT_EQ(ScoreTop, 0);
  EXPECT_EQ(ScoreLeft, 0);
  EXPECT_EQ(Scroll("HScroll3").value(), 90);
  EXPECT_EQ(Scroll("HScroll4").value(), 30);
  EXPECT_EQ(Settings[si::TitleOffset + 1], 90);
  EXPECT_EQ(Settings[si::LyricOffset + 1], 30);
}

TEST_F(StaffLayoutWindowTest, RowsPerPageSetTheirPrintSpacingAndSixteenRowsRuleOut16K) {
  struct Case {
    int paperKind;
    int choice;
    int rows;
    int offsetY;
    bool sixteenK;
  };
  // The eight-row case on paper 0 comes straight after sixteen rows, so it also checks that 16K is
  // offered again.
  for (const Case& c : {Case{0, 1, 12, -405, true}, Case{1, 1, 12, -465, true}, Case{0, 2, 16, -630, false},
                        Case{0, 0, 8, 105, true}, Case{1, 0, 8, -75, true}}) {
    // The paper goes first because choosing it puts back the eight-row spacing, which would
    // overwrite the offset of the rows chosen.
    SetPaperKind(c.paperKind);
    Settings[si::PreviewPage] = 3;
    // Emitted directly because setting the index from code does not send activated, the signal of
    // a user's choice.
    emit RowsChoice().activated(c.choice);
    EXPECT_EQ(Settings.Int(si::RowsPerPage), c.rows) << c.choice;
    EXPECT_EQ(PrintOffsetY, c.offsetY) << "paper " << c.paperKind << ", choice " << c.choice;
    EXPECT_EQ(SixteenKOffered(), c.sixteenK) << c.choice;
    EXPECT_EQ(Settings.Int(si::PreviewPage), 0) << "the preview starts at the first page";
  }
}

// The paper option puts back the spacing of eight rows, and a new score
// clears the rows a page; the print job takes the spacing of the rows and
// paper in force.
TEST_F(StaffLayoutWindowTest, ThePrintJobTakesTheSpacingOfTheRowsAndPaperInForce) {
  emit RowsChoice().activated(1);
  // The rows stay at 12 while the offset drops to the eight-row -75, so the two disagree until the
  // print job works out -465 from both.
  SetPaperKind(1);
  ASSERT_EQ(PrintOffsetY, -75);
  lorstaff::SetPaperSizeGlobals();
  EXPECT_EQ(PrintOffsetY, -465);

  Settings[si::RowsPerPage] = 0;  // a new score's
  // Written straight to the settings, so the offset remains -465 until the next call.
  Settings[si::PaperKind] = 0;
  lorstaff::SetPaperSizeGlobals();
  EXPECT_EQ(PrintOffsetY, 105) << "eight rows on A4";
}

TEST_F(StaffLayoutWindowTest, LoadShowsTheRowsPerPageOfTheScore) {
  // Zero rows, as in a new score, shows the same choice as eight.
  for (const auto& [rows, choice] : {std::pair{16, 2}, std::pair{12, 1}, std::pair{8, 0}, std::pair{0, 0}}) {
    Settings[si::RowsPerPage] = static_cast<float>(rows);
    window_->Load();
    EXPECT_EQ(RowsChoice().currentIndex(), choice) << rows;
    EXPECT_EQ(SixteenKOffered(), rows != 16) << rows;
  }
}

}  // namespace
}  // namespace lor
