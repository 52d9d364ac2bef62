// The marks around numbered digits as a reader sees them: accidentals in
// sixteenth groups at full size and clear of their neighbours, in imported
// pieces too; the octave dots inside a chord stack readable as their own
// digit's, and a row of tall chords clear of the row above and of the
// title over a page, its chords rising beside the digits above; joined underlines within one bar and under eighths
// only; a tuplet's digits apart, its count above its arch and the arch
// above the octave dots.
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "lornum/render/OutputDevice.h"
#include "midi/MidiFileReader.h"
#include "platform/Rounding.h"
#include "platform/qt/QtSurface.h"
#include "render/Coordinates.h"
#include "tests/lornum/render/InkRuns.h"
#include "tests/lornum/render/NumberedPageSession.h"
#include "tests/midi/SmfBytes.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/SavedPicture.h"
#include "tests/TempFolder.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {

using namespace lornum;
namespace {

namespace fs = std::filesystem;
using test::InkRun;
using test::Note;
using test::PagePixel;

const QImage& Draw(int zoom) {
  RenderSession& session = test::NumberedPageSession();
  session.SetZoom(zoom, 4);
  session.DrawPage(0);
  return session.Picture().RetainedImage();
}

bool Ink(const QImage& picture, int x, int y) {
  const QRgb p = picture.pixel(x, y);
  return std::max({qRed(p), qGreen(p), qBlue(p)}) < 180;  // the coloured guide lines are no ink
}

// Vertical runs of ink in a band of pixel columns, top to bottom.
std::vector<std::pair<int, int>> VerticalRuns(const QImage& picture, int left, int right, int top, int bottom) {
  std::vector<std::pair<int, int>> runs;
  for (int y = std::max(0, top); y <= bottom && y < picture.height(); ++y) {
    bool ink = false;
    for (int x = left; x <= right && !ink; ++x) ink = Ink(picture, x, y);
    if (!ink) continue;
    if (!runs.empty() && runs.back().second == y - 1)
      runs.back().second = y;
    else
      runs.push_back({y, y});
  }
  return runs;
}

// A row of sixteenths a column apart, every one after a beat's first with a
// sign, between quarters: the row runs long, and its quarters have room to
// give.
void BuildSignedSixteenths() {
  test::NewNumberedScore();
  int column = FirstNoteColumn;
  for (int beat = 0; beat < 11; ++beat) {
    if (beat != 0 && beat % 4 == 0) test::PutBar(column++, 0);
    if (beat % 2 != 0) {
      test::PutNote(column, 0, Note(5, 12));
      column += 4;
      continue;
    }
    for (int k = 0; k < 4; ++k)
      test::PutNote(column + k, 0, Note(static_cast<std::uint8_t>(2 + k), 48, 0, k != 0 ? -1 : 0,
                                        static_cast<std::uint8_t>(k == 0 ? 1 : k == 3 ? 3 : 2)));
    column += 4;
  }
}

// Runs of inked pixel columns in a band of rows, each with the rows its ink
// spans, in the picture's pixels.
std::vector<InkRun> HorizontalRuns(const QImage& picture, int left, int right, int top, int bottom) {
  std::vector<InkRun> runs;
  bool inRun = false;
  for (int x = left; x <= right; ++x) {
    int first = -1, last = -1;
    for (int y = top; y <= bottom; ++y)
      if (Ink(picture, x, y)) {
        if (first < 0) first = y;
        last = y;
      }
    if (first < 0) {
      inRun = false;
      continue;
    }
    if (!inRun) runs.push_back({x, x, first, last});
    InkRun& run = runs.back();
    run.right = x;
    run.top = std::min(run.top, first);
    run.bottom = std::max(run.bottom, last);
    inRun = true;
  }
  return runs;
}

// The runs of ink of the note line's digits and signs from one pixel
// column to another.
std::vector<InkRun> NoteLineRuns(const QImage& picture, int from, int to) {
  const int y = PagePixel(SlotToY(23, 0));
  const int half = PagePixel(DigitHalfHeight * 0.8);
  return HorizontalRuns(picture, from, to, y - half, y + half);
}

// The width of a flat standing alone after a bar line, in pixels.
int LoneFlatWidth(int zoom) {
  test::NewNumberedScore();
  test::PutBar(10, 0);
  test::PutNote(12, 0, Note(3, 12, 0, -1));
  const QImage& picture = Draw(zoom);
  const std::vector<InkRun> runs = NoteLineRuns(picture, PagePixel(ColumnToX(10, 0)) + 2, PagePixel(ColumnToX(12, 0)));
  return runs.empty() ? 0 : runs.front().right - runs.front().left + 1;
}

TEST(SixteenthSigns, StandAtFullSizeClearOfTheDigitBefore) {
  test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    const int fullWidth = LoneFlatWidth(zoom);
    ASSERT_GT(fullWidth, 2);
    BuildSignedSixteenths();
    const QImage& picture = Draw(zoom);
    for (int column = FirstNoteColumn; column < ColumnCount; ++column) {
      const ScoreCell& note = ScoreGrid.Get(column, 23, 0);
      if (note.SymbolCode != -1 || note.AccidentalCode == 0) continue;
      SCOPED_TRACE(testing::Message() << "column " << column << " at " << zoom);
      // From the middle of the digit before to the middle of the signed one:
      // the end of that digit, then, apart from it, the sign (which may
      // touch its own digit).
      const std::vector<InkRun> runs =
          NoteLineRuns(picture, PagePixel(ColumnToX(column - 1, 0)), PagePixel(ColumnToX(column, 0)));
      ASSERT_GE(runs.size(), 2u);
      EXPECT_GE(runs[1].left - runs[0].right, 2) << "a blank before the sign";
      EXPECT_GE(runs[1].right - runs[1].left + 1, fullWidth - 1) << "the sign is drawn whole";
    }
  }
}

