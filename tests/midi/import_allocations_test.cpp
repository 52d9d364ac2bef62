// The heap allocations the import makes bar by bar: quantising a bar keeps
// its lists for the next bar, so a track of eight times the bars takes no
// more allocations than a short one, where lists made afresh for every bar
// take eight times as many. Every allocation of this program is counted
// (operator new is replaced here), so it is a program of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "midi/BarQuantising.h"
#include "midi/ImportLengths.h"
#include "midi/MidiEventRing.h"

namespace {
std::size_t allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
  const std::size_t before = allocations;
  SplitNotesAtBarlines(ring, timing);
  return allocations - before;
}

TEST(ImportAllocations, EightTimesTheBarsTakeNoMoreAllocationsToQuantise) {
  const std::size_t few = AllocationsToQuantise(50);
  const std::size_t many = AllocationsToQuantise(400);
  EXPECT_LE(many, few) << few << " allocations for 50 bars, " << many << " for 400";
}

}  // namespace
}  // namespace lor
