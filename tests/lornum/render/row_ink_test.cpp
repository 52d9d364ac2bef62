// Ink on numbered rows: the key in force is printed once in the piece
// header; a flat key's sign stands on the text's base line at the text's
// size, clear of its neighbours; an accidental after a bar line stands clear
// of the line and of its digit; a slur clears the high dots of its notes.
#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lornum/render/KeyLabel.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "platform/RecordingSurface.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/RedrawPage.h"
#include "tests/lornum/render/InkRuns.h"
#include "tests/lornum/render/NumberedPageSession.h"
#include "tests/render/ReferenceScores.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {

using namespace lornum;
namespace {

std::vector<std::string> PrintedTexts(const RecordingSurface& surface) {
  std::vector<std::string> texts;
  for (const auto& call : surface.CallsOf("Print")) texts.push_back(call.text);
  return texts;
}

// A two-voice score whose key mark is on one voice only: the header prints
// that key and no other.
TEST(PieceHeader, PrintsOnlyTheKeyInForce) {
  RenderSession& session = test::NumberedPageSession();
  for (const int voiceWithKey : {0, 1}) {
    test::BuildTwoVoices();
    for (int row = 0; row < 2; ++row) ScoreGrid.At(FirstColumn, 5, row).SymbolCode = 0;
    test::PutKey(FirstColumn, voiceWithKey, 7);
    session.SetZoom(100, 4);
    RecordingSurface page(1200, 1600);
    Surface* const saved = Pic0;
    Pic0 = &page;
    RedrawPage(0);
    Pic0 = saved;
    const std::vector<std::string> texts = PrintedTexts(page);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "1="), 1) << "voice " << voiceWithKey;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "F"), 1) << "voice " << voiceWithKey;
    for (const std::string& text : texts) EXPECT_EQ(text.find("C"), std::string::npos) << text;
  }
}

using test::InkRun;
using test::InkRuns;
using test::InkRunsIn;
using test::InkedColumns;

TEST(KeyLabel, FlatStandsOnTheBaseLineAtTextSizeClearOfTheLetter) {
  RenderSession& session = test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    for (const std::uint8_t key : {std::uint8_t(0), std::uint8_t(3), std::uint8_t(8)}) {
      session.SetZoom(zoom, 4);
      QtSurface& picture = session.Picture();
      picture.Cls();
      DrawKeyLabel(300, 300, key);
      const QImage image = picture.RetainedImage().copy(0, 0, 40 * zoom / 10, 30 * zoom / 10 + 20);
      const std::vector<InkRun> runs = InkRuns(image);
      // A thin-stroked letter may part into runs of its own; it is what follows the flat.
      ASSERT_GE(runs.size(), 4u) << "1, =, flat, letter at " << zoom << " key " << int(key);
      const InkRun& one = runs[0];
      const InkRun& equals = runs[1];
      const InkRun& flat = runs[2];
      const InkRun& letter = runs[3];
      const int digitHeight = one.bottom - one.top + 1;
      EXPECT_NEAR(flat.bottom, one.bottom, 1 + zoom / 100) << "the flat stands on the base line";
      EXPECT_LE(flat.bottom - flat.top + 1, digitHeight * 5 / 4) << "the flat is not taller than the text";
      EXPECT_GE(flat.top, one.top - digitHeight / 4) << "the flat is not raised";
      const int gapBefore = flat.left - equals.right;
      const int gapAfter = letter.left - flat.right;
      EXPECT_GE(gapAfter, 1) << "the letter is clear of the flat";
      EXPECT_LE(gapAfter, gapBefore + 2 + zoom / 100) << "the letter follows the flat closely";
    }
  }
}

TEST(Accidentals, AfterABarLineTheSignStandsClearOfLineAndDigit) {
  RenderSession& session = test::NumberedPageSession();
  for (const int zoom : {100, 150, 200}) {
    for (const std::int16_t accidental : {std::int16_t(1), std::int16_t(-1)}) {
      test::NewNumberedScore();
      test::PutNote(12, 0, {5, 12});
      test::PutBar(16, 0);
      test::PutNote(17, 0, {7, 12, 0, accidental});
      session.SetZoom(zoom, 4);
      session.DrawPage(0);
      const QImage& picture = session.Picture().RetainedImage();
      const int y = RoundHalfEven(SlotToY(23, 0) / 15);
      const int half = RoundHalfEven(DigitHalfHeight / 15.0 / 2);
      const int from = RoundHalfEven(ColumnToX(16, 0) / 15) - 6 * zoom / 100;
      const int to = RoundHalfEven(ColumnToX(17, 0) / 15);
      // Bar line, sign and digit, each with blank columns between (a sharp's
      // two strokes may part into runs of their own).
      const std::vector<InkRun> runs = InkRunsIn(picture, from, to, y - half, y + half);
      EXPECT_GE(runs.size(), 3u) << "at " << zoom << " accidental " << accidental;
    }
  }
}