// Pieces with chromatic notes imported as numbered notation, their signs
// as the key spells them, sharps and the naturals after them as well as
// flats: every signed note stands two columns or more after the note or
// bar line before it. The fugue's sixteenths in D minor; sixteenths in
// D major that go A, A-sharp (#5), B, A (a natural on 5).
TEST(SixteenthSigns, ImportGivesEverySignAColumn) {
  test::NumberedPageSession();
  test::TrackEvents sharps;
  sharps.KeySignature(0, 2);
  const int beat[] = {69, 70, 71, 69};
  for (int n = 0; n < 16; ++n) sharps.Note(0, 0, beat[n % 4], 24);
  const test::TempFolder folder("sharps_then_naturals");
  const fs::path built = folder / "sharps_then_naturals.mid";
  std::ofstream(built, std::ios::binary) << test::Header(1, 1, 96) + sharps.End().Chunk();
  const fs::path pieces = fs::path(LOR_SOURCE_DIR) / "tests/midi/fixtures/pieces";
  for (const auto& [file, least] : {std::pair{pieces / "fugue.mid", 20}, std::pair{built, 7}}) {
    SCOPED_TRACE(file.filename().string());
    ResetScore();
    ResetVoiceNotation(1);
    ASSERT_TRUE(ReadMidiFile(file.string()));
    int signs = 0;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row) {
      int before = 0;
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
        const bool bar = ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode != 0;
        const ScoreCell& note = ScoreGrid.Get(column, 23, row);
        if (note.SymbolCode == -1 && note.AccidentalCode != 0 && before != 0) {
          EXPECT_GE(column - before, 2) << "row " << row << ", column " << column;
          ++signs;
        }
        if (note.SymbolCode == -1 || bar) before = column;
      }
    }
    EXPECT_GE(signs, least);
  }
}

// The violin's grace notes imported as numbered notation: their digits
// stand in the column before their note, which holds no bar line and no
// note of its own, also before a bar's first note.
TEST(GraceDigits, ImportGivesThemTheColumnBeforeTheirNote) {
  test::NumberedPageSession();
  ResetScore();
  ResetVoiceNotation(1);
  ASSERT_TRUE(ReadMidiFile((fs::path(LOR_SOURCE_DIR) / "tests/midi/fixtures/pieces/violin_graces.mid").string()));
  constexpr int kGraceMarkSlot = 20;
  constexpr std::int16_t kGraceBefore = 93;
  int graces = 0;
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
    for (int column = FirstNoteColumn + 1; column <= ColumnCount; ++column) {
      if (ScoreGrid.Get(column, kGraceMarkSlot, row).SymbolCode != kGraceBefore) continue;
      ++graces;
      SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
      EXPECT_EQ(ScoreGrid.Get(column - 1, kSlotBarLine, row).SymbolCode, 0);
      EXPECT_EQ(ScoreGrid.Get(column - 1, 23, row).SymbolCode, 0);
    }
  EXPECT_GE(graces, 10);
}

