// Imported pieces on numbered pages: no bar alone on its row, pages filled
// before one is added, digits of sixteenths apart, long bars of four parts
// sharing their rows.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "lornum/render/AccidentalRoom.h"
#include "lornum/render/OutputDevice.h"
#include "marks/VoiceLayout.h"
#include "render/Coordinates.h"
#include "render/PrintJob.h"
#include "tests/TempFolder.h"
#include "tests/lornum/render/NumberedPageSession.h"
#include "tests/midi/SmfBytes.h"
#include "tests/render/PrintedSheet.h"

#include <gtest/gtest.h>

namespace lor {

using namespace lornum;
namespace {

namespace fs = std::filesystem;

// The bars of each system of the score up to its last bar line, read off
// the system's first row.
std::vector<int> BarsOfSystems() {
  const int voices = VoicesPerSystem();
  std::vector<int> systems;
  for (int first = 0; first <= Settings.Int(si::LastRow); first += voices) {
    int bars = 0;
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
      if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, first).SymbolCode)) ++bars;
    if (bars > 0) systems.push_back(bars);
  }
  return systems;
}

// Imported pieces of one to four rows a system, printed upright and on a
// sheet turned in the printer dialog: a bar stands alone on its row only
// where its row's neighbours cannot share theirs (the violin's runs over a
// cello keep one such bar; the piano piece's close put its last bar alone
// beside a row of two, the waltz's last bar stood alone, the 3/8 tune's,
// the 6/8 song's, the chorale's); a page is added only where the pages
// before cannot take what it holds, their rows pressed (the waltz took two
// pages, the one-track piano piece two, the quartet of 19 bars four, the
// fugue seven of two systems of four rows, the air and the tied air two,
// the invention and the song three; where a quarter takes two columns and
// an eighth one, fewer; the fugue's six turned pages five, where rows of
// numbered notes stand closer than staves); no upright page holds fewer systems
// than the page after it (the hymn's first page, under its title, held two
// and its second three; a turned sheet's pages, unpressed, hold what fits
// each); and a last page holds a single system only where the page
// before has no more than two to give it.
TEST(ImportedPages, NoLastBarAloneAndPagesFilledBeforeOneIsAdded) {
  const struct {
    const char* piece;
    int upright, turned;
    int alone = 0;  // rows of one bar
  } cases[] = {
      {"waltz_pickup", 1, 1},    {"rests_three_eight", 1, 1}, {"pickup_six_eight", 1, 1}, {"chorale_voices", 1, 1},
      {"piano_one_track", 1, 1}, {"string_quartet_19", 2, 3}, {"chromatic_air", 1, 1},    {"fugue", 4, 5},
      {"invention", 2, 3},       {"song_voice_piano", 1, 2},  {"hymn_four_parts", 1, 2},  {"piano_close", 1, 1},
      {"tie_chains", 1, 1},      {"staccato_runs", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.piece);
    std::string error;
    ASSERT_TRUE(test::NumberedPageSession().Load(
        std::string(LOR_SOURCE_DIR) + "/tests/midi/fixtures/pieces/" + c.piece + ".mid", error))
        << error;
    test::NumberedPageSession().SetZoom(100, 4);
    const std::vector<int> bars = BarsOfSystems();
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(std::count(bars.begin(), bars.end(), 1), c.alone) << "rows of one bar";
    if (bars.size() > 1) {
      EXPECT_GT(bars.back(), 1) << "a lone last bar";
    }
    for (const bool turned : {false, true}) {
      SCOPED_TRACE(turned ? "turned" : "upright");
      const int pages = test::PrintedPages(turned);
      EXPECT_EQ(pages, turned ? c.turned : c.upright);
      if (pages > 1 && SystemsHoldingMusic(pages - 1) == 1) {
        EXPECT_LE(SystemsHoldingMusic(pages - 2), 2) << "a last system alone on its page";
      }
      for (int page = 0; !turned && page + 1 < pages; ++page)
        EXPECT_GE(SystemsHoldingMusic(page), SystemsHoldingMusic(page + 1)) << "page " << page + 1 << " holds fewer";
    }
  }
}

// The least blank between two neighbouring digits of the imported rows of
// the piece, shown page by page, in parts of a digit's width; and how many
// pairs of neighbours there were.
struct DigitBlanks {
  double least = 1e9;
  int pairs = 0;
};
DigitBlanks LeastDigitBlank() {
  DigitBlanks blanks;
  const int rows = Settings.Int(si::LastRow) + 1;
  for (int page = 0; page * 4 < rows; ++page) {
    test::NumberedPageSession().DrawPage(page);
    const DigitInkSpan ink = DigitInkAround(CurrentSurface());
    const double width = ink.right - ink.left;
    for (int row = page * 4; row < std::min(rows, page * 4 + 4); ++row) {
      int before = -1;
      for (int column = FirstNoteColumn; column < ColumnCount; ++column) {
        if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode)) before = -1;
        if (ScoreGrid.Get(column, 23, row).SymbolCode != kCodeNumberedNote) continue;
        if (before >= 0) {
          ++blanks.pairs;
          blanks.least = std::min(blanks.least, (ColumnToX(column, row) - ColumnToX(before, row) - width) / width);
        }
        before = column;
      }
    }
  }
  return blanks;
}

