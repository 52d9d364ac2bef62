// What an engraver checks on the pages of long pieces: every system of a
// later page on its own staff, beamed chords without flags, whole-bar
// rests in the middle of long bars, ties that break at a system's end and
// join each pair of a chain, and the final bar.
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/RowContents.h"
#include "core/Settings.h"
#include "marks/ArcTag.h"
#include "platform/RecordingSurface.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/PrintJob.h"
#include "render/staff/BarRest.h"
#include "render/staff/PieceEnd.h"
#include "render/staff/RowStartSymbols.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffStems.h"
#include "tests/lorstaff/render/StaffPageSession.h"
#include "tests/render/ImageCompare.h"
#include "tests/render/PrintedSheet.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/SavedPicture.h"
#include "tests/render/StaffScores.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using test::Dark;
using test::DifferingBox;
using test::InkSpan;
using test::Pixel;
using test::StaffLineRows;

namespace fs = std::filesystem;

fs::path Piece(const std::string& name) { return fs::path(LOR_SOURCE_DIR) / "tests/midi/fixtures/pieces" / (name + ".mid"); }

// A four-voice piece fills many pages: the staves of every page, the
// first and the later ones, stand one below the other.
TEST(LongPieces, EveryPageShowsItsStavesOneBelowTheOther) {
  test::StaffPageSession();
  std::string error;
  ASSERT_TRUE(test::StaffPageSession().Load(Piece("fugue").string(), error)) << error;
  test::StaffPageSession().SetZoom(100, 4);
  for (const int page : {0, 4, 6}) {
    SCOPED_TRACE("page " + std::to_string(page));
    test::StaffPageSession().DrawPage(page);
    const QImage grey = test::StaffPageSession().Picture().RetainedImage().convertToFormat(QImage::Format_Grayscale8);
    const int left = Pixel(ColumnToX(FirstNoteColumn, 4 * page)), right = Pixel(ColumnToX(ColumnCount - 2, 4 * page));
    EXPECT_EQ(StaffLineRows(grey, left, right).size(), 20u);
  }
}

// A chord has one stem: when only its main note carries the group's role,
// as an import writes it, its other notes are beamed with it and get no
// flag of their own.
TEST(Beams, AChordIsBeamedWholeWhenOneOfItsNotesCarriesTheRole) {
  test::StaffPageSession();
  for (const bool high : {false, true}) {
    SCOPED_TRACE(high ? "stems down" : "stems up");
    const int shift = high ? -8 : 0;
    const auto build = [shift](bool everyNote) {
      test::NewStaffScore();
      for (const int column : {10, 12, 14})
        test::PutStaffChord(column, 0, {{24 + shift, 24}, {26 + shift, 24}, {28 + shift, 24}});
      test::BeamColumns(0, {10, 12, 14});
      if (everyNote) return;
      // Only the top note of each chord keeps its role.
      for (const int column : {10, 12, 14})
        for (const int slot : {26 + shift, 28 + shift}) ScoreGrid.At(column, slot, 0).BeamRole = 0;
      ScoreGrid.At(14, 24 + shift, 0).BeamRole = 3;
    };
    build(true);
    const QImage whole = test::DrawnStaffPage(2);
    build(false);
    const QImage main = test::DrawnStaffPage(2);
    EXPECT_EQ(test::DifferingShare(whole, main), 0.0);
  }
}

// An empty bar of a long piece spans more columns than a short one (here
// two half rests in a bar of 48 columns): its whole-bar rest still stands
// in the middle of the bar, as in a short bar.
TEST(BarRests, AnEmptyLongBarShowsItsRestInTheMiddle) {
  test::StaffPageSession();
  test::NewStaffScore();
  test::PutStaffChord(4, 0, {{23, 12}});
  test::PutBar(6, 0);
  for (const int column : {7, 31}) test::PutStaffChord(column, 0, {{23, 6, 0, 0, kStaffRestKind}});
  test::PutBar(54, 0);
  const QImage page = test::DrawnStaffPage(2);
  const int middle = Pixel((ColumnToX(6, 0) + ColumnToX(54, 0)) / 2);
  const auto [left, right] =
      InkSpan(page, Pixel(ColumnToX(7, 0)) - 8, Pixel(ColumnToX(53, 0)), Pixel(SlotToY(21, 0)) + 1, Pixel(SlotToY(23, 0)) - 1);
  ASSERT_LE(left, right) << "no rest";
  EXPECT_NEAR((left + right) / 2.0, middle, 2);
  EXPECT_LT(right - left, Pixel(ColumnToX(10, 0) - ColumnToX(7, 0))) << "one rest";
}