// A chord of two digits, the lower with its octave dots above (between the
// digits) or the upper with its dots below.
void BuildChord(int column, int lowerDots, int upperDots) {
  test::PutNote(column, 0, Note(1, 12));
  test::PutNote(column, 0, Note(3, 12, 0, 0, 0, {}, 17));
  if (lowerDots != 0) test::PutOctave(column, 0, lowerDots);
  if (upperDots != 0) {
    static constexpr std::int16_t kBelow[] = {0, 61, 62, 63};
    ScoreGrid.At(column, 16, 0).SymbolCode = kBelow[-upperDots];
  }
}

TEST(ChordStacks, DotsBetweenDigitsReadAsTheirOwnDigits) {
  test::NumberedPageSession();
  struct Case {
    int lowerDots, upperDots;  // dots of the lower digit above it, of the upper below it (negative)
  };
  const Case cases[] = {{1, 0}, {2, 0}, {3, 0}, {0, -1}, {0, -2}, {2, -1}};
  for (const int zoom : {100, 200}) {
    test::NewNumberedScore();
    // Right of the piece header, which stands over the first columns.
    BuildChord(24, 0, 0);
    for (std::size_t i = 0; i < std::size(cases); ++i)
      BuildChord(28 + 4 * static_cast<int>(i), cases[i].lowerDots, cases[i].upperDots);
    const QImage& picture = Draw(zoom);
    const int top = PagePixel(SlotToY(5, 0));
    const int bottom = PagePixel(SlotToY(23, 0) + DigitHalfHeight);
    auto runsAt = [&](int column) {
      const int x = PagePixel(ColumnToX(column, 0));
      const int half = PagePixel(DigitWidth * 0.4);
      return VerticalRuns(picture, x - half, x + half, top, bottom);
    };
    const auto plain = runsAt(24);
    ASSERT_EQ(plain.size(), 2u) << "two digits";
    const int plainGap = plain[1].first - plain[0].second;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const Case c = cases[i];
      SCOPED_TRACE(testing::Message() << "dots " << c.lowerDots << ", " << c.upperDots << " at " << zoom);
      const auto runs = runsAt(28 + 4 * static_cast<int>(i));
      const std::size_t upperDots = static_cast<std::size_t>(-c.upperDots);
      const std::size_t lowerDots = static_cast<std::size_t>(c.lowerDots);
      ASSERT_EQ(runs.size(), 2 + upperDots + lowerDots);
      // Between the two digits: the upper's dots, then the lower's. Each
      // digit's dots stand close to it; the blank between the two sets (or
      // a set and the other digit) is as wide as between plain digits.
      const std::size_t parting = upperDots;  // the last run of the upper digit's ink
      const int between = runs[parting + 1].first - runs[parting].second;
      EXPECT_GE(between, plainGap - 1);
      if (upperDots != 0) {
        EXPECT_GT(between, 2 * (runs[1].first - runs[0].second));
      }
      if (lowerDots != 0) {
        const std::size_t last = runs.size() - 1;
        EXPECT_GT(between, 2 * (runs[last].first - runs[last - 1].second));
      }
    }
  }
}

// Two voices: sixteenths with low dots over a row of four-digit chords with
// high dots. The chords' ink stays clear of the row above.
void BuildTallChordsUnderSixteenths(bool upper, bool lower) {
  test::NewNumberedScore();
  Settings[si::VoiceCount] = 2;
  for (int column = 30; column < 46; ++column) {
    if (!upper) break;
    const int place = (column - 30) % 4;
    test::PutNote(column, 0, Note(1, 48, 0, 0, static_cast<std::uint8_t>(place == 0 ? 1 : place == 3 ? 3 : 2)));
    test::PutOctave(column, 0, -3);
  }
  for (int column = 30; column < 46 && lower; column += 4) {
    for (const int slot : {23, 17, 11, 5}) {
      test::PutNote(column, 1, Note(static_cast<std::uint8_t>(1 + (23 - slot) / 6), 12, 0, 0, 0, {}, slot));
      ScoreGrid.At(column, slot - 1, 1).SymbolCode = 59;
    }
  }
}

