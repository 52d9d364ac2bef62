// The spacing of Lorstaff's systems on the page: a system whose notes
// stand apart on their columns keeps its columns; where they crowd, the
// columns move so that no two notes' ink comes closer than half a staff
// space, notes of one value stand equally far apart, a longer value has
// more room than a shorter one, and the system ends where it ended. A
// sheet turned in the printer dialog carries each system across its wider
// width as the upright page spaces it. The editing screen keeps every
// column where it stands.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "marks/ArcTag.h"
#include "lorstaff/render/Coordinates.h"
#include "platform/RecordingSurface.h"
#include "render/Coordinates.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "render/staff/ColumnInk.h"
#include "render/staff/StaffChord.h"
#include "tests/lorstaff/render/StaffPageSession.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;

constexpr double kHalfSpace = 60;
// Twips a drawn position may stray: a screen pixel.
constexpr double kPixel = 15;

// The columns of the row's system that hold a note, rest or bar line.
std::vector<int> EventColumns(int row, int voices) {
  std::vector<int> columns;
  const int first = voices * (row / voices);
  for (int c = FirstNoteColumn; c < ColumnCount; ++c) {
    bool event = false;
    for (int r = first; r < first + voices && !event; ++r) {
      event = EndsBar(ScoreGrid.Get(c, kSlotBarLine, r).SymbolCode);
      for (int s = kSlotFirstMusic; s <= kSlotLastMusic && !event; ++s)
        event = ScoreGrid.Get(c, s, r).SymbolCode == kCodeStaffNote;
    }
    if (event) columns.push_back(c);
  }
  return columns;
}

bool IsBar(int column, int row) { return EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode); }

// On each staff of the system no two notes' ink comes closer than half a
// staff space.
void ExpectInkApart(int row, int voices) {
  const int first = voices * (row / voices);
  for (int r = first; r < first + voices; ++r) {
    int before = 0;
    for (int c = FirstNoteColumn; c < ColumnCount; ++c) {
      if (!StaffColumnReach(c, r).any) continue;
      if (before != 0) {
        const ColumnReach left = StaffColumnReach(before, r), right = StaffColumnReach(c, r);
        const double gap = (ColumnToX(c, r) - right.left) - (ColumnToX(before, r) + left.right);
        EXPECT_GE(gap, kHalfSpace - kPixel) << "row " << r << ", columns " << before << " and " << c;
      }
      before = c;
    }
  }
}

// A melody of the values given (ValueCode, dots) one column apart as the
// import writes dense music, its notes of a beat beamed, bar lines where
// a bar of 4/4 ends, the last one at the row's end; the notes in `signs`
// with a sharp. Returns the columns of the notes.
std::vector<int> CrowdedMelody(const std::vector<std::pair<int, int>>& values, const std::vector<int>& signs = {}) {
  test::NewStaffScore();
  std::vector<int> columns;
  int column = FirstNoteColumn;
  double inBar = 0, inBeat = 0;
  std::vector<std::pair<int, int>> beat;  // column, slot
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto [value, dots] = values[i];
    const bool sign = std::find(signs.begin(), signs.end(), static_cast<int>(i)) != signs.end();
    const int slot = 24 + static_cast<int>(i % 3);
    test::PutStaffChord(column, 0,
                        {{slot, static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(dots),
                          static_cast<std::int16_t>(sign ? kNoteSharp : 0)}});
    columns.push_back(column++);
    const double sixteenths = 48.0 / value * (dots ? 1.5 : 1.0);
    if (value >= 24) beat.emplace_back(columns.back(), slot);
    inBar += sixteenths;
    inBeat += sixteenths;
    if (inBeat >= 4 - 1e-9) {
      // The beat's short notes in one beam group, stems up.
      for (std::size_t k = 0; beat.size() > 1 && k < beat.size(); ++k)
        ScoreGrid.At(beat[k].first, beat[k].second, 0).BeamRole =
            static_cast<std::uint8_t>(k == 0 ? 1 : k + 1 == beat.size() ? 3 : 2);
      beat.clear();
      inBeat = 0;
    }
    if (inBar >= 16 - 1e-9) {
      test::PutBar(i + 1 == values.size() ? ColumnCount - 1 : column++, 0);
      inBar = 0;
    }
  }
  return columns;
}