// A bar shorter than the metre, such as a waltz's pickup, keeps its own
// rest where it stands: no whole-bar rest in its middle, which at the
// row's start would stand on the time signature. A full bar of rests shows
// its whole-bar rest.
TEST(BarRests, APickupBarKeepsItsOwnRest) {
  test::StaffPageSession();
  test::NewStaffScore();
  Settings[si::MeterNumerator] = 3;
  Settings[si::MeterDenominator] = 4;
  test::PutStaffChord(FirstNoteColumn, 0, {{23, 12, 0, 0, kStaffRestKind}});
  test::PutBar(FirstNoteColumn + 2, 0);
  test::PutStaffChord(FirstNoteColumn + 3, 0, {{23, 6, 1, 0, kStaffRestKind}});
  test::PutBar(FirstNoteColumn + 8, 0);
  EXPECT_FALSE(PlaceBarRest(FirstNoteColumn, 0, voice_mode::kFree).replaced);
  EXPECT_TRUE(PlaceBarRest(FirstNoteColumn + 3, 0, voice_mode::kFree).replaced);
  Settings[si::MeterNumerator] = 4;
}

// The runs of dark pixels along a picture row between x0 and x1: their
// widths, and the gaps between them.
struct Runs {
  std::vector<int> widths, gaps;
};
Runs DarkRuns(const QImage& grey, int x0, int x1, int y) {
  Runs runs;
  int run = 0, gap = -1;
  for (int x = x0; x <= x1 + 1; ++x) {
    if (x <= x1 && Dark(grey, x, y)) {
      if (run == 0 && gap > 0) runs.gaps.push_back(gap);
      ++run;
      gap = 0;
    } else {
      if (run > 0) runs.widths.push_back(run);
      run = 0;
      if (gap >= 0) ++gap;
    }
  }
  return runs;
}

// The piece's final bar reads as a thin and a thick line at every size:
// the thick line at least twice the thin one and half a staff space, the
// gap wider than the thin line, on the screen and enlarged through the
// print path.
TEST(PieceEnd, TheFinalBarIsThinAndThickAtEverySize) {
  test::StaffPageSession();
  test::NewStaffScore();
  test::PutStaffChord(4, 0, {{23, 6}});
  test::PutStaffChord(7, 0, {{25, 6}});
  test::PutBar(10, 0);
  test::PutStaffChord(12, 0, {{27, 3}});
  test::PutBar(18, 0);
  for (const int zoom : {100, 200}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    const QImage page = test::DrawnStaffPageAt(zoom, "final_bar.png");
    ASSERT_FALSE(page.isNull());
    const double k = zoom / 100.0;
    const int bar = static_cast<int>(k * ColumnToX(18, 0) / 15);
    const int space = static_cast<int>(k * (SlotToY(25, 0) - SlotToY(23, 0)) / 15);
    const Runs runs = DarkRuns(page, bar - 3, bar + space + 3, static_cast<int>(k * SlotToY(22, 0) / 15));
    ASSERT_EQ(runs.widths.size(), 2u);
    const int thin = runs.widths[0], thick = runs.widths[1], gap = runs.gaps[0];
    EXPECT_GE(thick, 2 * thin) << "thin " << thin << ", thick " << thick;
    EXPECT_GE(thick, space / 2) << "thick " << thick << " in a staff space of " << space;
    EXPECT_GT(gap, thin) << "gap " << gap;
    EXPECT_GE(gap, 2) << "gap " << gap;
  }
  test::StaffPageSession().DrawPage(0);
}