// The first and last rows of ink in a band of rows over the chord columns.
std::pair<int, int> InkSpan(const QImage& picture, int top, int bottom) {
  int first = bottom, last = top;
  for (int column = 30; column < 46; column += 4) {
    const int x = PagePixel(ColumnToX(column, 0));
    for (const auto& run :
         VerticalRuns(picture, x - PagePixel(DigitWidth * 0.4), x + PagePixel(DigitWidth * 0.4), top, bottom)) {
      first = std::min(first, run.first);
      last = std::max(last, run.second);
    }
  }
  return {first, last};
}

TEST(ChordStacks, ARowOfTallChordsClearsTheRowAbove) {
  test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    SCOPED_TRACE(testing::Message() << "at " << zoom);
    // Each row's reach from its own note line, drawn alone.
    BuildTallChordsUnderSixteenths(true, false);
    Draw(zoom);
    const int reach = PagePixel(12 * DigitHalfHeight);
    const int upperLine = PagePixel(SlotToY(23, 0));
    const int depth =
        InkSpan(test::NumberedPageSession().Picture().RetainedImage(), upperLine, upperLine + reach).second - upperLine;
    BuildTallChordsUnderSixteenths(false, true);
    Draw(zoom);
    const int lowerLine = PagePixel(SlotToY(23, 1));
    const int height =
        lowerLine - InkSpan(test::NumberedPageSession().Picture().RetainedImage(), lowerLine - reach, lowerLine).first;
    ASSERT_GT(depth, PagePixel(DigitHalfHeight));
    ASSERT_GT(height, PagePixel(4 * DigitHalfHeight));
    // Together: a blank of half a digit at least between them.
    BuildTallChordsUnderSixteenths(true, true);
    Draw(zoom);
    EXPECT_GE((PagePixel(SlotToY(23, 1)) - height) - (PagePixel(SlotToY(23, 0)) + depth),
              PagePixel(DigitHalfHeight) / 2);
  }
}

// A beat of two rows: the upper row holds a quarter with low dots or four
// sixteenths, the lower row a chord of two to four digits with high dots
// under the beat's first digit or an eighth later, beside it (after an
// eighth's rest).
struct StackedBeat {
  bool sixteenths = false;
  int lowDots = 0;
  int chord = 2;
  bool beside = false;
};

constexpr int kFirstBeatColumn = 30;

void BuildStackedBeats(const std::vector<StackedBeat>& beats, bool upper, bool lower) {
  test::NewNumberedScore();
  Settings[si::VoiceCount] = 2;
  for (std::size_t b = 0; b < beats.size(); ++b) {
    const StackedBeat& beat = beats[b];
    const int first = kFirstBeatColumn + 4 * static_cast<int>(b);
    for (int k = 0; upper && k < (beat.sixteenths ? 4 : 1); ++k) {
      const auto role = static_cast<std::uint8_t>(!beat.sixteenths ? 0 : k == 0 ? 1 : k == 3 ? 3 : 2);
      test::PutNote(first + k, 0, Note(static_cast<std::uint8_t>(1 + k), beat.sixteenths ? 48 : 12, 0, 0, role));
      if (beat.lowDots > 0) test::PutOctave(first + k, 0, -beat.lowDots);
    }
    if (!lower) continue;
    const int column = beat.beside ? first + 2 : first;
    if (beat.beside) test::PutNote(first, 1, Note(0, 24));
    for (int d = 0; d < beat.chord; ++d) {
      const int slot = 23 - 6 * d;
      test::PutNote(column, 1, Note(static_cast<std::uint8_t>(1 + d), beat.beside ? 24 : 12, 0, 0, 0, {}, slot));
      ScoreGrid.At(column, slot - 1, 1).SymbolCode = 59;
    }
  }
}