// A melody of `bars` bars of `numerator`/4 or /8 in C major (no signs), each
// bar sixteenths, some a note followed by sixteenth rests, and eighths.
std::string SixteenthsMelody(std::mt19937& random, int bars, int numerator, int power) {
  test::TrackEvents track;
  track.TimeSignature(0, numerator, power).Tempo(0, 600000);
  const int sixteenths = numerator * 16 / (1 << power);
  std::uint32_t rest = 0;
  for (int bar = 0; bar < bars; ++bar)
    for (int k = 0; k < sixteenths;) {
      const int key = 60 + std::vector<int>{0, 2, 4, 5, 7, 9, 11, 12}[std::uniform_int_distribution<std::size_t>(0, 7)(random)];
      const int kind = std::uniform_int_distribution<int>(0, 5)(random);
      if (kind == 0 && k + 3 <= sixteenths) {  // a sixteenth and two sixteenth rests
        track.Note(rest, 0, key, 24);
        rest = 48;
        k += 3;
      } else if (kind == 1 && k % 2 == 0 && k + 2 <= sixteenths) {
        track.Note(rest, 0, key, 48);
        rest = 0;
        k += 2;
      } else {
        track.Note(rest, 0, key, 24);
        rest = 0;
        ++k;
      }
    }
  track.End(rest);
  return test::Header(0, 1, 96) + track.Chunk();
}

// A piece of `bars` bars of `numerator`/4 in C major: over a bass of half
// notes and quarters, an upper part whose beats are four sixteenths, eight
// thirty-seconds, a sixteenth and its rests, or sixteenths with sharps and
// flats; or, `runsBelow`, such runs two octaves down in place of the bass.
std::string RunsOverABass(std::mt19937& random, int bars, int numerator, bool runsBelow = false) {
  test::TrackEvents conductor, upper, lower;
  conductor.TimeSignature(0, numerator, 2).Tempo(0, 600000).End();
  const auto pick = [&random](std::initializer_list<int> keys) {
    return *(keys.begin() + std::uniform_int_distribution<std::size_t>(0, keys.size() - 1)(random));
  };
  const auto runs = [&](test::TrackEvents& track, int channel, int shift) {
    std::uint32_t rest = 0;
    for (int beat = 0; beat < bars * numerator; ++beat) {
      switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0:
          for (int k = 0; k < 4; ++k, rest = 0) track.Note(rest, channel, shift + pick({72, 74, 76, 77, 79, 81}), 24);
          break;
        case 1:
          for (int k = 0; k < 8; ++k, rest = 0) track.Note(rest, channel, shift + pick({72, 74, 76, 77, 79, 81, 83}), 12);
          break;
        case 2:
          track.Note(rest, channel, shift + pick({72, 76, 79}), 24);
          rest = 72;
          break;
        default:
          for (int k = 0; k < 4; ++k, rest = 0) track.Note(rest, channel, shift + pick({73, 75, 78, 80, 82, 74, 77}), 24);
      }
    }
    track.End(rest);
  };
  runs(upper, 0, 0);
  if (runsBelow) {
    runs(lower, 1, -24);
  } else {
    for (int bar = 0; bar < bars; ++bar)
      for (int beat = 0; beat < numerator;) {
        const int beats = beat + 2 <= numerator && std::uniform_int_distribution<int>(0, 1)(random) == 0 ? 2 : 1;
        lower.Note(0, 1, pick({48, 50, 53, 55, 57}), static_cast<std::uint32_t>(96 * beats));
        beat += beats;
      }
    lower.End();
  }
  return test::Header(1, 3, 96) + conductor.Chunk() + upper.Chunk() + lower.Chunk();
}