// Hand-entered systems whose notes stand apart keep their columns, the
// empty bars after the music too.
TEST(Spacing, ASystemWhoseNotesStandApartKeepsItsColumns) {
  test::StaffPageSession();
  struct Case {
    const char* label;
    std::vector<std::pair<int, int>> notes;  // column, value
  };
  for (const Case& k : {Case{"quarters two columns apart", {{4, 12}, {6, 12}, {8, 12}, {10, 12}}},
                        Case{"a half, two eighths, a quarter", {{4, 6}, {8, 24}, {10, 24}, {12, 12}}},
                        Case{"gaps of every width", {{4, 24}, {6, 12}, {9, 6}, {14, 24}}}}) {
    SCOPED_TRACE(k.label);
    test::NewStaffScore();
    for (const auto& [column, value] : k.notes) test::PutStaffChord(column, 0, {{23, static_cast<std::uint8_t>(value)}});
    test::PutBar(16, 0);
    test::PutBar(30, 0);
    test::PutBar(44, 0);
    test::DrawnStaffPage(2);
    for (int c = FirstNoteColumn; c <= ColumnCount; ++c)
      EXPECT_DOUBLE_EQ(ColumnToX(c, 0), lorstaff::UnspacedColumnX(c, 0)) << "column " << c;
  }
}

// Sixteenths, eighths and quarters a column apart, as the import writes
// dense music: drawn apart by their values, the room of each value the
// same throughout the system and growing with the value, the signs and
// dots clear; the music's last bar line and the empty bars after it stay.
// On the editing screen the same system keeps its columns, and a click on
// a note finds its column.
TEST(Spacing, CrowdedNotesMoveApartByTheirValues) {
  test::StaffPageSession();
  std::vector<std::pair<int, int>> values;
  for (int k = 0; k < 8; ++k) values.push_back({48, 0});  // sixteenths
  for (int k = 0; k < 4; ++k) values.push_back({24, 0});  // eighths
  for (int k = 0; k < 4; ++k) values.push_back({12, 0});  // quarters
  values.push_back({24, 1});                              // a dotted eighth
  values.push_back({48, 0});                              // and a sixteenth
  for (int k = 0; k < 6; ++k) values.push_back({24, 0});
  const std::vector<int> columns = CrowdedMelody(values, {9, 20});
  test::DrawnStaffPage(2);
  ExpectInkApart(0, 1);
  const auto room = [&](std::size_t i) { return ColumnToX(columns[i + 1], 0) - ColumnToX(columns[i], 0); };
  // Notes that follow each other in one bar, their rooms by value.
  const std::vector<std::size_t> sixteenths{0, 1, 2, 3, 4, 5, 6}, eighths{10}, quarters{13, 14};
  for (const std::size_t i : sixteenths) EXPECT_NEAR(room(i), room(0), kPixel) << "sixteenth " << i;
  EXPECT_GT(room(10), room(0) + kPixel) << "an eighth over a sixteenth";
  EXPECT_NEAR(room(13), room(14), kPixel);
  EXPECT_GT(room(13), room(10) + kPixel) << "a quarter over an eighth";
  EXPECT_NEAR(room(13) / room(0), 2.0, 0.25) << "a quarter has twice a sixteenth's room";
  EXPECT_LT(room(13), 3 * room(0)) << "no wide empty room after a quarter";
  // The music's last bar line stays where it stood; the empty bars too.
  int lastBar = 0;
  for (int c = columns.back(); c < ColumnCount; ++c)
    if (IsBar(c, 0)) {
      lastBar = c;
      break;
    }
  ASSERT_GT(lastBar, 0);
  for (int c = lastBar; c <= ColumnCount; ++c) EXPECT_DOUBLE_EQ(ColumnToX(c, 0), lorstaff::UnspacedColumnX(c, 0)) << c;
  PageToolDrawing = false;
  for (const int c : columns) {
    EXPECT_DOUBLE_EQ(ColumnToX(c, 0), lorstaff::UnspacedColumnX(c, 0)) << "on the screen, column " << c;
    EXPECT_EQ(XToColumn(ColumnToX(c, 0) + 20, 0), c) << "a click on the note in column " << c;
  }
  PageToolDrawing = true;
}