// How far a row's ink reaches from its note line, in the pixel columns
// within `half` digit widths of each beat's chord column: below the line
// (`down`) or above it.
std::vector<int> BeatReaches(const std::vector<StackedBeat>& beats, int row, bool down, double half) {
  const QImage& picture = test::NumberedPageSession().Picture().RetainedImage();
  const int line = PagePixel(SlotToY(23, row)), reach = PagePixel(14 * DigitHalfHeight);
  std::vector<int> reaches;
  for (std::size_t b = 0; b < beats.size(); ++b) {
    const int column = kFirstBeatColumn + 4 * static_cast<int>(b) + (beats[b].beside ? 2 : 0);
    const int x = PagePixel(ColumnToX(column, 1)), w = PagePixel(DigitWidth * half);
    int far = 0;
    for (const auto& run : VerticalRuns(picture, x - w, x + w, down ? line : line - reach, down ? line + reach : line))
      far = std::max(far, down ? run.second - line : line - run.first);
    reaches.push_back(far);
  }
  return reaches;
}

// Chords stacked over a row rise beside the digits of the row above, never
// into their ink nor into the lines that run on between them: on seeded
// beats, each chord's ink keeps a blank of half a digit from the ink of the
// upper row over it; where every chord stands beside a quarter, the rows
// stand closer than the upper row's lowest ink and the chords' highest
// would put them.
TEST(ChordStacks, ChordsRiseBesideTheDigitsOfTheRowAbove) {
  test::NumberedPageSession();
  std::vector<std::vector<StackedBeat>> pieces{std::vector<StackedBeat>(4, {false, 3, 4, true})};
  std::mt19937 random(1195);
  for (int trial = 0; trial < 12; ++trial) {
    std::vector<StackedBeat> beats;
    for (int b = 0; b < 4; ++b)
      beats.push_back({random() % 2 == 0, static_cast<int>(random() % 4), 2 + static_cast<int>(random() % 3),
                       random() % 2 == 0});
    pieces.push_back(beats);
  }
  for (const int zoom : {100, 200}) {
    for (std::size_t p = 0; p < pieces.size(); ++p) {
      SCOPED_TRACE(testing::Message() << "piece " << p << " at " << zoom);
      const std::vector<StackedBeat>& beats = pieces[p];
      BuildStackedBeats(beats, true, false);
      Draw(zoom);
      const std::vector<int> depths = BeatReaches(beats, 0, true, 0.7);
      BuildStackedBeats(beats, false, true);
      Draw(zoom);
      const std::vector<int> heights = BeatReaches(beats, 1, false, 0.5);
      BuildStackedBeats(beats, true, true);
      Draw(zoom);
      const int apart = PagePixel(SlotToY(23, 1)) - PagePixel(SlotToY(23, 0));
      for (std::size_t b = 0; b < beats.size(); ++b)
        EXPECT_GE(apart - depths[b] - heights[b], PagePixel(DigitHalfHeight) / 2) << "beat " << b;
      if (p == 0) {
        BuildStackedBeats(beats, true, false);
        Draw(zoom);
        const int lowest = BeatReaches(beats, 0, true, 3).front();
        EXPECT_LT(apart, lowest + *std::max_element(heights.begin(), heights.end())) << "the chords rise beside";
      }
    }
  }
}

// The first and the last pixel row holding ink over the rows' columns (the
// row numbers in the margin aside), in pixels inked in `picture` and not in
// `beside` (when given).
std::pair<int, int> DarkRows(const QImage& picture, const QImage* beside = nullptr) {
  int first = -1, last = -1;
  const int left = PagePixel(ColumnToX(FirstNoteColumn, 0)), right = PagePixel(ColumnToX(ColumnCount, 0));
  for (int y = 0; y < picture.height(); ++y)
    for (int x = std::max(0, left); x <= right && x < picture.width(); ++x) {
      if (!Ink(picture, x, y)) continue;
      if (beside != nullptr && x < beside->width() && y < beside->height() && Ink(*beside, x, y)) continue;
      if (first < 0) first = y;
      last = y;
      break;
    }
  return {first, last};
}