// The staff lines of the piece's end run into the final bar's thick line,
// in the middle of a row and at its end, where the row's lines would
// otherwise stop short of it: on every line the ink runs unbroken from
// the thin line to the thick line's right edge.
TEST(PieceEnd, TheStaffLinesRunIntoTheFinalBarsThickLine) {
  test::StaffPageSession();
  for (const int bar : {18, ColumnCount - 1})
    for (const int zoom : {100, 200}) {
      SCOPED_TRACE("bar in column " + std::to_string(bar) + ", zoom " + std::to_string(zoom));
      test::NewStaffScore();
      test::PutStaffChord(4, 0, {{23, 6}});
      test::PutBar(10, 0);
      test::PutStaffChord(bar - 4, 0, {{25, 6}});
      test::PutBar(bar, 0);
      const QImage page = test::DrawnStaffPageAt(zoom, "final_bar_lines.png");
      ASSERT_FALSE(page.isNull());
      const double k = zoom / 100.0;
      const auto y = [k](double slot) { return static_cast<int>(std::lround(k * SlotToY(slot, 0) / 15)); };
      const int x = static_cast<int>(k * ColumnToX(bar, 0) / 15);
      const int space = y(25) - y(23);
      // The thick line's right edge, between two lines.
      int edge = -1;
      for (int px = x - 3; px <= x + 2 * space; ++px)
        if (Dark(page, px, y(22))) edge = px;
      ASSERT_GT(edge, x) << "no thick line";
      for (const int line : {19, 21, 23, 25, 27}) {
        int row = y(line);
        // The line's darkest picture row, where it is drawn a pixel off.
        for (const int r : {row - 1, row + 1})
          if (Dark(page, x - space, r) && !Dark(page, x - space, row)) row = r;
        for (int px = x - 2; px < edge - 1; ++px) EXPECT_TRUE(Dark(page, px, row)) << "line " << line << ", x " << px - x;
      }
    }
  test::StaffPageSession().DrawPage(0);
}

// The dots of a repeat, at the start and at the end of a passage, read as
// dots at every size: each about half a staff space across, clear of the
// thin line beside it; and the repeat's lines run through from the first
// staff of the system to the last, as its other bar lines do.
TEST(Repeats, DotsAreReadableAndClearAndTheLinesJoinTheStaves) {
  test::StaffPageSession();
  for (const int zoom : {100, 200}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    test::NewStaffScore(2);
    // A piano's two staves, braced.
    Settings[si::VoiceRowDefault] = Settings[si::VoiceRowDefault + 1] = 3;
    Settings[si::BarlinesJoined] = 1;
    for (const int row : {0, 1}) {
      test::PutStaffChord(6, row, {{23, 6}});
      test::PutBar(10, row, kCodeRepeatStart);
      test::PutStaffChord(14, row, {{25, 6}});
      test::PutBar(30, row, kCodeRepeatEnd);
      test::PutStaffChord(34, row, {{25, 6}});
      test::PutBar(40, row);
    }
    const QImage page = test::DrawnStaffPageAt(zoom, "repeat_dots.png");
    ASSERT_FALSE(page.isNull());
    const double k = zoom / 100.0;
    const auto x = [k](double twips) { return static_cast<int>(std::lround(k * twips / 15)); };
    const int space = x(SlotToY(25, 0) - SlotToY(23, 0));
    for (const int bar : {10, 30}) {
      SCOPED_TRACE(bar == 10 ? "repeat start" : "repeat end");
      const int bx = x(ColumnToX(bar, 0));
      for (const int row : {0, 1}) {
        // Along the dot's middle, between two staff lines: the runs of ink
        // near the bar line are its lines and the dot.
        const int y = x(SlotToY(21.5, row));
        const Runs runs = DarkRuns(page, bx - 2 * space, bx + 2 * space, y);
        ASSERT_GE(runs.widths.size(), 3u) << "row " << row;
        const std::size_t dot = bar == 10 ? runs.widths.size() - 1 : 0;
        EXPECT_GE(runs.widths[dot], space * 4 / 10) << "row " << row;
        EXPECT_LE(runs.widths[dot], space * 7 / 10) << "row " << row;
        EXPECT_GE(runs.gaps[bar == 10 ? runs.gaps.size() - 1 : 0], std::max(2, space / 5)) << "row " << row;
      }
      // Between the staves every line of the repeat goes on.
      const int between = (x(SlotToY(27, 0)) + x(SlotToY(19, 1))) / 2;
      const int onStaff = x(SlotToY(20, 0));
      EXPECT_EQ(DarkRuns(page, bx - space, bx + space, between).widths.size(),
                DarkRuns(page, bx - space, bx + space, onStaff).widths.size())
          << "the lines of the first staff go on below it";
    }
  }
  test::StaffPageSession().DrawPage(0);
}