// A piano system as typed, four columns a quarter, whose first bar holds
// eighths a column apart (so the system is spaced), and where the right
// hand's notes come later than its own values say: after a note deleted
// from the middle of a bar, and in the bar after a bar the right hand left
// a beat short (as a first ending before a repeat's end often is). The
// right hand's quarters stand as far apart as those of a full bar, the
// deleted note's beat stays open, and no heads of a staff touch (the
// quarters after such a gap stood a head apart while the others stood
// wide).
TEST(Spacing, NotesAfterAGapInOneStaffKeepTheirValuesRoom) {
  test::StaffPageSession();
  struct Note {
    int column, value;
  };
  struct Case {
    const char* label;
    std::vector<Note> right, left;
    std::vector<std::pair<int, int>> quarters;  // right-hand columns a quarter apart
    std::pair<int, int> open;                   // two quarters apart, or none
  };
  const std::vector<Note> firstBar{{4, 24}, {5, 24}, {6, 24}, {7, 24}, {8, 24}, {9, 24}, {10, 24}, {11, 24}};
  const std::vector<Note> fullBar{{33, 12}, {37, 12}, {41, 12}, {45, 12}};
  for (const Case& k :
       {Case{"a note deleted", {{15, 12}, {23, 12}, {27, 12}}, {{15, 6}, {23, 6}}, {{23, 27}}, {15, 23}},
        Case{"the bar after a short bar", {{15, 12}, {19, 12}, {23, 12}}, {{15, 3}}, {{15, 19}, {19, 23}, {33, 37}, {37, 41}, {41, 45}}, {0, 0}}}) {
    SCOPED_TRACE(k.label);
    test::NewStaffScore(2);
    std::vector<Note> right = firstBar;
    right.insert(right.end(), k.right.begin(), k.right.end());
    right.insert(right.end(), fullBar.begin(), fullBar.end());
    for (const Note& n : right) test::PutStaffChord(n.column, 0, {{26, static_cast<std::uint8_t>(n.value)}});
    for (const Note& n : k.left) test::PutStaffChord(n.column, 1, {{20, static_cast<std::uint8_t>(n.value)}});
    test::PutStaffChord(4, 1, {{20, 3}});
    test::PutStaffChord(33, 1, {{20, 3}});
    for (const int row : {0, 1})
      for (const int column : {13, 31, 49}) test::PutBar(column, row);
    test::DrawnStaffPage(2);
    ExpectInkApart(0, 2);
    const auto room = [](int from, int to) { return ColumnToX(to, 0) - ColumnToX(from, 0); };
    const double quarter = room(33, 37);
    EXPECT_GT(quarter, 2 * kHalfSpace * 2) << "a quarter's room";
    for (const auto& [from, to] : k.quarters) EXPECT_NEAR(room(from, to), quarter, kPixel) << from << " to " << to;
    if (k.open.first != 0) {
      EXPECT_GT(room(k.open.first, k.open.second), quarter + kHalfSpace) << "the deleted note's beat";
    }
  }
}

fs::path Piece(const std::string& name) { return fs::path(LOR_SOURCE_DIR) / "tests/midi/fixtures/pieces" / (name + ".mid"); }