// Imported rows of sixteenths keep a clear blank between neighbouring
// digits (a fifth of a digit at least, where a hair joined them), so that
// "1 0 0" does not read as a number, and a row takes the bars whose
// digits keep it: the twelve-bar quartet crammed six bars of 2/4 a row,
// its sixteenths touching. Generated melodies of sixteenths, sixteenth
// rests and eighths in 2/4, 3/4, 4/4, 3/8 and 6/8 of 3 to 30 bars too;
// and pieces of several parts, where a row of digits stands over a long
// note's room in another (its digits were drawn closer where that room
// lay), with thirty-seconds and signs: the fugue, the violin's runs over a
// cello, the close of a piano piece, the invention, and generated runs of
// sixteenths and thirty-seconds with sharps and flats over a bass, and
// over such runs in the second row (the first row's room alone was
// counted).
TEST(ImportedPages, TheDigitsOfSixteenthsKeepTheirBlank) {
  const test::TempFolder folder("lor_sixteenth_blanks");
  const std::string fixtures = std::string(LOR_SOURCE_DIR) + "/tests/midi/fixtures/";
  std::vector<std::pair<std::string, int>> pieces = {
      {fixtures + "pieces/quartet_twelve_sixteenths.mid", 5}, {fixtures + "sixteenths.mid", 4},
      {fixtures + "pieces/fugue.mid", 99},                    {fixtures + "pieces/staccato_runs.mid", 99},
      {fixtures + "pieces/piano_close.mid", 99},              {fixtures + "pieces/invention.mid", 99}};
  std::mt19937 random(16);
  const std::pair<int, int> metres[] = {{2, 2}, {3, 2}, {4, 2}, {3, 3}, {6, 3}};
  for (int k = 0; k < 15; ++k) {
    const auto [numerator, power] = metres[static_cast<std::size_t>(k) % std::size(metres)];
    const fs::path file = folder / ("melody" + std::to_string(k) + ".mid");
    std::ofstream(file, std::ios::binary) << SixteenthsMelody(random, std::uniform_int_distribution<int>(3, 30)(random), numerator, power);
    pieces.emplace_back(file.string(), 99);
  }
  for (int k = 0; k < 24; ++k) {
    const fs::path file = folder / ("runs" + std::to_string(k) + ".mid");
    std::ofstream(file, std::ios::binary) << RunsOverABass(random, std::uniform_int_distribution<int>(2, 16)(random), 2 + k % 3, k >= 12);
    pieces.emplace_back(file.string(), 99);
  }
  for (const auto& [piece, mostBars] : pieces) {
    SCOPED_TRACE(piece);
    std::string error;
    ASSERT_TRUE(test::NumberedPageSession().Load(piece, error)) << error;
    test::NumberedPageSession().SetZoom(100, 4);
    for (const int bars : BarsOfSystems()) EXPECT_LE(bars, mostBars);
    const DigitBlanks blanks = LeastDigitBlank();
    EXPECT_GT(blanks.pairs, 10);
    EXPECT_GE(blanks.least, 0.2);
  }
}

// Four parts of `bars` bars of 12/8, 9/8 or 3/2 (`numerator`/2^`power`),
// each beat eighths or a quarter and an eighth (a half, or two quarters, in
// 3/2), the inner parts in A and F major over C: sharps and flats here and
// there.
std::string FourPartsOfLongBars(std::mt19937& random, int bars, int numerator, int power) {
  test::TrackEvents conductor;
  conductor.TimeSignature(0, numerator, power).Tempo(0, 600000).End();
  std::string tracks = conductor.Chunk();
  const bool halves = power == 1;
  const int beats = halves ? numerator : numerator / 3;
  const int lowest[] = {72, 64, 57, 45};
  for (int part = 0; part < 4; ++part) {
    test::TrackEvents track;
    for (int beat = 0; beat < bars * beats; ++beat) {
      const bool even = std::uniform_int_distribution<int>(0, 1)(random) == 0;
      const std::vector<std::uint32_t> lengths =
          halves ? (even ? std::vector<std::uint32_t>{192} : std::vector<std::uint32_t>{96, 96})
                 : (even ? std::vector<std::uint32_t>{48, 48, 48} : std::vector<std::uint32_t>{96, 48});
      for (const std::uint32_t length : lengths) {
        const int step = std::vector<int>{0, 2, 4, 5, 7, 9}[std::uniform_int_distribution<std::size_t>(0, 5)(random)];
        track.Note(0, part, lowest[part] + step + (part == 1 || part == 2 ? 1 : 0), length);
      }
    }
    track.End();
    tracks += track.Chunk();
  }
  return test::Header(1, 5, 96) + tracks;
}

// Four parts of ten bars of 12/8, 9/8 or 3/2, their signs needing a column
// or two of room: no bar stands alone on its line where the room before its
// signs can take the row's spare columns, and the piece prints on two pages
// (a bar a line took three). Seeded pieces.
TEST(ImportedPages, FourPartsOfLongBarsShareTheirLines) {
  const test::TempFolder folder("lor_long_bars");
  std::mt19937 random(128);
  const struct {
    int numerator, power;
  } metres[] = {{12, 3}, {9, 3}, {3, 1}};
  for (int k = 0; k < 9; ++k) {
    const auto& metre = metres[static_cast<std::size_t>(k) % std::size(metres)];
    const fs::path file = folder / ("parts" + std::to_string(k) + ".mid");
    std::ofstream(file, std::ios::binary) << FourPartsOfLongBars(random, 10, metre.numerator, metre.power);
    SCOPED_TRACE(std::to_string(metre.numerator) + "/" + std::to_string(1 << metre.power) + ", piece " + std::to_string(k));
    std::string error;
    ASSERT_TRUE(test::NumberedPageSession().Load(file.string(), error)) << error;
    test::NumberedPageSession().SetZoom(100, 4);
    ASSERT_EQ(VoicesPerSystem(), 4);
    const std::vector<int> bars = BarsOfSystems();
    EXPECT_EQ(std::count(bars.begin(), bars.end(), 1), 0) << "lines of one bar";
    EXPECT_LE(test::PrintedPages(false), 2);
  }
}

}  // namespace
}  // namespace lor
