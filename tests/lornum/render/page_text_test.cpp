// The texts of a numbered page as the zoom changes: the title centred over
// the rows, the composer and lyricist block at the first row's right end,
// lyrics clear of their row's marks and of the next row, and text objects
// of old files at their size times the zoom.
#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "platform/RecordingSurface.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/RedrawPage.h"
#include "tests/lornum/render/NumberedPageSession.h"
#include "tests/render/ReferenceScores.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {

using namespace lornum;
namespace {

using test::PagePixel;

// Draws the first page on a recording picture.
void DrawRecorded(RecordingSurface& page, int zoom) {
  test::NumberedPageSession().SetZoom(zoom, 4);
  Surface* const saved = Pic0;
  Pic0 = &page;
  RedrawPage(0);
  Pic0 = saved;
}

const SurfaceCall* PrintOf(const RecordingSurface& page, const std::string& text) {
  for (const SurfaceCall& call : page.Calls())
    if (call.op == "Print" && call.text == text) return &call;
  return nullptr;
}

// Where a printed text lies, pixels, measured in its own font.
PixelBox TextBox(RecordingSurface& page, const SurfaceCall& call) {
  page.SetFontName(call.fontName);
  page.SetFontSize(call.fontSize);
  const double left = call.args[0], top = call.args[1];
  return {PagePixel(left), PagePixel(top), PagePixel(left + page.TextWidth(call.text)) - 1,
          PagePixel(top + page.TextHeight(call.text)) - 1};
}

TEST(PageTexts, TitleAndComposerBlockFollowTheRowsAtEveryZoom) {
  test::NumberedPageSession();
  for (const int zoom : {100, 150, 200}) {
    test::BuildSong();
    ComposerText = "作曲：王晓明（根据一首很长很长的民歌改编）";
    RecordingSurface page(4000, 4000);
    DrawRecorded(page, zoom);
    const SurfaceCall* title = PrintOf(page, ScoreTitle);
    const SurfaceCall* composer = PrintOf(page, ComposerText);
    const SurfaceCall* lyricist = PrintOf(page, LyricistText);
    ASSERT_TRUE(title && composer && lyricist) << zoom;
    const PixelBox titleBox = TextBox(page, *title), composerBox = TextBox(page, *composer),
                   lyricistBox = TextBox(page, *lyricist);
    const int rowLeft = PagePixel(ColumnToX(FirstColumn, 17)), rowRight = PagePixel(ColumnToX(ColumnCount, 17));
    EXPECT_NEAR((titleBox.left + titleBox.right) / 2.0, (rowLeft + rowRight) / 2.0, 2.0) << zoom;
    const int firstRowTop = PagePixel(SlotToY(23, 0) - 3.0 * DigitHalfHeight);
    EXPECT_LT(composerBox.bottom, firstRowTop) << "the block stands clear of the first row at " << zoom;
    EXPECT_LE(composerBox.right, rowRight + 1) << "a long line ends at the row's end at " << zoom;
    EXPECT_LT(lyricistBox.bottom, composerBox.top + 1) << zoom;
    EXPECT_EQ(lyricistBox.left, composerBox.left) << zoom;
  }
}

// At every zoom the title stands above the piece header and the first row,
// as far above them as the zoom makes it: at 25 % and 50 % it kept its
// height at 100 % and stood across the first row or beside the header.
TEST(PageTexts, TheTitleStandsAboveTheHeaderAtEveryZoom) {
  test::NumberedPageSession();
  for (const int zoom : {25, 50, 100, 200}) {
    SCOPED_TRACE(zoom);
    test::BuildSong();
    RecordingSurface page(4000, 4000);
    DrawRecorded(page, zoom);
    const SurfaceCall* title = PrintOf(page, ScoreTitle);
    const SurfaceCall* key = PrintOf(page, "1=");
    ASSERT_TRUE(title && key);
    const PixelBox titleBox = TextBox(page, *title), keyBox = TextBox(page, *key);
    EXPECT_LT(titleBox.bottom, keyBox.top) << "the title above the header's line";
    EXPECT_LT(titleBox.bottom, PagePixel(SlotToY(23, 0) - 3.0 * DigitHalfHeight)) << "and above the first row";
  }
}

// Lyrics under low sixteenths with two and three low dots: the first
// verse starts below the lowest underline and dot of its row.
TEST(PageTexts, LyricsStartBelowTheLowestMarkOfTheirRow) {
  test::NumberedPageSession();
  for (const int zoom : {75, 100, 150, 200}) {
    test::NewNumberedScore();
    for (int c = 3; c <= 10; ++c) test::PutNote(c, 0, {6, 48, 0, 0, std::uint8_t(c == 3 ? 1 : c == 10 ? 3 : 2)});
    for (int c = 3; c <= 10; ++c) test::PutOctave(c, 0, c % 2 == 0 ? -2 : -3);
    LyricsOfRow(0) = "一二三四五六七八";
    RecordingSurface page(4000, 4000);
    DrawRecorded(page, zoom);
    const int centre = PagePixel(SlotToY(23, 0));
    int marksBottom = -1;
    for (const SurfaceCall& call : page.Calls())
      if ((call.op == "BitBlt" || call.op == "LineTo" || call.op == "TextOutA") && !call.box.Empty() &&
          call.box.top > centre && call.box.top < centre + 200)
        marksBottom = std::max(marksBottom, call.box.bottom);
    ASSERT_GT(marksBottom, centre) << zoom;
    // The verse prints syllable by syllable or, when its font fits the
    // columns, in one piece.
    const SurfaceCall* lyric = PrintOf(page, "一");
    if (lyric == nullptr) lyric = PrintOf(page, LyricsOfRow(0));
    ASSERT_NE(lyric, nullptr) << zoom;
    EXPECT_GE(PagePixel(lyric->args[1]) - marksBottom, 2) << "a clear gap at " << zoom;
  }
}

// Which pixel rows of a band of columns hold dark ink (the coloured guide
// lines are not ink), top to bottom.
std::vector<bool> InkedRows(const QImage& picture, int left, int right, int top, int bottom) {
  std::vector<bool> inked;
  for (int y = top; y <= bottom; ++y) {
    bool ink = false;
    for (int x = left; x <= right && !ink; ++x) {
      const QRgb p = picture.pixel(x, y);
      ink = std::max({qRed(p), qGreen(p), qBlue(p)}) < 180;
    }
    inked.push_back(ink);
  }
  return inked;
}

// However many verses a row has, and however far its notes' low dots push
// them down, the row shown below (its key label, a chord tone with high
// dots) stands clear of them: the lyrics' ink is the same with and without
// that row, and a blank line of pixels follows it. A row with two verses and
// no low marks keeps the usual distance to the next.
TEST(PageTexts, TheNextRowStandsClearOfEveryVerse) {
  RenderSession& session = test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    std::int32_t usualDistance = 0;
    for (const int verses : {0, 1, 2, 3, 9}) {
      for (const bool lowDots : {false, true}) {
        const std::string what =
            std::to_string(verses) + " verses" + (lowDots ? " over low dots" : "") + " at " + std::to_string(zoom);
        test::NewNumberedScore();
        for (int c = 3; c <= 10; ++c) {
          if (lowDots) {
            test::PutNote(c, 0, {6, 48, 0, 0, std::uint8_t(c == 3 ? 1 : c == 10 ? 3 : 2)});
            test::PutOctave(c, 0, -2);
          } else {
            test::PutNote(c, 0, {6, 12});
          }
        }
        std::string text;
        for (int k = 0; k < verses; ++k) text += std::string(k == 0 ? "" : "\r\n") + "一二三四五六七八";
        LyricsOfRow(0) = text;
        session.SetZoom(zoom, 4);
        session.DrawPage(0);
        const std::int32_t distance = SlotToY(23, 1) - SlotToY(23, 0);
        if (verses == 0) {
          if (!lowDots) usualDistance = distance;
          continue;
        }
        if (verses <= 2 && !lowDots) {
          EXPECT_EQ(distance, usualDistance) << what;
        }
        const int left = PagePixel(ColumnToX(2, 0)), right = PagePixel(ColumnToX(12, 0));
        const int top = PagePixel(SlotToY(23, 0));
        const int bottom = session.Picture().RetainedImage().height() - 1;
        const std::vector<bool> alone = InkedRows(session.Picture().RetainedImage(), left, right, top, bottom);
        const int lyricEnd = static_cast<int>(std::find(alone.rbegin(), alone.rend(), true).base() - alone.begin());

        test::PutKey(3, 1, 4);
        test::PutNote(4, 1, {5, 12});
        test::PutNote(4, 1, {1, 12, 0, 0, 0, "", 17});
        ScoreGrid.At(4, 16, 1).SymbolCode = 58;  // three high dots over the chord tone
        ScoreGrid.At(4, kSlotOccupancy, 1).SymbolCode += 1;
        session.DrawPage(0);
        const std::vector<bool> both = InkedRows(session.Picture().RetainedImage(), left, right, top, bottom);
        ASSERT_LT(lyricEnd + 2, static_cast<int>(both.size())) << what;
        EXPECT_TRUE(std::equal(alone.begin(), alone.begin() + lyricEnd, both.begin())) << "lyrics kept: " << what;
        EXPECT_FALSE(both[static_cast<std::size_t>(lyricEnd)] || both[static_cast<std::size_t>(lyricEnd) + 1])
            << "blank below the lyrics: " << what;
      }
    }
  }
}

