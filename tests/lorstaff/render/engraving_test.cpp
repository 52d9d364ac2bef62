// What an engraver checks on Lorstaff's page: ledger lines on every head
// off the staff, one rest for an empty bar, rests of two melodies clear of
// each other's heads, the piece's final bar with the staff lines ending
// there, ties drawn as arches, accidentals clear of the note before them,
// and the instrument's name clear of the clef.
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "marks/ArcTag.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/PageOptions.h"
#include "render/staff/ColumnInk.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffStems.h"
#include "tests/lorstaff/render/StaffPageSession.h"
#include "tests/render/ImageCompare.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/SavedPicture.h"
#include "tests/render/StaffScores.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using test::Dark;
using test::DifferingBox;
using test::InkSpan;
using test::kHideInstrumentOption;
using test::kShowTempoOption;
using test::Pixel;
using test::StaffLineRows;

namespace fs = std::filesystem;

constexpr int kColumn = 20;

// A ledger line reaches past the head on both sides, whatever the head: a
// whole note's head is wider than a filled one.
TEST(LedgerLines, ReachPastEveryHeadOffTheStaff) {
  struct Case {
    int slot, value, lineSlot;
  };
  test::StaffPageSession();
  for (const Case& c : {Case{29, 3, 29}, Case{29, 6, 29}, Case{29, 12, 29}, Case{17, 3, 17}, Case{17, 6, 17},
                        Case{31, 3, 29}, Case{15, 3, 17}, Case{30, 3, 29}}) {
    SCOPED_TRACE("slot " + std::to_string(c.slot) + " value " + std::to_string(c.value));
    test::NewStaffScore();
    test::PutStaffChord(kColumn, 0, {{c.slot, static_cast<std::uint8_t>(c.value)}});
    const QImage page = test::DrawnStaffPage(2);
    const int x = Pixel(ColumnToX(kColumn, 0));
    const int head = Pixel(SlotToY(c.slot, 0));
    const int line = Pixel(SlotToY(c.lineSlot, 0));
    // The head's ink off the line rows; the stem stands clear of these.
    const auto [headLeft, headRight] = InkSpan(page, x - 15, x + 15, head - 2, head - 2);
    const auto [lineLeft, lineRight] = InkSpan(page, x - 20, x + 20, line - 1, line + 1);
    ASSERT_LE(headLeft, headRight) << "no head";
    EXPECT_LE(lineLeft, headLeft - 2);
    EXPECT_GE(lineRight, headRight + 2);
  }
}

// The heads of old files' role-coded beam groups (codes -5, -3 and the
// group's closing -2) get their ledger lines like any staff note.
TEST(LedgerLines, ReachPastTheHeadsOfOldBeamGroups) {
  test::StaffPageSession();
  for (const int slot : {29, 31, 17, 15}) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    test::NewStaffScore();
    const int columns[] = {kColumn, kColumn + 2, kColumn + 4};
    const std::int16_t codes[] = {-5, -3, -2};
    for (int k = 0; k < 3; ++k) {
      ScoreGrid.At(columns[k], slot, 0).SymbolCode = codes[k];
      ScoreGrid.At(columns[k], kSlotOccupancy, 0).SymbolCode += 1;
    }
    const QImage page = test::DrawnStaffPage(2);
    const int line = Pixel(SlotToY(slot % 2 != 0 ? slot : (slot < 23 ? slot + 1 : slot - 1), 0));
    for (const int column : columns) {
      const int x = Pixel(ColumnToX(column, 0));
      const int head = Pixel(SlotToY(slot, 0));
      const auto [headLeft, headRight] = InkSpan(page, x - 15, x + 15, head - 2, head - 2);
      const auto [lineLeft, lineRight] = InkSpan(page, x - 20, x + 20, line - 1, line + 1);
      ASSERT_LE(headLeft, headRight) << "no head in column " << column;
      EXPECT_LE(lineLeft, headLeft - 2) << "column " << column;
      EXPECT_GE(lineRight, headRight + 2) << "column " << column;
    }
  }
}