// Notes typed right against a repeat (in the columns beside its own) stand
// clear of its figure on the page: along the dots' line, the head before
// the repeat and the head after it each keep a blank of a quarter staff
// space from the repeat's lines and dots, at the start, the end and both,
// on the screen's size and enlarged through the print path (the head after
// a repeat's start covered its dots, the head before a repeat's end and
// after a repeat on both sides touched them).
TEST(Repeats, TheNotesBesideARepeatStandClearOfItsFigure) {
  test::StaffPageSession();
  for (const int zoom : {100, 200})
    for (const std::int16_t code : {kCodeRepeatStart, kCodeRepeatEnd, kCodeRepeatEndAndStart}) {
      SCOPED_TRACE("bar code " + std::to_string(code) + ", zoom " + std::to_string(zoom));
      test::NewStaffScore();
      for (const int column : {5, 7, 9, 11, 13}) test::PutStaffChord(column, 0, {{22, 12}});
      test::PutBar(10, 0, code);
      test::PutBar(16, 0);
      test::PutBar(ColumnCount - 1, 0);
      const QImage page = test::DrawnStaffPageAt(zoom, "repeat_clearance.png");
      ASSERT_FALSE(page.isNull());
      const double scale = zoom / 100.0;
      const auto px = [scale](double twips) { return static_cast<int>(std::lround(scale * twips / 15)); };
      const int space = px(SlotToY(25, 0) - SlotToY(23, 0));
      // The heads' middles: the runs of ink from the one to the other are
      // the heads, the repeat's lines and its dots.
      const int y = px(SlotToY(21.5, 0));
      const Runs runs = DarkRuns(page, px(ColumnToX(9, 0)), px(ColumnToX(11, 0)), y);
      ASSERT_GE(runs.gaps.size(), 3u) << "the heads and the repeat apart";
      // Half a head each way, not a head run into a dot or a line.
      EXPECT_LE(runs.widths.front(), space * 8 / 10) << "the head before the repeat";
      EXPECT_LE(runs.widths.back(), space * 8 / 10) << "the head after the repeat";
      EXPECT_GE(runs.gaps.front(), std::max(2, space / 4)) << "after the head before the repeat";
      EXPECT_GE(runs.gaps.back(), std::max(2, space / 4)) << "before the head after the repeat";
    }
  test::StaffPageSession().DrawPage(0);
}

// A fermata typed onto the tip of a stem stands beyond it: over a note
// whose stem goes up and under one whose stem goes down, a blank between
// the stem's end and the mark, on the screen's size and through the print
// path. Above and below the staff only the stem and the mark have ink in
// the column, so their pixel rows are two runs with a blank between.
TEST(Fermatas, AFermataStandsBeyondTheStemThatPointsItsWay) {
  test::StaffPageSession();
  struct Case {
    const char* name;
    int head, mark;     // slots: the head (its stem up below the middle line) and the mark
    double from, to;    // the slots the column is read in, outside the staff
  };
  const Case cases[] = {{"over a stem up", 24, 17, 7, 18.5}, {"under a stem down", 22, 29, 27.5, 39}};
  for (const int zoom : {100, 200})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", zoom " + std::to_string(zoom));
      test::NewStaffScore();
      test::PutStaffChord(8, 0, {{c.head, 12}});
      ScoreGrid.At(8, c.mark, 0).SymbolCode = 141;
      ScoreGrid.At(8, kSlotOccupancy, 0).SymbolCode += 1;
      test::PutBar(16, 0);
      test::PutBar(ColumnCount - 1, 0);
      const QImage page = test::DrawnStaffPageAt(zoom, "fermata.png");
      ASSERT_FALSE(page.isNull());
      const double scale = zoom / 100.0;
      const auto px = [scale](double twips) { return static_cast<int>(std::lround(scale * twips / 15)); };
      const int space = px(SlotToY(25, 0) - SlotToY(23, 0));
      const int x = px(ColumnToX(8, 0));
      std::vector<int> runs;  // lengths of the runs of inked pixel rows, top down
      bool before = false;
      for (int y = px(SlotToY(c.from, 0)); y <= px(SlotToY(c.to, 0)); ++y) {
        bool ink = false;
        for (int dx = -space; dx <= space && !ink; ++dx) ink = test::Dark(page, x + dx, y);
        if (ink && !before) runs.push_back(0);
        if (ink) ++runs.back();
        before = ink;
      }
      ASSERT_EQ(runs.size(), 2u) << "the stem's end and the fermata, apart";
    }
  test::StaffPageSession().DrawPage(0);
}