// Voice labels end clear of the system's bracket, and a long one is set
// smaller rather than cut at the page's left edge.
TEST(PageTexts, VoiceLabelsStandClearOfTheBracketWithinThePage) {
  test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    test::BuildTwoVoices();
    VoiceLabels[1] = "男低音声部（第二组）";
    RecordingSurface page(4000, 4000);
    DrawRecorded(page, zoom);
    // The bracket: its glyphs in the music font and its thick line.
    int bracketLeft = 1 << 20;
    for (const SurfaceCall& call : page.Calls()) {
      if (call.op == "Print" && call.fontName == "Lorfontw1")
        bracketLeft = std::min(bracketLeft, TextBox(page, call).left);
      if (call.op == "LineTo" && call.width >= 3 && call.args[0] == call.args[2])
        bracketLeft = std::min(bracketLeft, int(call.args[0]) - call.width / 2);
    }
    ASSERT_LT(bracketLeft, 1 << 20) << zoom;
    // Each label, on one line or two.
    for (const std::size_t voice : {0u, 1u}) {
      const std::string& text = VoiceLabels[voice];
      std::string printed;
      for (const SurfaceCall& call : page.CallsOf("Print")) {
        if (call.text.size() < 3 || text.find(call.text) == std::string::npos) continue;
        printed += call.text;
        const PixelBox box = TextBox(page, call);
        EXPECT_LT(box.right, bracketLeft - 1) << call.text << " at " << zoom;
        EXPECT_GE(box.left, 0) << call.text << " at " << zoom;
      }
      EXPECT_EQ(printed, text) << "the whole label at " << zoom;
    }
  }
}