// Notes in the first bar, then rests, then the second bar's note.
void BarOfRests(std::initializer_list<int> columns, std::uint8_t value) {
  test::NewStaffScore();
  test::PutStaffChord(4, 0, {{23, 3}});
  test::PutBar(10, 0);
  for (const int column : columns) test::PutStaffChord(column, 0, {{23, value, 0, 0, kStaffRestKind}});
  test::PutBar(26, 0);
  test::PutStaffChord(28, 0, {{23, 3}});
  test::PutBar(34, 0);
}

// An empty bar shows one whole-bar rest, in any metre and however its
// rests were entered: four quarter rests draw what one whole rest draws.
TEST(BarRests, AnEmptyBarShowsOneWholeRest) {
  test::StaffPageSession();
  BarOfRests({12, 15, 18, 21}, 12);
  const QImage quarters = test::DrawnStaffPage(2);
  BarOfRests({12}, 3);
  const QImage whole = test::DrawnStaffPage(2);
  EXPECT_EQ(DifferingBox(quarters, whole), QRect());
  // The rest stands in the middle of the bar.
  const int middle = Pixel((ColumnToX(10, 0) + ColumnToX(26, 0)) / 2);
  const auto [left, right] =
      InkSpan(whole, Pixel(ColumnToX(11, 0)), Pixel(ColumnToX(25, 0)), Pixel(SlotToY(21, 0)) + 1, Pixel(SlotToY(23, 0)) - 1);
  ASSERT_LE(left, right) << "no rest";
  EXPECT_NEAR((left + right) / 2.0, middle, 2);
}

// Two melodies on one staff: a rest of one never touches a head of the
// other, whichever melody rests and however close the other's note.
TEST(BarRests, ARestOfOneMelodyStandsClearOfTheOthersHeads) {
  struct Case {
    int restMode, restValue, noteSlot;
  };
  test::StaffPageSession();
  // The rests are written on the middle line, the notes next to it (a
  // cell holds one of them).
  for (const Case& c : {Case{voice_mode::kUpper, 12, 24}, Case{voice_mode::kUpper, 24, 22},
                        Case{voice_mode::kUpper, 6, 25}, Case{voice_mode::kLower, 12, 22},
                        Case{voice_mode::kLower, 24, 24}, Case{voice_mode::kLower, 3, 21}}) {
    SCOPED_TRACE("rest mode " + std::to_string(c.restMode) + " value " + std::to_string(c.restValue) + " note slot " +
                 std::to_string(c.noteSlot));
    const int noteMode = c.restMode == voice_mode::kUpper ? voice_mode::kLower : voice_mode::kUpper;
    const auto page = [&](bool rest, bool note) {
      test::NewStaffScore();
      test::PutStaffChord(4, 0, {{23, 3, 0, 0, 1, voice_mode::kUpper}});
      test::PutBar(10, 0);
      if (rest) test::PutStaffChord(kColumn, 0, {{23, static_cast<std::uint8_t>(c.restValue), 0, 0, kStaffRestKind, static_cast<std::uint8_t>(c.restMode)}});
      if (note) test::PutStaffChord(kColumn, 0, {{c.noteSlot, 6, 0, 0, 1, static_cast<std::uint8_t>(noteMode)}});
      test::PutStaffChord(kColumn + 3, 0, {{23, 12, 0, 0, 1, voice_mode::kUpper}});
      test::PutBar(30, 0);
      return test::DrawnStaffPage(2);
    };
    const QImage withNote = page(false, true);
    const QRect rest = DifferingBox(page(true, true), withNote);
    const QRect head = DifferingBox(withNote, page(false, false));
    ASSERT_FALSE(rest.isEmpty());
    ASSERT_FALSE(head.isEmpty());
    // The head's box holds its stem too: only the rows of the head count.
    const int headY = Pixel(SlotToY(c.noteSlot, 0));
    const QRect headOnly(head.left(), headY - Pixel(SlotHeight), head.width(), 2 * Pixel(SlotHeight) + 1);
    EXPECT_FALSE(rest.adjusted(-1, -1, 1, 1).intersects(headOnly))
        << "rest " << rest.top() << ".." << rest.bottom() << ", head " << headOnly.top() << ".." << headOnly.bottom();
  }
}

