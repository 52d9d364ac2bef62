// The lines of an imported numbered piece (FitRoomIntoLines) where as many
// bars a line as fit would leave a bar alone on its line: held, on seeded
// generated bars, against every way of sharing them out; and bars longer
// than a row, run on from line to line, in time that grows with the lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/PageGeometry.h"
#include "core/Settings.h"
#include "midi/ImportLengths.h"
#include "tests/InstructionCount.h"

namespace lor {
namespace {

// A generated piece: its bars' columns with the room before signs, and the
// room its crowded digits need beyond them.
struct Bars {
  std::vector<std::int64_t> columns;
  std::vector<double> crowding;
};

// How a way of sharing the bars out into lines reads: its lines of one bar,
// whether the last is one, its lines pressed narrower than their row.
struct Reading {
  int singles = 0;
  int lastSingle = 0;
  int pressed = 0;
  bool operator<(const Reading& o) const {
    return std::tie(singles, lastSingle, pressed) < std::tie(o.singles, o.lastSingle, o.pressed);
  }
};

// The reading of lines holding `held[k]` bars each; nothing when a line of
// two bars or more does not fit its row even pressed.
std::optional<Reading> Read(const Bars& bars, const std::vector<int>& held, std::int64_t width, double room) {
  Reading reading;
  std::size_t first = 0;
  for (std::size_t k = 0; k < held.size(); ++k) {
    std::int64_t columns = 0;
    double crowding = 0;
    for (int b = 0; b < held[k]; ++b) {
      columns += bars.columns[first + static_cast<std::size_t>(b)];
      crowding += bars.crowding[first + static_cast<std::size_t>(b)];
    }
    first += static_cast<std::size_t>(held[k]);
    if (held[k] == 1) {
      ++reading.singles;
      if (k + 1 == held.size()) reading.lastSingle = 1;
      continue;
    }
    if (columns > width) return std::nullopt;
    const double need = static_cast<double>(columns) + crowding;
    if (need > room / kPressedRowShare + 1e-6) return std::nullopt;
    if (need > room + 1e-6) ++reading.pressed;
  }
  return reading;
}

// The best reading of any way of sharing out the bars, tried one by one.
Reading BestReading(const Bars& bars, std::int64_t width, double room) {
  const int count = static_cast<int>(bars.columns.size());
  Reading best{count + 1, 2, count + 1};
  // Each of the count - 1 places between two bars breaks a line or not.
  for (std::uint32_t breaks = 0; breaks < (1u << (count - 1)); ++breaks) {
    std::vector<int> held{1};
    for (int b = 1; b < count; ++b) {
      if ((breaks >> (b - 1)) & 1u) held.push_back(0);
      ++held.back();
    }
    if (const std::optional<Reading> reading = Read(bars, held, width, room); reading && *reading < best) best = *reading;
  }
  return best;
}

// Seeded pieces of 2 to 11 bars of 2/4, 3/4, 4/4, and of the long bars of
// 9/8, 12/8 and 3/2, with signs and crowded sixteenths here and there; the
// room before signs may take the row's columns beyond its whole bars (two
// bars of 12/8 with a sign each were written a bar a line). Where as many
// bars a line as fit leave a line of one bar, the lines have as few lines
// of one bar as any way of sharing the bars out, a last one only where
// every such way has it, and a line pressed only where every such way needs
// it; every line holds whole bars and passes its row's end by no column, and
// the lines before the last end their bars alike. Elsewhere the lines
// are as many bars a line as fit.
TEST(NumberedImportLines, ABarStandsAloneOnALineOnlyWhereNoWayOfSharingAvoidsIt) {
  Settings[si::VoiceCount] = 1;
  std::mt19937 random(79);
  const std::pair<int, int> metres[] = {{2, 4}, {3, 4}, {4, 4}, {9, 8}, {12, 8}, {3, 2}};
  int chosen = 0, pressedToSpareOne = 0, lastSpared = 0, aloneKept = 0, intoSpareColumns = 0;
  for (int trial = 0; trial < 1500; ++trial) {
    const auto [numerator, denominator] = metres[std::uniform_int_distribution<std::size_t>(0, std::size(metres) - 1)(random)];
    auto t = MakeImportTiming(96, numerator, denominator);
    const std::int64_t bar = 4 * t.BarTicks / 96 + 1;
    const int count = std::uniform_int_distribution<int>(2, 11)(random);
    const std::int64_t end = count * bar - 1;
    // Room before signs: up to a few columns a bar, more in a busy bar, and
    // in some pieces most bars busy.
    std::vector<std::int64_t> room;
    std::vector<CrowdedColumn> crowded;
    const int busyness = std::uniform_int_distribution<int>(1, 4)(random);
    for (int b = 0; b < count; ++b) {
      const bool busy = std::uniform_int_distribution<int>(0, 4)(random) < busyness;
      const int signs = std::uniform_int_distribution<int>(0, busy ? 6 : 2)(random);
      for (int k = 0; k < signs; ++k) room.push_back(b * bar + std::uniform_int_distribution<std::int64_t>(1, bar - 2)(random));
      const int close = std::uniform_int_distribution<int>(0, busy ? 16 : 4)(random);
      for (int k = 0; k < close; ++k)
        crowded.push_back({b * bar + std::uniform_int_distribution<std::int64_t>(1, bar - 2)(random),
                           std::uniform_real_distribution<double>(0.05, 0.5)(random)});
    }
    std::sort(room.begin(), room.end());
    std::sort(crowded.begin(), crowded.end(), [](const CrowdedColumn& a, const CrowdedColumn& b) { return a.Position < b.Position; });
    // A row writes one digit a place.
    crowded.erase(std::unique(crowded.begin(), crowded.end(),
                              [](const CrowdedColumn& a, const CrowdedColumn& b) { return a.Position == b.Position; }),
                  crowded.end());
    SCOPED_TRACE(std::to_string(count) + " bars of " + std::to_string(numerator) + "/" + std::to_string(denominator) +
                 ", trial " + std::to_string(trial));
    FitRoomIntoLines(t, room, 0, end, crowded);

    const double rowRoom = ColumnCount - FirstNoteColumn;
    const auto width = static_cast<std::int64_t>(rowRoom);
    // The bars as the lines count them.
    Bars bars;
    for (int b = 0; b < count; ++b) {
      const std::int64_t from = b * bar, to = from + bar;
      const auto signs = std::count_if(room.begin(), room.end(), [&](std::int64_t r) { return r >= from && r < to; });
      bars.columns.push_back(bar + signs);
      double crowding = 0;
      for (const CrowdedColumn& c : crowded)
        if (c.Position >= from && c.Position < to) crowding += c.Extra;
      bars.crowding.push_back(std::min(crowding, rowRoom - static_cast<double>(bars.columns.back())));
    }
    // The lines written: each bar whole on one line, no bar past the row.
    std::vector<int> held;
    std::vector<int> lastBarLines;
    for (int b = 0; b < count; ++b) {
      const std::int64_t from = b * bar, line = from + bar - 1;
      const int row = LineForTime(t, from, 0);
      ASSERT_EQ(row, LineForTime(t, line, 0)) << "bar " << b << " runs on into the next line";
      EXPECT_LE(ColumnForTime(t, line), ColumnCount - 1) << "bar " << b << " passes the row's end";
      if (row >= static_cast<int>(lastBarLines.size())) lastBarLines.resize(static_cast<std::size_t>(row) + 1);
      lastBarLines[static_cast<std::size_t>(row)] = ColumnForTime(t, line);
      if (row >= static_cast<int>(held.size())) held.resize(static_cast<std::size_t>(row) + 1);
      ++held[static_cast<std::size_t>(row)];
    }
    ASSERT_EQ(std::count(held.begin(), held.end(), 0), 0);
    if (!t.LineStarts.empty()) {
      for (std::size_t k = 0; k + 1 < lastBarLines.size(); ++k)
        EXPECT_EQ(lastBarLines[k], lastBarLines.front()) << "line " << k << " spread to another width";
    }
    for (std::size_t k = 0, first = 0; k < held.size(); first += static_cast<std::size_t>(held[k++])) {
      std::int64_t columns = 0;
      for (std::size_t b = first; b < first + static_cast<std::size_t>(held[k]); ++b) columns += bars.columns[b];
      if (held[k] > 1 && columns > ImportLineWidth(MakeImportTiming(96, numerator, denominator))) ++intoSpareColumns;
    }
    // As many bars a line as fit, unpressed.
    std::vector<int> greedy{0};
    std::int64_t used = 0;
    double crowding = 0;
    for (int b = 0; b < count; ++b) {
      const std::int64_t columns = bars.columns[static_cast<std::size_t>(b)];
      const double more = bars.crowding[static_cast<std::size_t>(b)];
      if (greedy.back() > 0 && (used + columns > width || static_cast<double>(used + columns) + crowding + more > rowRoom + 1e-6)) {
        greedy.push_back(0);
        used = 0;
        crowding = 0;
      }
      ++greedy.back();
      used += columns;
      crowding += more;
    }
    const std::optional<Reading> got = Read(bars, held, width, rowRoom);
    ASSERT_TRUE(got) << "a line does not fit its row";
    if (std::find(greedy.begin(), greedy.end(), 1) == greedy.end()) {
      EXPECT_EQ(held, greedy);
      continue;
    }
    ++chosen;
    const Reading best = BestReading(bars, width, rowRoom);
    EXPECT_EQ(got->singles, best.singles);
    EXPECT_EQ(got->lastSingle, best.lastSingle);
    EXPECT_EQ(got->pressed, best.pressed);
    const std::optional<Reading> asGreedy = Read(bars, greedy, width, rowRoom);
    if (got->pressed > 0 && asGreedy && asGreedy->singles > got->singles) ++pressedToSpareOne;
    if (greedy.back() == 1 && got->lastSingle == 0) ++lastSpared;
    if (got->singles > 0) ++aloneKept;
  }
  EXPECT_GT(chosen, 100);
  EXPECT_GT(pressedToSpareOne, 1);
  EXPECT_GT(lastSpared, 100);
  EXPECT_GT(aloneKept, 50);
  EXPECT_GT(intoSpareColumns, 100);
}

// Seeded pieces of one to four bars longer than a row (4/1 to 16/1, 12/2,
// 16/2, 14/4, 16/4), with a pickup or none, signs, crowded sixteenths and
// places between sixteenths here and there: the bars run on from line to
// line. Every position stands within its row, after the one before it on
// its line with the room of its signs between them, a place between
// sixteenths beside its sixteenth on the same line; a line starts where
// the piece does (no empty columns before a pickup) or on a quarter of a
// bar, never on its bar line, and holds at least half a row.
TEST(NumberedImportLines, ABarLongerThanARowRunsOnFromLineToLine) {
  Settings[si::VoiceCount] = 1;
  std::mt19937 random(1217);
  const std::pair<int, int> metres[] = {{4, 1}, {8, 1}, {16, 1}, {12, 2}, {16, 2}, {14, 4}, {16, 4}};
  const auto pick = [&random](std::int64_t from, std::int64_t to) {
    return std::uniform_int_distribution<std::int64_t>(from, to)(random);
  };
  const std::int64_t rowRoom = ColumnCount - FirstNoteColumn;
  for (int trial = 0; trial < 600; ++trial) {
    const auto [numerator, denominator] = metres[static_cast<std::size_t>(pick(0, std::size(metres) - 1))];
    auto t = MakeImportTiming(96, numerator, denominator);
    const std::int64_t bar = 4 * t.BarTicks / 96 + 1;
    const std::int64_t count = pick(1, 4);
    const std::int64_t first = pick(0, 2) == 0 ? pick(1, bar - 2) : 0;
    const std::int64_t end = count * bar - 1;
    std::vector<std::int64_t> room;
    std::vector<CrowdedColumn> crowded;
    t.SubColumns.clear();
    const std::int64_t signs = pick(0, count * bar / 4);
    for (std::int64_t k = 0; k < signs; ++k) room.push_back(pick(first, end));
    for (std::int64_t k = pick(0, count * 3); k > 0; --k) {
      const std::int64_t at = pick(first, end - 1);
      if (at % bar == bar - 1 || std::any_of(t.SubColumns.begin(), t.SubColumns.end(), [at](const ImportSubColumn& s) { return s.Position == at; }))
        continue;
      t.SubColumns.push_back({at, 0.5, 1});
      room.push_back(at + 1);
    }
    std::sort(t.SubColumns.begin(), t.SubColumns.end(), [](const ImportSubColumn& a, const ImportSubColumn& b) { return a.Position < b.Position; });
    for (std::int64_t k = pick(0, count * 8); k > 0; --k)
      crowded.push_back({pick(first, end), std::uniform_real_distribution<double>(0.05, 0.5)(random)});
    std::sort(room.begin(), room.end());
    std::sort(crowded.begin(), crowded.end(), [](const CrowdedColumn& a, const CrowdedColumn& b) { return a.Position < b.Position; });
    // A row writes one digit a place.
    crowded.erase(std::unique(crowded.begin(), crowded.end(),
                              [](const CrowdedColumn& a, const CrowdedColumn& b) { return a.Position == b.Position; }),
                  crowded.end());
    SCOPED_TRACE(std::to_string(count) + " bars of " + std::to_string(numerator) + "/" + std::to_string(denominator) +
                 " from " + std::to_string(first) + ", trial " + std::to_string(trial));
    FitRoomIntoLines(t, room, first, end, crowded);

    const auto roomAt = [&room](std::int64_t at) { return std::count(room.begin(), room.end(), at); };
    std::vector<std::int64_t> lineColumns;
    // The room the crowded digits of the line up to the position need.
    double crowding = 0;
    for (std::int64_t at = first; at <= end; ++at) {
      const int line = LineForTime(t, at, 0), column = ColumnForTime(t, at);
      EXPECT_GE(column, FirstNoteColumn) << "position " << at;
      EXPECT_LE(column, ColumnCount - 1) << "position " << at << " passes its row's end";
      const bool between = std::any_of(t.SubColumns.begin(), t.SubColumns.end(), [at](const ImportSubColumn& s) { return s.Position == at; });
      if (between) {
        EXPECT_EQ(LineForTime(t, at + 1, 0), line) << "the place after position " << at << " leaves its line";
      }
      if (at == first || LineForTime(t, at - 1, 0) != line) {
        ASSERT_EQ(line, static_cast<int>(lineColumns.size())) << "position " << at;
        EXPECT_TRUE(at == first || (at % bar % 4 == 0 && at % bar != bar - 1)) << "a line starts at position " << at;
        EXPECT_LE(column, FirstNoteColumn + roomAt(at)) << "empty columns before position " << at;
        lineColumns.push_back(0);
        crowding = 0;
      } else {
        EXPECT_GE(column - ColumnForTime(t, at - 1), 1 + roomAt(at)) << "position " << at << " crowds the one before";
      }
      for (const CrowdedColumn& c : crowded)
        if (c.Position == at) crowding += c.Extra;
      // A line spread over its row leaves its crowded digits their room.
      EXPECT_LE(static_cast<double>(column) + crowding, ColumnCount - 1 + 1e-6)
          << "position " << at << " with its crowded room passes its row's end";
      lineColumns.back() = column - FirstNoteColumn + 1;
    }
    for (std::size_t k = 0; k + 1 < lineColumns.size(); ++k)
      EXPECT_GE(2 * lineColumns[k], rowRoom) << "line " << k << " holds " << lineColumns[k] << " columns";
  }
}

// Seeded runs of plain sixteenths in 4/1, 8/1 and 16/1, crowded here and
// there so that a line holds two or three whole-note beats of a bar running
// on: the line's spare columns are shared out along it, before its
// quarters, not left as one hole between two beats.
TEST(NumberedImportLines, ALineOfWholeNoteBeatsSharesItsSpareColumns) {
  Settings[si::VoiceCount] = 1;
  std::mt19937 random(4111);
  const int numerators[] = {4, 8, 16};
  for (int trial = 0; trial < 200; ++trial) {
    const int numerator = numerators[std::uniform_int_distribution<std::size_t>(0, std::size(numerators) - 1)(random)];
    auto t = MakeImportTiming(96, numerator, 1);
    t.SubColumns.clear();
    const std::int64_t bar = 4 * t.BarTicks / 96 + 1;
    const std::int64_t end = std::uniform_int_distribution<std::int64_t>(1, 3)(random) * bar - 1;
    const double extra = std::uniform_real_distribution<double>(0.0, 0.8)(random);
    std::vector<CrowdedColumn> crowded;
    for (std::int64_t at = 0; at < end; ++at)
      if (at % bar != bar - 1) crowded.push_back({at, extra});
    SCOPED_TRACE(std::to_string(numerator) + "/1 crowded by " + std::to_string(extra) + ", trial " + std::to_string(trial));
    FitRoomIntoLines(t, {}, 0, end, crowded);
    // Each line's runs of sixteenths a column apart; a line with a spare
    // column for each of its quarters opens before every one.
    std::vector<std::int64_t> runs{0};
    std::int64_t spare = 0, held = 1;
    const auto closeLine = [&] {
      if (spare >= (held + 3) / 4) {
        EXPECT_LE(*std::max_element(runs.begin(), runs.end()), 4) << "a line packed for more than a quarter and a bar line";
      }
      runs.assign(1, 0);
      spare = 0;
      held = 1;
    };
    for (std::int64_t at = 1; at <= end; ++at) {
      if (LineForTime(t, at, 0) != LineForTime(t, at - 1, 0)) {
        closeLine();
        continue;
      }
      const int gap = ColumnForTime(t, at) - ColumnForTime(t, at - 1);
      ++held;
      spare += gap - 1;
      if (gap == 1) {
        ++runs.back();
      } else {
        runs.push_back(0);
      }
    }
    closeLine();
  }
}

// Seeded pieces in metres whose bar is longer than half a row (2/1, 4/2,
// 5/2, 7/4, 12/4), with a pickup or none, signs and crowded digits here and
// there: each line starts at the row's start and its last bar line, with
// the room its crowded digits need, reaches the row's end, as a full line
// of shorter bars does; none passes it; its quarters stand evenly.
TEST(NumberedImportLines, ALineOfOneLongBarFillsItsRowFromItsStart) {
  Settings[si::VoiceCount] = 1;
  std::mt19937 random(2029);
  const std::pair<int, int> metres[] = {{2, 1}, {4, 2}, {5, 2}, {7, 4}, {12, 4}};
  const auto pick = [&random](std::int64_t from, std::int64_t to) {
    return std::uniform_int_distribution<std::int64_t>(from, to)(random);
  };
  const std::int64_t rowRoom = ColumnCount - FirstNoteColumn;
  for (int trial = 0; trial < 400; ++trial) {
    const auto [numerator, denominator] = metres[static_cast<std::size_t>(pick(0, std::size(metres) - 1))];
    auto t = MakeImportTiming(96, numerator, denominator);
    t.SubColumns.clear();
    const std::int64_t bar = 4 * t.BarTicks / 96 + 1;
    const std::int64_t count = pick(1, 5);
    const std::int64_t first = pick(0, 2) == 0 ? pick(1, bar - 2) : 0;
    const std::int64_t end = count * bar - 1;
    std::vector<std::int64_t> room;
    for (std::int64_t k = pick(0, count * 2); k > 0; --k) room.push_back(pick(first, end - 1));
    std::vector<CrowdedColumn> crowded;
    for (std::int64_t k = pick(0, count * 12); k > 0; --k)
      crowded.push_back({pick(first, end - 1), std::uniform_real_distribution<double>(0.05, 0.7)(random)});
    std::sort(room.begin(), room.end());
    std::sort(crowded.begin(), crowded.end(), [](const CrowdedColumn& a, const CrowdedColumn& b) { return a.Position < b.Position; });
    // A row writes one digit a place.
    crowded.erase(std::unique(crowded.begin(), crowded.end(),
                              [](const CrowdedColumn& a, const CrowdedColumn& b) { return a.Position == b.Position; }),
                  crowded.end());
    SCOPED_TRACE(std::to_string(count) + " bars of " + std::to_string(numerator) + "/" + std::to_string(denominator) +
                 " from " + std::to_string(first) + ", trial " + std::to_string(trial));
    FitRoomIntoLines(t, room, first, end, crowded);

    // Each line: its first position, and the room its crowded digits need;
    // the spare columns each quarter of it takes beyond its own and its
    // signs', alike give or take one.
    std::int64_t lineFirst = first;
    double crowding = 0;
    std::vector<std::int64_t> shares;
    const auto closeLine = [&shares] {
      if (!shares.empty()) {
        EXPECT_LE(*std::max_element(shares.begin(), shares.end()) - *std::min_element(shares.begin(), shares.end()), 1)
            << "the quarters of a line stand unevenly";
      }
      shares.clear();
    };
    for (std::int64_t at = first; at <= end; ++at) {
      const int line = LineForTime(t, at, 0);
      if (at >= first + 4 && at % bar % 4 == 0 && at % bar != bar - 1 && line == LineForTime(t, at - 4, 0) &&
          (at - 4) / bar == at / bar) {
        const auto signs = std::count_if(room.begin(), room.end(), [at](std::int64_t r) { return r > at - 4 && r <= at; });
        shares.push_back(ColumnForTime(t, at) - ColumnForTime(t, at - 4) - 4 - signs);
      }
      if (at == first || line != LineForTime(t, at - 1, 0)) {
        closeLine();
        lineFirst = at;
        crowding = 0;
        const auto roomBefore = std::count(room.begin(), room.end(), at);
        EXPECT_LE(ColumnForTime(t, at), FirstNoteColumn + roomBefore) << "empty columns before position " << at;
      }
      for (const CrowdedColumn& c : crowded)
        if (c.Position == at && at > lineFirst) crowding += c.Extra;
      if (at % bar != bar - 1 || (at < end && LineForTime(t, at + 1, 0) == line)) continue;
      // The line's last bar line.
      const double reach = ColumnForTime(t, at) + crowding;
      EXPECT_LE(ColumnForTime(t, at), ColumnCount - 1) << "the bar line at " << at << " passes the row's end";
      if (static_cast<double>(at - lineFirst + 1) + crowding < static_cast<double>(rowRoom)) {
        EXPECT_GE(reach, ColumnCount - 3) << "the line ending at " << at << " leaves the row's end empty";
      }
    }
    closeLine();
  }
}

// The instructions the lines of `count` bars of 16/1 take, each bar longer
// than a row, with signs and crowded digits all through them.
std::uint64_t InstructionsToFitBarsOf16(std::int64_t count) {
  auto t = MakeImportTiming(96, 16, 1);
  t.SubColumns.clear();
  const std::int64_t bar = 4 * t.BarTicks / 96 + 1;
  const std::int64_t end = count * bar - 1;
  std::vector<std::int64_t> room;
  std::vector<CrowdedColumn> crowded;
  for (std::int64_t at = 1; at < end; at += 3) room.push_back(at);
  for (std::int64_t at = 0; at < end; at += 4) crowded.push_back({at, 0.25});
  return test::InstructionsOf([&] { FitRoomIntoLines(t, room, 0, end, crowded); });
}

// Each line's ends are searched within a row's room of the piece: eight
// times the bars take about eight times the instructions, where a search
// that reads the rest of the piece at every line takes many times more.
TEST(NumberedImportLines, EightTimesTheLongBarsTakeAboutEightTimesTheInstructions) {
  LOR_SKIP_UNLESS_COUNTING_INSTRUCTIONS();
  Settings[si::VoiceCount] = 1;
  const std::uint64_t few = InstructionsToFitBarsOf16(8), many = InstructionsToFitBarsOf16(64);
  EXPECT_LE(many, 9 * few) << few << " instructions for 8 bars, " << many << " for 64";
}

}  // namespace
}  // namespace lor