// On the screen the row numbers stand at the page's left edge: a voice
// label, of a numbered row or of a staff row, ends right of them, set on
// two lines or smaller where the room is short.
TEST(PageTexts, VoiceLabelsStandClearOfTheRowNumbers) {
  test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    for (const std::string label : {"长笛", "男低音声部（第二组）"}) {
      test::BuildTwoVoices();
      VoiceLabels[1] = label;
      RecordingSurface page(4000, 4000);
      DrawRecorded(page, zoom);
      for (const std::size_t voice : {0u, 1u}) {
        const std::string number = Surface::NumberText(static_cast<double>(voice) + 1) +
                                   Surface::NumberText(static_cast<double>(voice) + 1);
        const SurfaceCall* numberCall = PrintOf(page, number);
        ASSERT_NE(numberCall, nullptr) << number;
        const PixelBox numberBox = TextBox(page, *numberCall);
        const std::string& text = VoiceLabels[voice];
        bool printed = false;
        for (const SurfaceCall& call : page.CallsOf("Print")) {
          if (call.text.size() < 3 || text.find(call.text) == std::string::npos) continue;
          printed = true;
          const PixelBox box = TextBox(page, call);
          if (box.bottom < numberBox.top || box.top > numberBox.bottom) continue;
          EXPECT_GT(box.left, numberBox.right + 1) << call.text << " at " << zoom;
        }
        EXPECT_TRUE(printed) << text << " at " << zoom;
      }
    }
  }
}