// The imported fugue and folk song on the page, system by system: no two
// notes' ink closer than half a staff space, four plain sixteenths that
// follow each other in a system equally far apart (they stood 2.9 and 1.4
// staff spaces apart in turn), and no quarter with more than three times
// the room of a sixteenth in its system (quarters were followed by 4.5
// staff spaces while sixteenths touched).
TEST(Spacing, ImportedPiecesSpaceTheirNotesByValue) {
  test::StaffPageSession();
  for (const char* piece : {"fugue", "folk_two_four"}) {
    SCOPED_TRACE(piece);
    std::string error;
    ASSERT_TRUE(test::StaffPageSession().Load(Piece(piece).string(), error)) << error;
    const int voices = Settings.Int(si::VoiceCount);
    int runs = 0;
    for (int page = 0; page < 3; ++page) {
      test::StaffPageSession().SetZoom(100, voices);
      test::StaffPageSession().DrawPage(page);
      const int row = page * voices;
      ExpectInkApart(row, voices);
      const std::vector<int> events = EventColumns(row, voices);
      // The plain note of the row's first staff in each event column:
      // its ValueCode, 0 where there is none or it has a sign or dots.
      const auto plain = [&](int column) {
        int value = 0;
        for (int r = row; r < row + voices; ++r)
          for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
            const ScoreCell& cell = ScoreGrid.Get(column, s, r);
            if (cell.SymbolCode != kCodeStaffNote) continue;
            if (cell.AccidentalCode != 0 || cell.DotCount != 0) return 0;
            if (r == row && value == 0) value = cell.ValueCode;
          }
        return value;
      };
      double widestSixteenth = 0, widestQuarter = 0;
      for (std::size_t k = 0; k + 4 < events.size(); ++k) {
        bool run = true;
        for (std::size_t j = k; j < k + 5 && run; ++j) run = plain(events[j]) == 48 || (j == k + 4 && plain(events[j]) != 0);
        if (run) {
          ++runs;
          const double first = ColumnToX(events[k + 1], row) - ColumnToX(events[k], row);
          for (std::size_t j = k + 1; j < k + 4; ++j)
            EXPECT_NEAR(ColumnToX(events[j + 1], row) - ColumnToX(events[j], row), first, kPixel)
                << "page " << page << ", sixteenths from column " << events[k];
        }
      }
      for (std::size_t k = 0; k + 1 < events.size(); ++k) {
        if (IsBar(events[k + 1], row)) continue;
        const double gap = ColumnToX(events[k + 1], row) - ColumnToX(events[k], row);
        if (plain(events[k]) == 48 && plain(events[k + 1]) != 0) widestSixteenth = std::max(widestSixteenth, gap);
        if (plain(events[k]) == 12 && plain(events[k + 1]) != 0) widestQuarter = std::max(widestQuarter, gap);
      }
      if (widestSixteenth > 0 && widestQuarter > 0) {
        EXPECT_LT(widestQuarter, 3 * widestSixteenth) << "page " << page;
      }
    }
    EXPECT_GT(runs, 0) << "no run of sixteenths read";
  }
}