// The tempo mark reads as a quarter note and its number: its note has a
// dark stem, not a hairline that fades to grey and leaves a dot.
TEST(TempoMark, TheNoteHasADarkStem) {
  test::StaffPageSession();
  test::NewStaffScore();
  test::PutStaffChord(kColumn, 0, {{23, 12}});
  Settings[kShowTempoOption] = 0;
  const QImage shown = test::DrawnStaffPage(2);
  Settings[kShowTempoOption] = 1;
  const QImage hidden = test::DrawnStaffPage(2);
  Settings[kShowTempoOption] = 0;
  const QRect mark = DifferingBox(shown, hidden);
  ASSERT_FALSE(mark.isEmpty());
  int longest = 0;
  for (int x = mark.left(); x <= mark.right(); ++x)
    for (int y = mark.top(), run = 0; y <= mark.bottom(); ++y) {
      run = Dark(shown, x, y) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  EXPECT_GE(longest, Pixel(3 * SlotHeight)) << "the mark's longest dark stroke";
  EXPECT_GE(mark.top(), 0);
}

// A first and a second note at each of `noteSlots`, and the tempo mark held
// clear above a mark of `code` set `above` slots over the first note.
void ExpectTempoMarkClearAboveMarkOverFirstNote(std::initializer_list<int> noteSlots, int above, std::int16_t code) {
  test::StaffPageSession();
  for (const int slot : noteSlots) {
    SCOPED_TRACE(slot);
    test::NewStaffScore();
    test::PutStaffChord(FirstNoteColumn, 0, {{slot, 12}});
    test::PutStaffChord(FirstNoteColumn + 3, 0, {{slot, 12}});
    test::ExpectTempoMarkClearAbove([slot, above, code](bool mark) {
      ScoreGrid.At(FirstNoteColumn, slot - above, 0).SymbolCode = mark ? code : 0;
      return test::DrawnStaffPage(2);
    });
  }
}

// The tempo mark stands clear above an octave mark over the first note,
// as it does above the note's stem.
TEST(TempoMark, StandsClearAboveAnOctaveMark) {
  ExpectTempoMarkClearAboveMarkOverFirstNote({15, 19, 25}, 2, kCodeOctaveDownMark);
}

// The tempo mark stands clear above a fermata over the first note, on a
// note below the staff, on it and high above it.
TEST(TempoMark, StandsClearAboveAFermata) { ExpectTempoMarkClearAboveMarkOverFirstNote({29, 19, 11}, 3, kCodeFermata); }

// The bar line after the last note is a thin and a thick line, and the
// staff lines stop there; the empty bars after it are not drawn.
TEST(PieceEnd, FinalBarEndsTheStaff) {
  test::StaffPageSession();
  test::NewStaffScore();
  test::PutStaffChord(4, 0, {{23, 6}});
  test::PutStaffChord(7, 0, {{25, 6}});
  test::PutBar(10, 0);
  test::PutStaffChord(12, 0, {{27, 3}});
  test::PutBar(18, 0);
  test::PutBar(30, 0);
  test::PutBar(42, 0);
  const QImage page = test::DrawnStaffPage(2);
  const int bar = Pixel(ColumnToX(18, 0));
  const int top = Pixel(SlotToY(19, 0));
  const int bottom = Pixel(SlotToY(27, 0));
  // Right of the final bar nothing is drawn on the staff's height.
  const auto [left, right] = InkSpan(page, bar + 8, page.width() - 1, top - 2, bottom + 2);
  EXPECT_GT(left, right) << "ink from x " << left << " to " << right << " right of the final bar at " << bar;
  // Across a staff space: a thin line, a gap, a thicker line.
  const int y = Pixel(SlotToY(22, 0));
  std::string runs;
  for (int x = bar - 3; x <= bar + 8; ++x) runs += Dark(page, x, y) ? '#' : '.';
  EXPECT_TRUE(std::regex_search(runs, std::regex("#\\.+##"))) << runs;
  // The bar lines inside the piece stay thin.
  const int inner = Pixel(ColumnToX(10, 0));
  std::string innerRuns;
  for (int x = inner - 3; x <= inner + 8; ++x) innerRuns += Dark(page, x, y) ? '#' : '.';
  EXPECT_EQ(std::count(innerRuns.begin(), innerRuns.end(), '#'), 1) << innerRuns;
}

// A tie between neighbouring notes is an arch, its middle well clear of
// its ends, also where the notes stand close.
TEST(Ties, ArchBetweenCloseNotes) {
  test::StaffPageSession();
  for (const int gap : {2, 3, 6}) {
    SCOPED_TRACE("columns apart: " + std::to_string(gap));
    for (const bool tied : {false, true}) {
      test::NewStaffScore();
      test::PutStaffChord(kColumn, 0, {{24, 12}});
      test::PutStaffChord(kColumn + gap, 0, {{24, 12}});
      if (tied) {
        ScoreGrid.At(kColumn, 24, 0).CellText = FormatArcTag(kTieHead, 1, "U", 0, 0, 0, 0);
        ScoreGrid.At(kColumn + gap, 24, 0).CellText = FormatArcTag(kTieTail, 1, "U", 0, 0, 0, 0);
      }
      static QImage plain;
      const QImage page = test::DrawnStaffPage(2);
      if (!tied) {
        plain = page;
        continue;
      }
      const QRect tie = DifferingBox(page, plain);
      ASSERT_FALSE(tie.isEmpty()) << "no tie";
      // Below the notes (they stand below the middle line), at least a
      // third of a staff space deep besides the stroke's own thickness.
      EXPECT_GT(tie.top(), Pixel(SlotToY(24, 0)));
      EXPECT_GE(tie.height(), 2 + Pixel(2 * SlotHeight / 3));
    }
  }
}

// An imported accidental stands clear of what comes before it in its bar
// on the page, among sixteenths (chromatic, compound_sixteenths) as among
// eighths (ledger_melody): half a staff space at least between the ink of
// the accidental, where its column's ink reaches to the left, and the
// previous head's right edge (where an up stem stands), or the bar line.
TEST(StaffAccidentals, StandClearOfTheNoteBefore) {
  struct Case {
    const char* file;
    int signs;  // accidentals after a note or a bar line, at least
    int rows;   // on the first page
  };
  test::StaffPageSession().SetZoom(100, 2);  // the head's width is measured on the page's surface
  const double staffSpace = SlotToY(25, 0) - SlotToY(23, 0);
  const double headHalf = NoteHeadWidth(1.0) / 2;
  for (const Case& c : {Case{"chromatic", 11, 2}, Case{"ledger_melody", 1, 2}, Case{"compound_sixteenths", 8, 8}}) {
    SCOPED_TRACE(c.file);
    std::string error;
    const fs::path input = fs::path(LOR_SOURCE_DIR) / "tests/lorstaff/render/fixtures" / (std::string(c.file) + ".mid");
    ASSERT_TRUE(test::StaffPageSession().Load(input.string(), error)) << error;
    test::DrawnStaffPage(c.rows);
    int checked = 0;
    for (int row = 0; row < c.rows; ++row) {
      double before = 0;  // the right edge of the note or bar line before, twips; 0 at the row's start
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
        if (ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode == kCodeBarLine) before = ColumnToX(column, row);
        const StaffChord chord = FindStaffChord(column, row, voice_mode::kFree);
        if (chord.count == 0) continue;
        const ScoreCell& cell = ScoreGrid.Get(column, chord.top, row);
        if (cell.AccidentalCode != 0 && before != 0) {
          SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
          const ColumnReach ink = StaffColumnReach(column, row);
          EXPECT_GT(ink.left, ink.headsLeft) << "the accidental reaches past the head";
          const double gap = ColumnToX(column, row) - ink.left - before;
          EXPECT_GE(gap, staffSpace / 2 - 1) << "a gap of " << gap / 15 << " pixels";
          ++checked;
        }
        before = ColumnToX(column, row) + headHalf;
      }
    }
    EXPECT_GE(checked, c.signs);
  }
}