// Chord tones stacked above the first row and a tuplet over it: the piece
// header's line stays clear above them.
TEST(PageTexts, HeaderStandsClearAboveTheFirstRowsMarks) {
  test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    test::NewNumberedScore();
    test::PutNote(3, 0, {1, 12});
    for (const int slot : {17, 11, 5}) test::PutNote(3, 0, {5, 12, 0, 0, 0, "", slot});
    test::PutNote(5, 0, {1, 24, 0, 0, 1, "357头"});
    test::PutNote(6, 0, {2, 24, 0, 0, 2});
    test::PutNote(7, 0, {3, 24, 0, 0, 3, "357尾"});
    RecordingSurface page(4000, 4000);
    DrawRecorded(page, zoom);
    int headerBottom = -1;
    int marksTop = 1 << 20;
    const int rowTop = PagePixel(SlotToY(23, 0) - 3.0 * DigitHalfHeight);
    for (const SurfaceCall& call : page.Calls()) {
      if (call.op == "Print" && (call.text == "1=" || call.text.rfind("=", 0) == 0))
        headerBottom = std::max(headerBottom, TextBox(page, call).bottom);
      if (call.op == "BitBlt" && !call.box.Empty() && call.box.top < rowTop && call.box.top > 0)
        marksTop = std::min(marksTop, call.box.top);
    }
    ASSERT_GE(headerBottom, 0) << zoom;
    ASSERT_LT(marksTop, 1 << 20) << zoom;
    EXPECT_LT(headerBottom, marksTop) << "at " << zoom;
  }
}

// A text object without a size of its own (old files) grows with the zoom,
// as one with a stored size does.
TEST(PageTexts, TextObjectsScaleOnceWithTheZoom) {
  test::NumberedPageSession();
  for (const std::string& stored : {std::string("山歌"), std::string("山歌~宋体~0~0~12")}) {
    double at100 = 0;
    for (const int zoom : {100, 200}) {
      test::BuildMelody();
      ScoreCell& cell = ScoreGrid.At(30, 10, 0);
      cell.SymbolCode = 90;
      cell.CellText = stored;
      ScoreGrid.At(30, 46, 0).SymbolCode += 1;  // the column's occupancy count
      RecordingSurface page(4000, 4000);
    DrawRecorded(page, zoom);
      const SurfaceCall* text = PrintOf(page, "山歌");
      ASSERT_NE(text, nullptr) << stored << " at " << zoom;
      if (zoom == 100) at100 = text->fontSize;
      else EXPECT_NEAR(text->fontSize, 2 * at100, 1.0) << stored;
    }
  }
}

// The style fields of a text object: "False" in any letter case, "0", "假"
// and nothing are off; anything else is on.
TEST(PageTexts, TextObjectStyleFieldsInAnyLetterCase) {
  test::NumberedPageSession();
  struct Case {
    const char* fields;
    bool bold, italic;
  };
  for (const Case& c : {Case{"~宋体~false~FALSE~12~", false, false}, Case{"~宋体~True~false~12~", true, false},
                        Case{"~宋体~假~true~12~", false, true}, Case{"~宋体~0~~12~", false, false}}) {
    test::BuildMelody();
    ScoreCell& cell = ScoreGrid.At(30, 10, 0);
    cell.SymbolCode = 90;
    cell.CellText = std::string("山歌") + c.fields;
    ScoreGrid.At(30, 46, 0).SymbolCode += 1;
    RecordingSurface page(4000, 4000);
    DrawRecorded(page, 100);
    const SurfaceCall* text = PrintOf(page, "山歌");
    ASSERT_NE(text, nullptr) << c.fields;
    EXPECT_EQ(text->fontBold, c.bold) << c.fields;
    EXPECT_EQ(text->fontItalic, c.italic) << c.fields;
  }
}

}  // namespace
}  // namespace lor
