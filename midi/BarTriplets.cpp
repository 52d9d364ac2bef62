#include "midi/BarTriplets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "midi/BarQuantising.h"
#include "midi/NodeParts.h"

namespace lor {

namespace {

// Whether the beats of the metre can be split in three: a simple metre
// (of any note value: sixteenth triplets on the eighths of 2/8) whose bars
// are whole beats.
bool BeatsSplitInThree(const ImportTiming& timing) {
  return !timing.Compound && timing.BarTicks % timing.BeatTicks == 0;
}

// Whether a triplet of `sixths` sixths of a beat writes its parts with a
// value the import writes (thirty-seconds under a triplet's number on
// numbered rows, no sixty-fourths' thirds).
bool TripletWritten(const ImportTiming& timing, int sixths) {
  const double written = sixths * static_cast<double>(timing.BeatTicks) / 12;
  return written >= timing.TicksPerQuarter / (4.0 * std::max(1, timing.FinestPerSixteenth)) - 1e-9;
}

// Where each of the bar's nodes starts as played, the last entry where the
// last one ends: a rest after a note that the cleaning lengthened to its
// written value starts where the note stopped sounding, for the value it
// was lengthened to may be no part of a beat in three.
void PlayedOnsets(const std::vector<MidiEventNode*>& bar, std::vector<std::int64_t>& onset) {
  onset.assign(bar.size() + 1, 0);
  for (std::size_t i = 0; i < bar.size(); ++i) onset[i + 1] = onset[i] + bar[i]->Ticks;
  for (std::size_t i = 1; i < bar.size(); ++i) {
    const MidiEventNode& before = *bar[i - 1];
    if (bar[i]->Kind == kMidiEnd && before.Kind == kMidiNote && before.Filled > 0)
      onset[i] = std::max(onset[i - 1], onset[i] - before.Filled);
  }
}

// Whether `at` ticks into the bar lies a third or two thirds into a beat.
bool OnAThirdOfABeat(std::int64_t at, const ImportTiming& timing) {
  const double beat = timing.BeatTicks;
  const double into = static_cast<double>(at % timing.BeatTicks);
  const double tolerance = beat / 16.0;
  return std::fabs(into - beat / 3) <= tolerance || std::fabs(into - 2 * beat / 3) <= tolerance;
}

}  // namespace

std::span<const int> TripletSpans(const ImportTiming& timing) {
  static constexpr int kSimple[] = {6, 12, 3};
  static constexpr int kSimpleWhole[] = {6, 12};
  static constexpr int kCompound[] = {2};
  if (BeatsSplitInThree(timing)) return TripletWritten(timing, 3) ? std::span<const int>(kSimple) : kSimpleWhole;
  if (timing.Compound && timing.BarTicks % timing.BeatTicks == 0) return kCompound;
  return {};
}

std::int64_t ShortestTripletSpan(const ImportTiming& timing) {
  std::int64_t shortest = 0;
  for (const int sixths : TripletSpans(timing)) {
    const std::int64_t span = sixths * static_cast<std::int64_t>(timing.BeatTicks) / 6;
    if (shortest == 0 || span < shortest) shortest = span;
  }
  return shortest;
}

void CutRestsAtBeatsInThree(MidiEventRing& track, const std::vector<MidiEventNode*>& bar, const ImportTiming& timing,
                            std::vector<MidiEventNode*>& cut, std::vector<std::int64_t>& played) {
  PlayedOnsets(bar, played);
  if (!BeatsSplitInThree(timing)) {
    cut = bar;
    return;
  }
  const std::int64_t beat = timing.BeatTicks;
  const double tolerance = beat / 16.0;
  cut.clear();
  std::int64_t at = 0;  // where the node starts in the bar, as the cleaning left it
  for (std::size_t i = 0; i < bar.size(); ++i) {
    MidiEventNode* node = bar[i];
    cut.push_back(node);
    const std::int64_t start = at, end = at + node->Ticks;
    at = end;
    if (node->Kind != kMidiEnd) continue;
    // The beat lines the rest is cut at, in order: two at most.
    std::int64_t lines[2];
    std::size_t count = 0;
    if (OnAThirdOfABeat(played[i], timing)) lines[count++] = (played[i] / beat + 1) * beat;
    if (OnAThirdOfABeat(end, timing)) lines[count++] = end / beat * beat;
    if (count == 2 && lines[0] >= lines[1]) {
      if (lines[0] == lines[1]) count = 1;
      else std::swap(lines[0], lines[1]);
    }
    std::int64_t from = start;
    for (const std::int64_t line : std::span(lines, count)) {
      if (static_cast<double>(line - from) <= tolerance || static_cast<double>(end - line) <= tolerance) continue;
      MidiEventNode& rest = InsertPartAfter(track, *node, *node, static_cast<std::int32_t>(end - line));
      node->Ticks = static_cast<std::int32_t>(line - from);
      node = &rest;
      cut.push_back(node);
      from = line;
    }
  }
  // Where no rest was cut, the nodes start as played where they did.
  if (cut.size() != bar.size()) PlayedOnsets(cut, played);
}

bool FindTripletOf(const std::vector<MidiEventNode*>& bar, const std::vector<std::int64_t>& onset, std::size_t i,
                   std::int64_t placed, const ImportTiming& timing, int sixths, TripletParts& found,
                   bool earlyRests) {
  const std::int64_t beat = timing.BeatTicks;
  const std::int64_t span = sixths * beat / 6;
  if (placed % std::min(span, beat) != 0 || placed + span > timing.BarTicks) return false;
  const std::span<const int> spans = TripletSpans(timing);
  if (std::find(spans.begin(), spans.end(), sixths) == spans.end()) return false;
  const double tolerance = static_cast<double>(std::min(span, beat)) / 16.0;
  auto isPart = [&](std::size_t k) { return static_cast<double>(bar[k]->Ticks) > tolerance; };
  if (!isPart(i)) return false;
  // How much of its part a note of the first two played short may leave
  // silent: a quarter of it, or with `earlyRests` any part (the last part,
  // after which no part is due, any part of it).
  const double shortBy = earlyRests ? static_cast<double>(span) : std::max(tolerance, static_cast<double>(span) / 12);
  // Node k starts where the part is due. A rest after a note starts where
  // the note stops sounding, which a note played short does early.
  auto startsWhenDue = [&](std::size_t k, std::int64_t due) {
    const double late = static_cast<double>(onset[k] - due);
    if (k > 0 && k < bar.size() && bar[k]->Kind == kMidiEnd && bar[k - 1]->Kind == kMidiNote)
      return late <= tolerance && (due == placed + span || -late <= shortBy);
    return std::fabs(late) <= tolerance;
  };
  // A part not started when due is no triplet's: the first two parts are
  // tried as soon as they are found, most beats fail there. A part may be
  // tied from the node before it and on into the node after it: the first
  // from a note held into the triplet, the last into a note held out of
  // it, the others from and into the parts beside them.
  auto partOnTime = [&](std::size_t p, std::size_t k) {
    return startsWhenDue(k, placed + static_cast<std::int64_t>(p) * span / 3);
  };
  if (!partOnTime(0, i)) return false;
  std::size_t partsFound = 0;
  std::size_t last = i;
  bool playedShort = false;  // a note of the triplet left more than `shortBy` silent
  auto startsPart = [&](std::size_t k) {
    if (!isPart(k)) return false;
    if (k == i || bar[k]->Kind != kMidiEnd) return true;
    const std::int64_t due = placed + static_cast<std::int64_t>(partsFound) * span / 3;
    // A silence that ends before the next part is due is the gap after a
    // note played short.
    if (static_cast<double>(onset[k + 1] - due) <= tolerance) {
      playedShort = playedShort || (partsFound < 3 && static_cast<double>(bar[k]->Ticks) > shortBy);
      return false;
    }
    // A rest right after a rest is one silence cut at a beat line: it
    // starts a part only where the next part is due.
    if (bar[k - 1]->Kind == kMidiEnd && isPart(k - 1))
      return std::fabs(static_cast<double>(onset[k] - due)) <= tolerance;
    return true;
  };
  for (std::size_t k = i; k < bar.size(); ++k) {
    if (startsPart(k)) {
      if (partsFound == 3) break;
      found.parts[partsFound++] = k;
      if (partsFound == 2 && !partOnTime(1, k)) return false;
    }
    last = k;
  }
  if (partsFound < 3 || !partOnTime(2, found.parts[2])) return false;
  bool anyNote = false;
  for (std::size_t p = 0; p < 3; ++p) {
    const MidiEventNode& node = *bar[found.parts[p]];
    anyNote = anyNote || node.Kind == kMidiNote;
    playedShort = playedShort || (p < 2 && node.Kind == kMidiNote && static_cast<double>(node.Filled) > shortBy);
  }
  if (!anyNote || playedShort || !startsWhenDue(last + 1, placed + span)) return false;
  // Inner parts that each stand on a place an eighth of the span apart,
  // plainly nearer it than their third, are a straight figure near a
  // triplet's places (three sixteenths, two, three in a half note).
  const auto straight = [&](std::size_t p) {
    const double at = static_cast<double>(onset[found.parts[p]] - placed);
    const double grid = static_cast<double>(span) / 8;
    const double off = std::fabs(at - std::round(at / grid) * grid);
    return off <= static_cast<double>(span) / 96 && off < std::fabs(at - static_cast<double>(p * span) / 3);
  };
  if (straight(1) && straight(2)) return false;
  found.last = last;
  return true;
}

namespace {

// A triplet found from bar[i] (FindTripletOf): its parts get a third of
// the span each and their marks. Returns the index of the triplet's last
// node, or i when the beats are no triplet.
std::size_t MarkTripletOf(const std::vector<MidiEventNode*>& bar, const std::vector<std::int64_t>& onset, std::size_t i,
                          std::int64_t placed, const ImportTiming& timing, int sixths, bool earlyRests) {
  TripletParts found;
  if (!FindTripletOf(bar, onset, i, placed, timing, sixths, found, earlyRests)) return i;
  const std::int64_t span = sixths * timing.BeatTicks / 6;
  const double tolerance = static_cast<double>(std::min<std::int64_t>(span, timing.BeatTicks)) / 16.0;
  for (std::size_t k = i; k <= found.last; ++k) {
    MidiEventNode& node = *bar[k];
    // A sliver of a note is no chord tone: it is dropped with its time.
    if (node.Ticks > 0 && static_cast<double>(node.Ticks) <= tolerance && node.Kind == kMidiNote) node.Kind = kMidiEnd;
  }
  for (std::size_t k = i; k <= found.last; ++k) bar[k]->Ticks = 0;
  for (std::size_t p = 0; p < 3; ++p) {
    MidiEventNode& node = *bar[found.parts[p]];
    node.Ticks = static_cast<std::int32_t>(p < 2 ? span / 3 : span - 2 * (span / 3));
    node.Triplet = p == 0 ? kGroupFirst : p == 2 ? kGroupLast : kGroupInside;
    node.TripletSixths = static_cast<std::uint8_t>(sixths);
  }
  return found.last;
}

}  // namespace

std::size_t MarkFirstTriplet(const std::vector<MidiEventNode*>& bar, const std::vector<std::int64_t>& onset, std::size_t i,
                        std::int64_t placed, const ImportTiming& timing, int& sixths, bool earlyRests) {
  for (const int h : TripletSpans(timing)) {
    sixths = h;
    if (const std::size_t last = MarkTripletOf(bar, onset, i, placed, timing, sixths, earlyRests); last != i)
      return last;
  }
  return i;
}

std::size_t MarkTripletAsDue(const std::vector<MidiEventNode*>& bar, const std::vector<std::int64_t>& onset,
                             std::size_t i, std::int64_t placed, const ImportTiming& timing, int& sixths) {
  for (const int h : TripletSpans(timing)) {
    sixths = h;
    if (const std::size_t last = MarkTripletOf(bar, onset, i, placed, timing, h, false); last != i) return last;
    TripletParts found;
    if (h > 6 || !FindTripletOf(bar, onset, i, placed, timing, h, found, true)) continue;
    const bool allNotes = std::all_of(std::begin(found.parts), std::end(found.parts),
                                      [&](std::size_t k) { return bar[k]->Kind == kMidiNote; });
    if (allNotes) return MarkTripletOf(bar, onset, i, placed, timing, h, true);
  }
  return i;
}

}  // namespace lor