// The instrument's name above the first row stands clear of everything
// else drawn there: the treble clef reaches above the staff, and the name
// ran into its top. A system of two staves drew each name a second time,
// a column further left and lower, over the clef and the system's line.
TEST(RowStart, TheInstrumentLabelStandsClearOfTheClef) {
  test::StaffPageSession();
  for (const int voices : {1, 2}) {
    SCOPED_TRACE(voices);
    test::NewStaffScore(voices);
    test::PutStaffChord(FirstNoteColumn + 2, 0, {{23, 12}});
    Settings[kHideInstrumentOption] = 0;
    InstrumentName = [](std::int32_t, bool) { return std::string("1-Piano"); };
    const QImage labelled = test::DrawnStaffPage(2);
    InstrumentName = nullptr;
    const QImage bare = test::DrawnStaffPage(2);
    // Each staff's name, in the band from the staff above down to its own
    // top line.
    for (int row = 0; row < voices; ++row) {
      const int bandTop = row == 0 ? 0 : Pixel(SlotToY(30, row - 1));
      const int bandBottom = Pixel(SlotToY(19, row));
      QRect label;
      for (int y = bandTop; y <= bandBottom; ++y)
        for (int x = 0; x < labelled.width(); ++x)
          if (Dark(labelled, x, y) != Dark(bare, x, y)) label |= QRect(x, y, 1, 1);
      ASSERT_FALSE(label.isEmpty()) << "staff " << row;
      const QRect around = label.adjusted(-1, -1, 1, 1);
      int touching = 0;
      for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) touching += Dark(bare, x, y) ? 1 : 0;
      EXPECT_EQ(touching, 0) << "staff " << row << ": dark pixels of the page under its name's box " << around.left()
                             << "," << around.top() << " to " << around.right() << "," << around.bottom();
    }
  }
}