// The page that holds the piece's end shows no staves after the system
// its final bar ends: a piece of two systems on a page of four rows draws
// the lines of two staves, not four.
TEST(PieceEnd, NoEmptyStavesFollowTheLastSystem) {
  test::StaffPageSession();
  test::NewStaffScore();
  for (const int row : {0, 1}) {
    test::PutStaffChord(FirstNoteColumn + 1, row, {{23, 3}});
    test::PutBar(ColumnCount - 1, row);
  }
  const QImage page = test::DrawnStaffPage(4);
  const int left = Pixel(ColumnToX(FirstNoteColumn, 0)), right = Pixel(ColumnToX(ColumnCount - 2, 0));
  EXPECT_EQ(StaffLineRows(page, left, right).size(), 10u);
  test::DrawnStaffPage(2);
}

// The preview steps, and the print offers, the pages of the page table up
// to the one that holds the piece's end, however many free rows the score
// has after it; a score without notes has one page.
TEST(PieceEnd, ThePagesEndWithThePiece) {
  test::StaffPageSession();
  std::string error;
  ASSERT_TRUE(test::StaffPageSession().Load(Piece("fugue").string(), error)) << error;
  RecordingSurface preview{794, 1123};
  const auto lastPreviewPage = [&preview] {
    PrintTarget = &preview;
    PrintKind = 4;
    Settings[si::PreviewPage] = 99;
    PrintScore();
    PrintTarget = nullptr;
    PrintKind = 0;
    return Settings.Int(si::PreviewPage);
  };
  const int last = lastPreviewPage();
  EXPECT_EQ(last, LastPageHoldingMusic());
  ASSERT_GT(static_cast<int>(PageTable.size()), last + 1) << "the score has free rows after the piece";
  const PrintedPage& lastPage = PageTable[static_cast<std::size_t>(last)];
  EXPECT_TRUE(RowHoldsMusicOrLyrics(lastPage.firstRow)) << "the last page holds the piece's last system";
  for (int row = lastPage.lastRow; row < PageTable[static_cast<std::size_t>(last) + 1].lastRow; ++row)
    EXPECT_FALSE(RowHoldsMusicOrLyrics(row)) << "the page after holds nothing: row " << row;
  test::NewStaffScore();
  Settings[si::LastRow] = 15;
  EXPECT_EQ(lastPreviewPage(), 0) << "an empty score";
}

// Pages of the reference pieces (see tests/midi/fixtures/pieces: a fugue,
// a chromatic air, a violin air with grace notes, a waltz with a pickup,
// a piano piece, long ties in 3/8, a brass quartet, a piano piece ending
// under "8va"), imported and drawn at 100 % and 200 %, against pictures
// looked at beside LilyPond's pages of the same sources: the first and
// later pages of the fugue, ties over system breaks in 3/8, beamed chords
// of the piano piece, grace notes, the pickup bar and the final bar, a
// passage under an octave line. A picture is named after its piece and
// its page counted from 0. LOR_UPDATE_REFERENCES=1 writes them afresh.
TEST(LongPieces, PagesMatchReference) {
  struct Case {
    const char* piece;
    int page;
    std::vector<int> zooms;
  };
  const Case cases[] = {
      {"fugue", 0, {100, 200}},         {"fugue", 1, {100}},          {"fugue", 2, {100}},
      {"fugue", 4, {100, 200}},         {"chromatic_air", 0, {100, 200}}, {"violin_graces", 0, {100, 200}},
      {"waltz_pickup", 0, {100}},       {"waltz_pickup", 1, {100}},   {"piano_bflat", 0, {100, 200}},
      {"tied_three_eight", 0, {100, 200}}, {"brass_quartet", 0, {100}}, {"brass_quartet", 1, {100}},
      {"piano_octave", 0, {100}},       {"piano_octave", 1, {100, 200}},
  };
  test::StaffPageSession();
  for (const Case& k : cases)
    for (const int zoom : k.zooms) {
      const std::string name =
          std::string("piece_") + k.piece + "_p" + std::to_string(k.page) + (zoom == 100 ? "" : "_200");
      SCOPED_TRACE(name);
      std::string error;
      ASSERT_TRUE(test::StaffPageSession().Load(Piece(k.piece).string(), error)) << error;
      test::StaffPageSession().SetZoom(100, 4);
      if (zoom == 100)
        test::StaffPageSession().DrawPage(k.page);
      else
        test::StaffPageSession().DrawPageEnlarged(k.page, zoom);
      QImage drawn;
      ASSERT_TRUE(test::SaveAndReadBack(test::StaffPageSession(), name + ".png", drawn));
      test::ExpectPictureMatchesReference(drawn, name, 0.0005);
    }
  test::StaffPageSession().DrawPage(0);
}


