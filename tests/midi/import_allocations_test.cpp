// The heap allocations the import makes bar by bar and line by line:
// quantising a bar and sharing out a line's columns keep their lists for
// the next, so eight times the bars or lines take no more allocations, or
// only the few of lists that grow with the piece, where lists made afresh
// for every bar or line take eight times as many. Every allocation of this
// program is counted (operator new is replaced here), so it is a program
// of its own.
#include "midi/BarQuantising.h"
#include "midi/ImportLengths.h"
#include "midi/MidiEventRing.h"
#include "midi/StaffImportLayout.h"
#include "tests/HeapCount.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

// `bars` bars of 4/4 at 96 ticks a quarter, each of three notes played a
// little early or late and a rest: a note, a note, a rest, a note.
MidiEventRing PlayedBars(int bars) {
  MidiEventRing ring;
  MidiEventNode* at = &ring.Head();
  for (int b = 0; b < bars; ++b) {
    for (const auto& [kind, ticks] : {std::pair{kMidiNote, 98}, {kMidiNote, 94}, {kMidiEnd, 96}, {kMidiNote, 96}}) {
      MidiEventNode& added = ring.InsertAfter(*at);
      added.Kind = kind;
      added.Key = 60;
      added.Ticks = ticks;
      added.Flag = 1;
      at = &added;
    }
  }
  return ring;
}

std::size_t AllocationsToQuantise(int bars) {
  MidiEventRing ring = PlayedBars(bars);
  const ImportTiming timing = MakeImportTiming(96, 4, 4);
  const std::size_t before = test::heapAllocations;
  SplitNotesAtBarlines(ring, timing);
  return test::heapAllocations - before;
}

TEST(ImportAllocations, EightTimesTheBarsTakeNoMoreAllocationsToQuantise) {
  const std::size_t few = AllocationsToQuantise(50);
  const std::size_t many = AllocationsToQuantise(400);
  EXPECT_LE(many, few) << few << " allocations for 50 bars, " << many << " for 400";
}

// `bars` bars of 4/4 in track positions of a twelfth of a sixteenth: a
// dotted eighth, a sixteenth, two eighths with a sign on the first, and a
// half, so that a line's gaps come in several kinds.
std::vector<StaffLayoutEvent> LayoutBars(int bars) {
  std::vector<StaffLayoutEvent> events;
  std::int64_t at = 0;
  for (int b = 0; b < bars; ++b) {
    for (const int sixteenths : {3, 1, 2, 2, 8}) {
      StaffLayoutEvent note{at};
      note.Signed = sixteenths == 2 && events.back().Position + 12 != at;
      events.push_back(note);
      at += 12 * sixteenths;
    }
    events.push_back({at, true});
    at += 12;
  }
  return events;
}

TEST(ImportAllocations, EightTimesTheLinesTakeOnlyAFewMoreAllocationsToLayOut) {
  for (const bool spacedOnPage : {false, true}) {
    SCOPED_TRACE(spacedOnPage ? "spaced on the page" : "spaced by columns");
    StaffLayoutRoom room;
    room.LastColumn = 53;
    room.SpacedOnPage = spacedOnPage;
    const auto allocationsToLayOut = [&](int bars, std::size_t& lines) {
      const std::vector<StaffLayoutEvent> events = LayoutBars(bars);
      const std::size_t before = test::heapAllocations;
      const std::vector<ImportColumnStop> stops = LayOutStaffImport(events, room);
      const std::size_t made = test::heapAllocations - before;
      lines = static_cast<std::size_t>(stops.back().Line) + 1;
      return made;
    };
    std::size_t fewLines = 0, manyLines = 0;
    const std::size_t few = allocationsToLayOut(40, fewLines);
    const std::size_t many = allocationsToLayOut(320, manyLines);
    ASSERT_GE(manyLines, 7 * fewLines);
    // What a line still takes is the buffer of the sort of its gaps' kinds,
    // once or twice.
    EXPECT_LT(many - few, 3 * (manyLines - fewLines))
        << few << " allocations for " << fewLines << " lines, " << many << " for " << manyLines;
  }
}

}  // namespace
}  // namespace lor