// An octave line ("8va" and its dotted line, as old staff files and the
// octave-line tools leave it) over the first note of a row: the "8" begins
// at the note and stays clear of the instrument's name, the tempo mark and
// the time signature, at 100 % and printed at 200 %. Centred on the note
// column, it reached back over the metre and under the tempo mark.
TEST(RowStart, AnOctaveLineOverTheFirstNoteStandsClearOfTheRowStart) {
  test::StaffPageSession();
  for (const int zoom : {100, 200}) {
    for (const int slot : {16, 30}) {
      SCOPED_TRACE(::testing::Message() << zoom << " % slot " << slot);
      struct Parts {
        bool line = true, label = true, tempo = true, note = true;
        int numerator = 4;
      };
      const auto page = [zoom, slot](const Parts& parts) {
        test::NewStaffScore();
        Settings[si::MeterNumerator] = static_cast<float>(parts.numerator);
        SettingsSet[0].SetMeterNumerator = static_cast<float>(parts.numerator);
        if (parts.note) test::PutNote(FirstNoteColumn, 0, {1, 12});
        test::PutNote(FirstNoteColumn + 4, 0, {2, 12});
        test::PutNote(FirstNoteColumn + 8, 0, {3, 12});
        if (parts.line)
          for (const int column : {FirstNoteColumn, FirstNoteColumn + 8}) {
            ScoreGrid.At(column, slot, 0).SymbolCode = kCodeOctaveLineUp;
            ScoreGrid.At(column, kSlotOccupancy, 0).SymbolCode += 1;
          }
        Settings[kHideInstrumentOption] = 0;
        Settings[kShowTempoOption] = parts.tempo ? 0 : 1;
        InstrumentName = parts.label ? [](std::int32_t, bool) { return std::string("1-Piano"); }
                                     : std::function<std::string(std::int32_t, bool)>{};
        test::StaffPageSession().SetZoom(100, 2);
        QImage picture;
        if (zoom == 100) {
          test::StaffPageSession().DrawPage(0);
          picture = test::StaffPageSession().Picture().RetainedImage();
        } else {
          test::StaffPageSession().DrawPageEnlarged(0, zoom);
          EXPECT_TRUE(test::SaveAndReadBack(test::StaffPageSession(), "octave_line_row_start_200.png", picture));
        }
        InstrumentName = nullptr;
        Settings[kShowTempoOption] = 0;
        return picture.convertToFormat(QImage::Format_Grayscale8);
      };
      const QImage full = page({});
      // The tempo mark rises over the line: the line is measured without it.
      const QRect line = DifferingBox(page({.tempo = false}), page({.line = false, .tempo = false}));
      const QRect label = DifferingBox(full, page({.label = false}));
      const QRect tempo = DifferingBox(full, page({.tempo = false}));
      const QRect note = DifferingBox(full, page({.note = false}));
      const QRect numerator = DifferingBox(full, page({.numerator = 3}));
      for (const QRect* box : {&line, &label, &tempo, &note, &numerator}) ASSERT_FALSE(box->isEmpty());
      EXPECT_FALSE(line.intersects(label.adjusted(-1, -1, 1, 1))) << "the instrument's name";
      EXPECT_FALSE(line.intersects(tempo.adjusted(-1, -1, 1, 1))) << "the tempo mark";
      EXPECT_FALSE(line.intersects(numerator.adjusted(-1, -1, 1, 1))) << "the time signature";
      EXPECT_GE(line.left(), note.left() - 2) << "the mark begins at the first note";
    }
  }
}