// The bars of each system of the score up to the piece's end, read off the
// system's first row.
std::vector<int> BarsOfSystems() {
  const int voices = VoicesPerSystem();
  const int rows = RowsThroughPieceEnd();
  std::vector<int> systems;
  for (int first = 0; first < rows; first += voices) {
    int bars = 0;
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
      if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, first).SymbolCode)) ++bars;
    if (bars > 0) systems.push_back(bars);
  }
  return systems;
}

// Pages filled before one is added, upright and on a sheet turned in the
// printer dialog: imported pieces of one, two, three and four staves a
// system whose last page held a single system (the quartet of 19 bars took
// three upright pages, the quartet of 12 bars two, the fugue seven; a song
// and a piano piece, turned, a page for their last system), or whose pages
// held fewer systems than fit (the invention three pages of four systems
// of two staves), print on fewer pages, every page but the last holding
// more than one system; a last page holds a single system only where the
// page before has no more than two to give it (the fugue's fifth page held
// its last system alone, the turned song's and hymn's last page theirs);
// and no system holds a last bar alone after a system of three bars or
// more.
TEST(FilledPages, ALastSystemJoinsThePagesBeforeWhereTheyCanTakeIt) {
  // A turned sheet holds one system of four staves a page, however pressed.
  const struct {
    const char* piece;
    bool turned;
    int pages;
    bool systemAPage = false;
  } cases[] = {
      {"string_quartet_19", false, 2},      {"quartet_twelve_sixteenths", false, 1}, {"fugue", false, 5},
      {"folk_two_four", true, 1},           {"piano_bflat", true, 1},                {"tied_three_eight", true, 1},
      {"dotted_halves", true, 1},           {"chromatic_air", true, 2},              {"invention", false, 2},
      {"invention", true, 4},               {"song_voice_piano", false, 1},          {"song_voice_piano", true, 2},
      {"hymn_four_parts", false, 1},        {"hymn_four_parts", true, 2, true},      {"string_quartet_19", true, 5, true},
      {"piano_close", true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.piece) + (c.turned ? ", turned" : ", upright"));
    test::StaffPageSession();
    std::string error;
    ASSERT_TRUE(test::StaffPageSession().Load(Piece(c.piece).string(), error)) << error;
    const int pages = test::PrintedPages(c.turned);
    EXPECT_EQ(pages, c.pages);
    for (int page = 0; page + 1 < pages; ++page)
      EXPECT_EQ(SystemsHoldingMusic(page) == 1, c.systemAPage) << "page " << page + 1;
    if (pages > 1 && SystemsHoldingMusic(pages - 1) == 1) {
      EXPECT_LE(SystemsHoldingMusic(pages - 2), 2) << "a last system alone on its page";
    }
    for (int page = 0; page + 1 < pages; ++page)
      EXPECT_GE(SystemsHoldingMusic(page), SystemsHoldingMusic(page + 1)) << "page " << page + 1 << " holds fewer";
    const std::vector<int> bars = BarsOfSystems();
    if (bars.size() > 1 && bars[bars.size() - 2] > 2) {
      EXPECT_GT(bars.back(), 1) << "a lone last bar";
    }
  }
}

}  // namespace
}  // namespace lor