// The title over the rows of every page stays clear of a first row of tall
// chords, on each printed page and on the screen: that row stands lower,
// below the title.
TEST(ChordStacks, TheFirstRowOfAPageStandsClearOfTheTitle) {
  RenderSession& session = test::NumberedPageSession();
  // The piece header's words are not shown: above the first row there is
  // the title only.
  auto titleOnly = [] {
    for (const int box : {1184, 1188, 1189}) Settings[box] = 1;
    ScoreTitle = "高和弦";
  };
  auto page = [&](int index, bool paper) {
    session.SetZoom(100, 4);
    if (!paper) {
      session.DrawPage(0);
      return session.Picture().RetainedImage().copy();
    }
    QtSurface sheet(1, 1);
    session.DrawPagePrinted(index, sheet);
    return sheet.RetainedImage().copy();
  };
  for (const bool paper : {false, true}) {
    test::NewNumberedScore();
    titleOnly();
    const QImage title = page(0, paper);
    const int titleBottom = DarkRows(title).second;
    ASSERT_GT(titleBottom, 0) << "the title is drawn";
    for (const int index : paper ? std::vector<int>{0, 1} : std::vector<int>{0}) {
      SCOPED_TRACE(paper ? "page " + std::to_string(index + 1) : std::string("screen"));
      test::BuildTallPiano(8);
      titleOnly();
      const QImage drawn = page(index, paper);
      EXPECT_GT(DarkRows(drawn, &title).first, titleBottom + 1) << "the chords' top under the title";
    }
  }
  for (const int box : {1184, 1188, 1189}) Settings[box] = 0;
  ScoreTitle.clear();
}

// The digits of a triplet of eighths stand clearly apart, not a hair's
// breadth, so they read one by one under its arch: on paper, where a bar is
// spaced by its time and a beat's digits close up to a hair.
TEST(TupletDigits, StandClearlyApartOnPaper) {
  RenderSession& session = test::NumberedPageSession();
  test::NewNumberedScore();
  // Nothing over the row but the triplet's arch, nothing under the page.
  for (const int box : {1184, 1185, 1188, 1189}) Settings[box] = 1;
  Settings[si::MeterNumerator] = 2;
  const std::uint8_t digits[] = {5, 6, 5};
  const char* const marks[] = {"357头", "", "357尾"};
  for (int k = 0; k < 3; ++k)
    test::PutNote(FirstNoteColumn + k, 0, Note(digits[k], 24, 0, 0, static_cast<std::uint8_t>(k + 1), marks[k]));
  test::PutNote(FirstNoteColumn + 3, 0, Note(3, 12));
  test::PutBar(FirstNoteColumn + 5, 0);
  // Drawn through the print path in a printer's resolution.
  session.SetZoom(100, 4);
  session.DrawPageEnlarged(0, 400);
  QImage picture;
  ASSERT_TRUE(test::SaveAndReadBack(session, "tuplet_digits_on_paper.png", picture));
  for (const int box : {1184, 1185, 1188, 1189}) Settings[box] = 0;
  Settings[si::MeterNumerator] = 4;
  // The bar line: the pixel column whose ink runs down furthest; its
  // middle is the note line.
  int barX = -1, barTop = 0, barBottom = -1;
  for (int x = 0; x < picture.width(); ++x) {
    const auto runs = VerticalRuns(picture, x, x, 0, picture.height() - 1);
    for (const auto& [top, bottom] : runs)
      if (bottom - top > barBottom - barTop) barX = x, barTop = top, barBottom = bottom;
  }
  ASSERT_GE(barX, 0);
  const int noteLine = (barTop + barBottom) / 2, half = (barBottom - barTop) / 6;
  const std::vector<InkRun> runs = HorizontalRuns(picture, 0, barX - 2, noteLine - half, noteLine + half);
  ASSERT_EQ(runs.size(), 4u) << "the triplet's three digits apart, then the quarter";
  for (std::size_t k = 1; k < 3; ++k) {
    const int narrowest = std::min(runs[k - 1].right - runs[k - 1].left, runs[k].right - runs[k].left) + 1;
    EXPECT_GE(runs[k].left - runs[k - 1].right - 1, narrowest / 5) << "the blank before digit " << k;
  }
}