// Notes that follow each other under octave marks of one kind (as the
// import writes a passage far beyond the staff) show one "8va" (or "8vb")
// at the first of them and a dashed line from there to the last, which
// turns towards the notes at its end, over (or under) all of them; a rest
// between them does not break it, and the note after it stands clear.
TEST(OctaveMarks, APassageShowsOneMarkAndALineToItsEnd) {
  struct Case {
    const char* label;
    int slot;
    std::int16_t mark;
    bool above;
  };
  test::StaffPageSession();
  for (const int zoom : {100, 200})
    for (const Case& k : {Case{"8va", 13, kCodeOctaveDownMark, true}, Case{"8vb", 33, kCodeOctaveUpMark, false}}) {
      SCOPED_TRACE(testing::Message() << k.label << " at " << zoom << " %");
      const int marked[] = {10, 13, 19, 22};
      const auto page = [&](bool marks) {
        test::NewStaffScore();
        for (const int c : marked) {
          test::PutStaffChord(c, 0, {{k.slot, 12}});
          if (marks) {
            ScoreGrid.At(c, k.slot - 2, 0).SymbolCode = k.mark;
            ScoreGrid.At(c, kSlotOccupancy, 0).SymbolCode += 1;
          }
        }
        test::PutStaffChord(16, 0, {{23, 12, 0, 0, kStaffRestKind}});
        test::PutStaffChord(26, 0, {{k.slot, 12}});
        return test::DrawnStaffPageAt(zoom, "octave_passage.png");
      };
      const QImage with = page(true), without = page(false);
      const QRect ink = DifferingBox(with, without);
      ASSERT_FALSE(ink.isEmpty());
      const double scale = zoom / 100.0;
      const auto px = [scale](double twips) { return static_cast<int>(scale * twips / 15); };
      const double half = NoteHeadWidth(1.0) / 2;
      EXPECT_NEAR(ink.left(), px(ColumnToX(10, 0) - half), 2 * scale) << "begins at the first note";
      EXPECT_GE(ink.right(), px(ColumnToX(22, 0) + half) - 1) << "reaches the last note";
      EXPECT_LT(ink.right(), px(ColumnToX(26, 0) - half)) << "stops before the note after it";
      // The text is the one tall ink: right of it the line is a dash's
      // height, but for its last pixels where it turns.
      const InkBox text = StaffGlyphInk(k.mark == kCodeOctaveDownMark ? staff_glyph::kOctaveDownText
                                                                      : staff_glyph::kOctaveUpText);
      int tallRight = ink.left();
      for (int x = ink.left(); x <= ink.right() - static_cast<int>(2 * scale) - 1; ++x) {
        int top = ink.bottom() + 1, bottom = ink.top() - 1;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
          if (Dark(with, x, y) && !Dark(without, x, y)) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
          }
        if (bottom - top + 1 > static_cast<int>(2 * scale)) tallRight = x;
      }
      EXPECT_LE(tallRight, ink.left() + px(text.right - text.left) + 1) << "one text, at the start";
      const int notes = px(SlotToY(k.slot, 0));
      if (k.above) {
        EXPECT_LT(ink.bottom(), notes - px(SlotHeight)) << "over the notes";
      } else {
        EXPECT_GT(ink.top(), notes + px(SlotHeight)) << "under the notes";
      }
    }
}

