#include "midi/StaffLineCuts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "midi/ImportLengths.h"
#include "midi/ImportPlacement.h"
#include "midi/NodeParts.h"

namespace lor {

namespace {

// The positions at which a line starts inside a bar: its stop before ends
// the line above and is no bar line.
std::vector<std::int64_t> BreaksInsideBars(const std::vector<ImportColumnStop>& stops,
                                           const std::vector<StaffLayoutEvent>& events) {
  std::vector<std::int64_t> bars;
  for (const StaffLayoutEvent& e : events)
    if (e.Bar) bars.push_back(e.Position);
  std::sort(bars.begin(), bars.end());
  std::vector<std::int64_t> breaks;
  for (std::size_t i = 1; i < stops.size(); ++i)
    if (stops[i].Line != stops[i - 1].Line && !std::binary_search(bars.begin(), bars.end(), stops[i - 1].Position))
      breaks.push_back(stops[i].Position);
  return breaks;
}

std::int64_t CellOfTick(std::int64_t tick) { return ImportCellPosition(ImportPositionOfTick(tick)); }

// The parts a value is cut into, where each part stands, in ticks.
class ValueCuts {
 public:
  ValueCuts(const ImportTiming& timing, const std::vector<ImportColumnStop>& stops) : timing_(timing), stops_(stops) {}

  // The tick of the bar starting at `barStart` whose cell position is
  // `position`, else -1.
  std::int64_t TickOf(std::int64_t barStart, std::int64_t position) const {
    const double ticksPerPosition = timing_.TicksPerQuarter / (4.0 * timing_.PositionsPerSixteenth);
    const double from = ImportPositionOfTick(barStart);
    const std::int64_t tick = barStart + std::llround((static_cast<double>(position) - from) * ticksPerPosition);
    return CellOfTick(tick) == position ? tick : -1;
  }

  // Appends the note values, one after the other, that write the time from
  // `from` to `to` of the bar starting at `barStart`, each starting at a
  // stop of the layout so that it has a column: as the import writes a
  // length where the stops allow, else the longest value that ends at a
  // stop. False when no value does.
  bool Plan(std::int64_t barStart, std::int64_t from, std::int64_t to, std::vector<std::int32_t>& lengths) const {
    while (from < to) {
      std::int64_t length = FirstPartOfLength(timing_, from - barStart, to - from);
      if (length <= 0 || (from + length < to && !IsStop(CellOfTick(from + length)))) length = LongestToAStop(barStart, from, to);
      if (length <= 0) return false;
      lengths.push_back(static_cast<std::int32_t>(length));
      from += length;
    }
    return true;
  }

 private:
  bool IsStop(std::int64_t position) const {
    const auto at = std::lower_bound(stops_.begin(), stops_.end(), position,
                                     [](const ImportColumnStop& s, std::int64_t p) { return s.Position < p; });
    return at != stops_.end() && at->Position == position;
  }

  std::int64_t LongestToAStop(std::int64_t barStart, std::int64_t from, std::int64_t to) const {
    if (IsOneNoteValue(timing_, to - from)) return to - from;
    std::int64_t best = 0;
    const std::int64_t first = CellOfTick(from), last = CellOfTick(to);
    auto at = std::upper_bound(stops_.begin(), stops_.end(), first,
                               [](std::int64_t p, const ImportColumnStop& s) { return p < s.Position; });
    for (; at != stops_.end() && at->Position < last; ++at) {
      const std::int64_t tick = TickOf(barStart, at->Position);
      if (tick > from && tick < to && IsOneNoteValue(timing_, tick - from)) best = tick - from;
    }
    return best;
  }

  const ImportTiming& timing_;
  const std::vector<ImportColumnStop>& stops_;
};

std::uint8_t TiePartOf(bool from, bool on) {
  return from && on ? kTieMiddle : from ? kTieLast : on ? kTieFirst : kTieNone;
}

// Writes the node as the parts `lengths`: a rest as rests, a note as notes
// tied one to the next, those after the note stopped sounding (the silence
// it took, `Filled`) rests. The bar line after it follows its last part.
MidiEventNode& WriteParts(MidiEventRing& track, MidiEventNode& node, const std::vector<std::int32_t>& lengths) {
  const bool note = node.Kind == kMidiNote;
  const std::uint8_t tieBefore = node.TiePart;
  const bool tiedFrom = tieBefore == kTieLast || tieBefore == kTieMiddle;
  const bool tiedOn = tieBefore == kTieFirst || tieBefore == kTieMiddle;
  const std::uint8_t barAfter = node.BarAfter;
  const std::int64_t sounding = node.Ticks - (tiedOn ? 0 : node.Filled);
  std::size_t notes = 0;
  for (std::int64_t at = 0; notes < lengths.size() && (!note || at < sounding);) at += lengths[notes++];
  node.BarAfter = 0;
  node.Filled = 0;
  MidiEventNode* part = &node;
  for (std::size_t k = 0; k < lengths.size(); ++k) {
    if (k > 0) part = &InsertPartAfter(track, *part, node, lengths[k]);
    part->Ticks = lengths[k];
    if (!note) continue;
    if (k < notes) {
      part->TiePart = TiePartOf(k > 0 || tiedFrom, k + 1 < notes || tiedOn);
    } else {
      part->Kind = kMidiEnd;
      part->TiePart = kTieNone;
    }
  }
  part->BarAfter = barAfter;
  return *part;
}

}  // namespace

bool CutValuesAtLineBreaks(std::vector<ImportTrack>& tracks, const std::vector<ImportColumnStop>& stops,
                           const std::vector<StaffLayoutEvent>& events) {
  const std::vector<std::int64_t> breaks = BreaksInsideBars(stops, events);
  const ImportTiming& timing = MidiImport.Timing;
  if (breaks.empty() || timing.BarTicks <= 0) return false;
  const ValueCuts cuts(timing, stops);
  std::vector<std::int32_t> lengths;
  bool cut = false;
  for (ImportTrack& t : tracks) {
    MidiEventRing& track = t.Events;
    std::int64_t tick = 0;
    for (MidiEventNode* node = track.Head().Next; !node->IsHead(); node = node->Next) {
      const std::int64_t start = tick, end = tick + node->Ticks;
      tick = end;
      // The parts of a triplet keep to one line.
      if (node->Ticks == 0 || node->Triplet != kGroupNone || node->BeforeMusic) continue;
      const std::int64_t to = CellOfTick(end);
      auto at = std::upper_bound(breaks.begin(), breaks.end(), CellOfTick(start));
      if (at == breaks.end() || *at >= to) continue;
      const std::int64_t barStart = start / timing.BarTicks * timing.BarTicks;
      lengths.clear();
      std::int64_t from = start;
      bool planned = true;
      for (; planned && at != breaks.end() && *at < to; ++at) {
        const std::int64_t split = cuts.TickOf(barStart, *at);
        if (split <= from || split >= end) continue;
        planned = cuts.Plan(barStart, from, split, lengths);
        from = split;
      }
      if (!planned || from == start || !cuts.Plan(barStart, from, end, lengths)) continue;
      node = &WriteParts(track, *node, lengths);
      cut = true;
    }
  }
  return cut;
}

}  // namespace lor