// Imported pieces on the page, staff by staff: within a bar a longer
// note never has less room, up to the next note or bar line of its staff,
// than a shorter, unless the shorter one is followed by a column with a
// sign on a staff of the system, whose room is the sign's too. (The
// import's lines hold the bars the page's spacing holds, so that their
// columns alone may stand a column apart.)
TEST(Spacing, ALongerImportedNoteNeverHasLessRoomThanAShorter) {
  const fs::path fixtures = fs::path(LOR_SOURCE_DIR) / "tests";
  for (const char* file :
       {"midi/fixtures/triplets.mid", "midi/fixtures/triplet_values.mid", "midi/fixtures/fourflats.mid",
        "midi/fixtures/siciliana.mid", "midi/fixtures/piano.mid", "midi/fixtures/minuet.mid",
        "midi/fixtures/chorale.mid", "midi/fixtures/jig.mid", "lorstaff/render/fixtures/ledger_melody.mid",
        "lorstaff/render/fixtures/compound_sixteenths.mid", "midi/fixtures/pieces/fugue.mid",
        "midi/fixtures/pieces/string_quartet_19.mid", "midi/fixtures/pieces/piano_one_track.mid"}) {
    SCOPED_TRACE(file);
    std::string error;
    ASSERT_TRUE(test::StaffPageSession().Load((fixtures / file).string(), error)) << error;
    const int voices = Settings.Int(si::VoiceCount);
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row) {
      if (row % voices == 0) {
        test::StaffPageSession().SetZoom(100, voices);
        test::StaffPageSession().DrawPage(row / voices);
      }
      struct Event {
        int column;
        double x;
        bool bar;
        double length;  // in sixteenths, as written
        bool signed_ = false;
      };
      std::vector<Event> events;
      bool inTriplet = false;
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
        if (ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode == kCodeBarLine)
          events.push_back({column, ColumnToX(column, row), true, 0});
        const StaffChord chord = FindStaffChord(column, row, voice_mode::kFree);
        if (chord.count == 0) continue;
        const ScoreCell& cell = ScoreGrid.Get(column, chord.top, row);
        bool head = false, tail = false;
        for (int s = chord.top; s <= chord.bottom; ++s) {
          head = head || ScoreGrid.Get(column, s, row).CellText.find(kTupletHead) != std::string::npos;
          tail = tail || ScoreGrid.Get(column, s, row).CellText.find(kTupletTail) != std::string::npos;
        }
        inTriplet = inTriplet || head;
        double length = 48.0 / cell.ValueCode * (cell.DotCount == 1 ? 1.5 : cell.DotCount == 2 ? 1.75 : 1.0);
        if (inTriplet) length = length * 2 / 3;
        // A sign on any staff of the system takes room in its column.
        bool signed_ = false;
        for (int r = row - row % voices; r < row - row % voices + voices; ++r)
          for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
            signed_ = signed_ || (ScoreGrid.Get(column, s, r).SymbolCode == kCodeStaffNote &&
                                  ScoreGrid.Get(column, s, r).AccidentalCode != 0);
        events.push_back({column, ColumnToX(column, row), false, length, signed_});
        if (tail) inTriplet = false;
      }
      // Bar by bar: room against length.
      std::size_t start = 0;
      for (std::size_t i = 0; i <= events.size(); ++i) {
        if (i < events.size() && !events[i].bar) continue;
        for (std::size_t a = start; a < i; ++a)
          for (std::size_t b = start; b < i; ++b) {
            if (a + 1 >= events.size() || b + 1 >= events.size()) continue;
            const double roomA = events[a + 1].x - events[a].x, roomB = events[b + 1].x - events[b].x;
            if (events[a].length > events[b].length + 1e-9 && !events[b + 1].signed_) {
              EXPECT_GE(roomA, roomB - kPixel) << "row " << row << ", columns " << events[a].column << " and " << events[b].column
                                          << ", sixteenths " << events[a].length << " and " << events[b].length;
            }
          }
        start = i + 1;
      }
    }
  }
}

// A system of the first printed page as the print job draws it: where its
// events stand, its last bar line, where its first staff's middle line
// lies and where that line ends, twips.
struct PrintedSystem {
  std::vector<double> events;
  double lastBar = 0;
  double middle = 0;
  double linesEnd = 0;
};