// The reference inputs (MIDI files made from the LilyPond and ABC sources
// beside them) imported and drawn, against pictures a person has looked
// at beside LilyPond's engraving of the same source.
// LOR_UPDATE_REFERENCES=1 writes the pictures afresh.
TEST(ReferenceInputs, PagesMatchReference) {
  test::StaffPageSession();
  const fs::path folder = fs::path(LOR_SOURCE_DIR) / "tests/lorstaff/render";
  for (const char* name : {"ledger_melody", "ties", "chromatic"})
    for (const int zoom : {100, 200}) {
      std::string error;
      ASSERT_TRUE(test::StaffPageSession().Load((folder / "fixtures" / (std::string(name) + ".mid")).string(), error)) << error;
      test::ExpectStaffPageMatchesReference(std::string(name) + (zoom == 100 ? "" : "_200"), zoom, 4, 0.0005);
    }
  test::StaffPageSession().DrawPage(0);
}

// Lorstaff has no zoom: renderstaffpage draws a zoom through the print
// path in the picture's resolution, so at 200 % the page is twice as large
// and every staff line twice as far down, not the 100 % picture again.
TEST(ReferenceInputs, AnEnlargedPageIsTheSamePageTwiceAsLarge) {
  test::StaffPageSession();
  std::string error;
  const fs::path input = fs::path(LOR_SOURCE_DIR) / "tests/lorstaff/render/fixtures/ledger_melody.mid";
  ASSERT_TRUE(test::StaffPageSession().Load(input.string(), error)) << error;
  test::StaffPageSession().SetZoom(100, 4);
  test::StaffPageSession().DrawPage(0);
  const QImage normal = test::StaffPageSession().Picture().RetainedImage().convertToFormat(QImage::Format_Grayscale8);
  test::StaffPageSession().DrawPageEnlarged(0, 200);
  QImage saved;
  ASSERT_TRUE(test::SaveAndReadBack(test::StaffPageSession(), "enlarged_page.png", saved));
  const QImage large = saved.convertToFormat(QImage::Format_Grayscale8);
  EXPECT_NEAR(large.width(), 2 * normal.width(), 1);
  EXPECT_NEAR(large.height(), 2 * normal.height(), 1);
  const int left = Pixel(ColumnToX(FirstNoteColumn, 0)), right = Pixel(ColumnToX(FirstNoteColumn + 8, 0));
  const std::vector<int> lines = StaffLineRows(normal, left, right);
  const std::vector<int> twice = StaffLineRows(large, 2 * left, 2 * right);
  ASSERT_GE(lines.size(), 5u);
  ASSERT_EQ(twice.size(), lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_NEAR(twice[k], 2 * lines[k], 2) << "line " << k;
  test::StaffPageSession().DrawPage(0);
}

}  // namespace
}  // namespace lor