// A note with an accidental right after a digit (or after the augmentation
// dot of a note two columns back) is given room: the ink of what stands to
// the left is untouched, a blank column follows it, then come the sign and
// the digit apart. A click on any column of the row still finds it.
TEST(Accidentals, BesideANoteOrDotTheSignStandsClear) {
  struct Neighbour {
    const char* name;
    int column;
    std::uint8_t dots;
  };
  RenderSession& session = test::NumberedPageSession();
  for (const int zoom : {75, 100, 150, 200}) {
    for (const Neighbour left : {Neighbour{"digit", 12, 0}, Neighbour{"dot", 11, 1}}) {
      for (const std::int16_t accidental : {1, -1, 3, 2, -2}) {
        const std::string what = std::string(left.name) + " at " + std::to_string(zoom) + " accidental " +
                                 std::to_string(accidental);
        test::NewNumberedScore();
        test::PutNote(left.column, 0, {1, 12, left.dots});
        session.SetZoom(zoom, 4);
        session.DrawPage(0);
        const int y = RoundHalfEven(SlotToY(23, 0) / 15);
        const int half = RoundHalfEven(DigitHalfHeight * 0.8 / 15);
        const int from = RoundHalfEven((ColumnToX(left.column, 0) - DigitWidth) / 15);
        const int to = RoundHalfEven((ColumnToX(14, 0) + DigitWidth) / 15);
        const std::vector<bool> alone = InkedColumns(session.Picture().RetainedImage(), from, to, y - half, y + half);
        const int leftEnd = static_cast<int>(std::find(alone.rbegin(), alone.rend(), true).base() - alone.begin());

        test::PutNote(13, 0, {4, 12, 0, accidental});
        session.DrawPage(0);
        const std::vector<bool> both = InkedColumns(session.Picture().RetainedImage(), from, to, y - half, y + half);
        ASSERT_GT(leftEnd, 0) << what;
        EXPECT_TRUE(std::equal(alone.begin(), alone.begin() + leftEnd, both.begin())) << "left ink kept: " << what;
        EXPECT_FALSE(both[static_cast<std::size_t>(leftEnd)]) << "blank after the left ink: " << what;
        int runs = 0;
        for (std::size_t x = static_cast<std::size_t>(leftEnd) + 1; x < both.size(); ++x)
          if (both[x] && !both[x - 1]) ++runs;
        EXPECT_GE(runs, 2) << "sign and digit apart: " << what;
        for (std::int32_t c = FirstNoteColumn; c < ColumnCount; ++c)
          ASSERT_EQ(XToColumn(ColumnToX(c, 0), 0), c) << what;
      }
    }
  }
}

// A slur from a note with high octave dots starts above the dots: over the
// note, the dots' ink and the slur's ink are apart.
TEST(Slurs, StartAboveTheHighDotsOfTheirNote) {
  RenderSession& session = test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    for (const int dots : {1, 2}) {
      test::NewNumberedScore();
      test::PutNote(10, 0, {3, 12, 0, 0, 0, "圆滑头"});
      test::PutOctave(10, 0, dots);
      test::PutNote(14, 0, {5, 12, 0, 0, 0, "圆滑尾"});
      session.SetZoom(zoom, 4);
      session.DrawPage(0);
      const QImage& picture = session.Picture().RetainedImage();
      const int x = RoundHalfEven(ColumnToX(10, 0) / 15);
      const int digitTop = RoundHalfEven((SlotToY(23, 0) - DigitHalfHeight) / 15);
      // Upwards over the note: the digit, the dots, then the slur, each
      // parted by blank rows.
      int parts = 0;
      bool inInk = false;
      const int highest = digitTop - RoundHalfEven(2 * DigitHalfHeight / 15.0);
      for (int y = RoundHalfEven(SlotToY(23, 0) / 15); y > highest && y > 0; --y) {
        bool ink = false;
        for (int dx = -3; dx <= 3 && !ink; ++dx) ink = qGray(picture.pixel(x + dx * zoom / 100, y)) < 180;
        if (ink && !inInk) ++parts;
        inInk = ink;
      }
      EXPECT_GE(parts, 2 + dots) << "digit, " << dots << " dots and the slur apart at " << zoom;
    }
  }
}

}  // namespace
}  // namespace lor