// Joined underlines of a group whose marks run on past a bar line, past a
// note outside the group, or on to a quarter inside it: no line runs under
// the bar line or those notes.
TEST(GroupUnderlines, StayWithinTheBarAndUnderEighths) {
  test::NumberedPageSession();
  struct Case {
    const char* name;
    void (*build)();
    int column;  // of what no underline may pass under
  };
  const Case cases[] = {
      {"a bar line inside the group's marks",
       [] {
         test::PutNote(10, 0, Note(1, 24, 0, 0, 1));
         test::PutNote(12, 0, Note(2, 24, 0, 0, 2));
         test::PutBar(14, 0);
         test::PutNote(16, 0, Note(3, 24, 0, 0, 2));
         test::PutNote(18, 0, Note(4, 24, 0, 0, 3));
       },
       14},
      {"a dotted quarter outside the group",
       [] {
         test::PutNote(10, 0, Note(1, 24, 0, 0, 1));
         test::PutNote(12, 0, Note(2, 12, 1));
         test::PutNote(18, 0, Note(3, 24, 0, 0, 3));
       },
       12},
      {"a quarter inside the group",
       [] {
         test::PutNote(10, 0, Note(1, 24, 0, 0, 1));
         test::PutNote(12, 0, Note(2, 12, 0, 0, 2));
         test::PutNote(16, 0, Note(3, 24, 0, 0, 3));
       },
       12},
  };
  for (const int zoom : {100, 200}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << zoom);
      test::NewNumberedScore();
      c.build();
      const QImage& picture = Draw(zoom);
      const int x = PagePixel(ColumnToX(c.column, 0));
      const int gap = PagePixel(DigitWidth);
      // Under the digits, on the level of the first underline: nothing left
      // and right of the bar line or under the note.
      const int level = PagePixel(SlotToY(23, 0) + 0.9 * DigitHalfHeight);
      for (const int dx : {-gap, gap}) {
        const QRgb p = picture.pixel(x + dx, level);
        EXPECT_GE(std::max({qRed(p), qGreen(p), qBlue(p)}), 180) << "ink at " << dx;
      }
    }
  }
}

// A triplet of high notes: its arch clears the octave dots of every note
// under it, and its count stands clear above the arch.
TEST(TupletCount, StandsAboveTheArchAndTheArchAboveTheDots) {
  test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    for (const int dots : {0, 1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << dots << " dots at " << zoom);
      test::NewNumberedScore();
      for (int k = 0; k < 3; ++k) {
        test::PutNote(30 + k, 0, Note(static_cast<std::uint8_t>(1 + k), 48, 0, 0, static_cast<std::uint8_t>(k + 1),
                                      k == 0 ? "357头" : k == 2 ? "357尾" : ""));
        if (dots != 0) test::PutOctave(30 + k, 0, dots);
      }
      const QImage& picture = Draw(zoom);
      const int noteLine = PagePixel(SlotToY(23, 0));
      const int top = noteLine - PagePixel(6 * DigitHalfHeight);
      // Between the first and the middle note only the arch stands over the
      // digits.
      const int between = PagePixel((ColumnToX(30, 0) + ColumnToX(31, 0)) / 2);
      const auto arch = VerticalRuns(picture, between, between, top, noteLine - PagePixel(DigitHalfHeight));
      ASSERT_EQ(arch.size(), 1u);
      const int archTop = arch.front().first;
      // Over the middle note: the count wholly above the arch's top, then the
      // arch, the dots and the digit, each apart.
      const int x = PagePixel(ColumnToX(31, 0));
      const auto runs =
          VerticalRuns(picture, x - PagePixel(DigitWidth * 0.4), x + PagePixel(DigitWidth * 0.4), top, noteLine);
      ASSERT_FALSE(runs.empty());
      EXPECT_LT(runs.front().second, archTop - 1) << "the count above the arch";
      const auto below = std::count_if(runs.begin(), runs.end(), [&](const auto& run) { return run.first > archTop + 1; });
      EXPECT_EQ(below, 1 + dots) << "dots and digit under the arch, apart from it";
    }
  }
}

}  // namespace
}  // namespace lor