// The first page printed on an A4 sheet as it lies (upright or turned in
// the printer dialog), its systems measured while the job draws.
std::vector<PrintedSystem> PrintedFirstPage(PageSize sheet) {
  RecordingSurface printer(8000, 8000, 2.4, true);
  const PrintJobHooks saved = PrintHooks;
  PrintHooks = PrintJobHooks{};
  PrintHooks.ChoosePages = [](std::int32_t, PageChoice& pages) {
    pages = {{1, 1}};
    return true;
  };
  PrintHooks.ChosenPaper = [sheet] { return sheet; };
  std::vector<PrintedSystem> systems;
  PrintHooks.EndDoc = [&systems] {
    const int voices = Settings.Int(si::VoiceCount);
    // Rows measured as the page drew them, from its top.
    const std::int32_t drawn = PrintPageDrawn;
    PrintPageDrawn = 0;
    for (int row = 0; row < PageTable[0].lastRow; row += voices) {
      PrintedSystem system;
      for (const int column : EventColumns(row, voices)) {
        system.events.push_back(ColumnToX(column, row));
        if (IsBar(column, row)) system.lastBar = system.events.back();
      }
      system.middle = SlotToY(23, row);
      systems.push_back(system);
    }
    PrintPageDrawn = drawn;
    return true;
  };
  PrintTarget = &printer;
  PrintKind = 1;
  EXPECT_EQ(PrintScore(), PrintOutcome::Printed);
  PrintTarget = nullptr;
  PrintKind = 0;
  PrintHooks = saved;
  for (const SurfaceCall& call : printer.CallsOf("Line")) {
    const std::vector<double>& a = call.args;
    for (PrintedSystem& system : systems)
      if (a[1] == a[3] && std::abs(a[1] - system.middle) < 1 && a[2] - a[0] > 5000) system.linesEnd = a[2];
  }
  return systems;
}

// 横向 chosen in the printer dialog's 属性: each system of the imported
// pieces is spaced as on the upright page and carried across the wider
// sheet, its notes and bar lines in the same proportions of the system's
// width, and its staff lines end at its last bar line as upright. (Their
// upright systems are spaced anew; on the wider sheet the import's
// columns alone kept the notes apart, so each bar kept a wide gap after
// its bar line and crowded its notes to the next, and the lines ran a
// column's width on past the last bar line.)
TEST(Spacing, ALandscapeSheetSpacesEachSystemAsTheUprightPageDoes) {
  test::StaffPageSession();
  for (const char* piece : {"six_eight", "cut_time_eighths", "spelling_flat_key"}) {
    SCOPED_TRACE(piece);
    std::string error;
    ASSERT_TRUE(test::StaffPageSession().Load(Piece(piece).string(), error)) << error;
    test::StaffPageSession().SetZoom(100, 4);
    const std::vector<PrintedSystem> upright = PrintedFirstPage({11906, 16838});
    const std::vector<PrintedSystem> turned = PrintedFirstPage({16838, 11906});
    // The turned sheet's first page holds the first systems of the upright one.
    ASSERT_FALSE(turned.empty());
    ASSERT_GE(upright.size(), turned.size());
    for (std::size_t s = 0; s < turned.size(); ++s) {
      const std::vector<double>& a = upright[s].events;
      const std::vector<double>& b = turned[s].events;
      ASSERT_EQ(a.size(), b.size()) << "system " << s;
      if (a.size() < 2) continue;
      const double stretch = (b.back() - b.front()) / (a.back() - a.front());
      EXPECT_GT(stretch, 1.3) << "system " << s << " runs across the wider sheet";
      for (std::size_t i = 1; i + 1 < a.size(); ++i)
        EXPECT_NEAR(b[i] - b.front(), (a[i] - a.front()) * stretch, kPixel) << "system " << s << ", event " << i;
      const double uprightPast = upright[s].linesEnd - upright[s].lastBar;
      EXPECT_GE(uprightPast, 0) << "system " << s;
      EXPECT_LE(turned[s].linesEnd - turned[s].lastBar, uprightPast * stretch + 2) << "system " << s;
      EXPECT_GE(turned[s].linesEnd - turned[s].lastBar, 0) << "system " << s;
    }
  }
}

}  // namespace
}  // namespace lor
