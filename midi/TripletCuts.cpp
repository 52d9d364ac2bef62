#include "midi/TripletCuts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "midi/BarTriplets.h"
#include "midi/NodeParts.h"

namespace lor {

namespace {

// Cuts the note bar[k] at `line` ticks into the bar (where it starts as
// the cleaning left it, `onset`) into two tied parts, the part after the
// line a node of its own after it that `onset` and `played` (where the
// nodes start as played) take too, and keeps the cut where `found()` then
// finds a triplet; else the note is put back whole. Returns whether the
// cut is kept.
template <typename Found>
bool CutNoteKeptFor(MidiEventRing& track, std::vector<MidiEventNode*>& bar, std::vector<std::int64_t>& onset,
                    std::vector<std::int64_t>& played, std::size_t k, std::int64_t line, const Found& found) {
  MidiEventNode& a = *bar[k];
  const std::uint8_t tieBefore = a.TiePart;
  const std::int32_t filled = a.Filled;
  MidiEventNode& part = CutOffTail(track, a, static_cast<std::int32_t>(onset[k + 1] - line));
  const auto at = static_cast<std::ptrdiff_t>(k) + 1;
  bar.insert(bar.begin() + at, &part);
  onset.insert(onset.begin() + at, line);
  played.insert(played.begin() + at, line);
  if (found()) return true;
  bar.erase(bar.begin() + at);
  onset.erase(onset.begin() + at);
  played.erase(played.begin() + at);
  a.Ticks += part.Ticks;
  track.Remove(part);
  a.TiePart = tieBefore;
  a.Filled = filled;
  return false;
}

// CutNoteKeptFor a triplet of `sixths` sixths of a beat from bar[from],
// `placed` ticks into the bar, or with `heldOut` one whose last note is
// held out of it (CutNoteHeldOutOfTriplet).
bool CutNoteForTriplet(MidiEventRing& track, std::vector<MidiEventNode*>& bar, std::vector<std::int64_t>& onset,
                       std::vector<std::int64_t>& played, std::size_t k, std::int64_t line, std::size_t from,
                       std::int64_t placed, const ImportTiming& timing, int sixths, bool heldOut = false) {
  return CutNoteKeptFor(track, bar, onset, played, k, line, [&] {
    TripletParts found;
    return FindTripletOf(bar, played, from, placed, timing, sixths, found) ||
           (heldOut && CutNoteHeldOutOfTriplet(track, bar, onset, played, from, placed, timing));
  });
}

// Whether a note of any track is struck within `tolerance` of `at` ticks
// from the first bar's start (ImportTiming::StruckTicks), and nearer to it
// than to any sixty-fourth: a run of sixty-fourths strikes near a third
// of a beat too.
bool StruckNear(const ImportTiming& timing, std::int64_t at, double tolerance) {
  const std::vector<std::int64_t>& struck = timing.StruckTicks;
  const double sixtyFourth = timing.TicksPerQuarter / 16.0;
  const auto reach = static_cast<std::int64_t>(tolerance);
  for (auto k = std::lower_bound(struck.begin(), struck.end(), at - reach); k != struck.end() && *k <= at + reach;
       ++k) {
    const double tick = static_cast<double>(*k);
    const double offGrid = std::fabs(tick - std::round(tick / sixtyFourth) * sixtyFourth);
    if (std::fabs(tick - static_cast<double>(at)) < offGrid) return true;
  }
  return false;
}

}  // namespace

void CutNoteHeldIntoTriplet(MidiEventRing& track, std::vector<MidiEventNode*>& bar, std::vector<std::int64_t>& onset,
                            std::vector<std::int64_t>& played, std::size_t i, std::int64_t placed,
                            std::int64_t barStart, const ImportTiming& timing) {
  MidiEventNode& a = *bar[i];
  if ((a.Kind != kMidiNote && a.Kind != kMidiEnd) || a.Ticks == 0 || i + 1 >= bar.size()) return;
  if (a.TiePart != kTieNone && a.TiePart != kTieLast) return;
  const std::int64_t beat = timing.BeatTicks;
  const std::int64_t end = onset[i + 1];
  for (int parts = 1; parts <= 2; ++parts)
    for (const int sixths : TripletSpans(timing)) {
      const std::int64_t span = sixths * beat / 6, grid = std::min(span, beat);
      const double tolerance = static_cast<double>(grid) / 16.0;
      const double due = static_cast<double>(end) - static_cast<double>(parts * span) / 3;
      const std::int64_t line = std::llround(due / static_cast<double>(grid)) * grid;
      if (std::fabs(static_cast<double>(line) - due) > tolerance || line <= placed ||
          static_cast<double>(line - onset[i]) <= tolerance || line + span > timing.BarTicks)
        continue;
      if (parts == 1 && CutNoteForTriplet(track, bar, onset, played, i, line, i + 1, line, timing, sixths, true))
        return;
      if (parts == 2 && CutNoteKeptFor(track, bar, onset, played, i, line, [&] {
            return CutAcrossTripletParts(track, bar, onset, played, i + 1, line, barStart, timing);
          }))
        return;
    }
}

bool CutNoteHeldOutOfTriplet(MidiEventRing& track, std::vector<MidiEventNode*>& bar, std::vector<std::int64_t>& onset,
                             std::vector<std::int64_t>& played, std::size_t i, std::int64_t placed,
                             const ImportTiming& timing) {
  const std::int64_t beat = timing.BeatTicks;
  for (const int sixths : TripletSpans(timing)) {
    const std::int64_t span = sixths * beat / 6;
    const double tolerance = static_cast<double>(std::min(span, beat)) / 16.0;
    // A triplet's first part has a length: the tones of a chord, which
    // have none, are passed over at once.
    if (placed % std::min(span, beat) != 0 || static_cast<double>(bar[i]->Ticks) <= tolerance ||
        placed + span > timing.BarTicks)
      continue;
    const double due = static_cast<double>(placed) + 2.0 * static_cast<double>(span) / 3;
    for (std::size_t k = i; k < bar.size() && static_cast<double>(played[k]) <= due + tolerance; ++k) {
      const MidiEventNode& a = *bar[k];
      if (a.Kind != kMidiNote || a.Ticks == 0 || std::fabs(static_cast<double>(played[k]) - due) > tolerance ||
          (a.TiePart != kTieNone && a.TiePart != kTieLast) ||
          static_cast<double>(onset[k + 1] - (placed + span)) <= tolerance)
        continue;
      if (CutNoteForTriplet(track, bar, onset, played, k, placed + span, i, placed, timing, sixths)) return true;
    }
  }
  return false;
}

bool CutAcrossTripletParts(MidiEventRing& track, std::vector<MidiEventNode*>& bar, std::vector<std::int64_t>& onset,
                           std::vector<std::int64_t>& played, std::size_t i, std::int64_t placed,
                           std::int64_t barStart, const ImportTiming& timing) {
  const std::int64_t beat = timing.BeatTicks;
  for (const int sixths : TripletSpans(timing)) {
    const std::int64_t span = sixths * beat / 6;
    const double tolerance = static_cast<double>(std::min(span, beat)) / 16.0;
    // A triplet's first part has a length: the tones of a chord, which
    // have none, are passed over at once.
    if (placed % std::min(span, beat) != 0 || placed + span > timing.BarTicks ||
        static_cast<double>(bar[i]->Ticks) <= tolerance ||
        std::fabs(static_cast<double>(played[i] - placed)) > tolerance)
      continue;
    const auto due = [&](int p) { return placed + p * span / 3; };
    const auto near = [&](std::int64_t at, std::int64_t to) {
      return std::fabs(static_cast<double>(at - to)) <= tolerance;
    };
    bool thirds = true, onAThird = false, onTheFirstThird = false, noteOnAThird = false;
    for (std::size_t k = i + 1;
         k < bar.size() && static_cast<double>(played[k]) < static_cast<double>(placed + span) - tolerance; ++k) {
      const MidiEventNode& a = *bar[k];
      // Chord tones go with the note after them; a rest after a rest is
      // one silence cut at a beat line.
      if (a.Ticks == 0 || (a.Kind == kMidiEnd && bar[k - 1]->Kind == kMidiEnd)) continue;
      const bool third = near(played[k], due(1)) || near(played[k], due(2));
      thirds = thirds && third;
      onAThird = onAThird || third;
      onTheFirstThird = onTheFirstThird || near(played[k], due(1));
      noteOnAThird = noteOnAThird || (third && a.Kind == kMidiNote);
    }
    // A note held over the first two parts, a rest on the third: in three
    // where another line strikes both thirds.
    const bool heldBeside = onAThird && !onTheFirstThird && StruckNear(timing, barStart + due(1), tolerance) &&
                            StruckNear(timing, barStart + due(2), tolerance);
    if (!thirds || !(noteOnAThird || heldBeside)) continue;
    // The nodes cut, the later part of each right after it, with the tie
    // and the silence taken that each had whole.
    struct Cut {
      std::size_t at;
      std::uint8_t tie;
      std::int32_t filled;
    };
    std::vector<Cut> cut;
    // The parts' starts, and the triplet's end, where a rest that goes on
    // past it is cut too (a note held out of it is CutNoteHeldOutOfTriplet's).
    for (int p = 1; p <= 3; ++p) {
      std::size_t over = bar.size();
      bool starts = false;
      for (std::size_t k = i; k < bar.size() && onset[k] < due(p); ++k) {
        starts = starts || (k > i && near(played[k], due(p)));
        if (onset[k + 1] > due(p) + tolerance && static_cast<double>(due(p) - onset[k]) > tolerance) over = k;
      }
      if (starts || over == bar.size() || (p == 3 && bar[over]->Kind != kMidiEnd)) continue;
      MidiEventNode& a = *bar[over];
      cut.push_back({over, a.TiePart, a.Filled});
      MidiEventNode& part = CutOffTail(track, a, static_cast<std::int32_t>(onset[over + 1] - due(p)));
      const auto at = static_cast<std::ptrdiff_t>(over) + 1;
      bar.insert(bar.begin() + at, &part);
      onset.insert(onset.begin() + at, due(p));
      played.insert(played.begin() + at, due(p));
    }
    TripletParts found;
    if (!cut.empty() && (FindTripletOf(bar, played, i, placed, timing, sixths, found) ||
                         CutNoteHeldOutOfTriplet(track, bar, onset, played, i, placed, timing)))
      return true;
    // Put back whole, the later cut first.
    for (auto k = cut.rbegin(); k != cut.rend(); ++k) {
      MidiEventNode& a = *bar[k->at];
      MidiEventNode& part = *bar[k->at + 1];
      a.Ticks += part.Ticks;
      a.TiePart = k->tie;
      a.Filled = k->filled;
      const auto at = static_cast<std::ptrdiff_t>(k->at) + 1;
      bar.erase(bar.begin() + at);
      onset.erase(onset.begin() + at);
      played.erase(played.begin() + at);
      track.Remove(part);
    }
  }
  return false;
}

}  // namespace lor
