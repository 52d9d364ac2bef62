#include "midi/BarTuplets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace lor {

namespace {

// The spans searched, in sixths of a beat: a beat, half of one, two.
constexpr int kTupletSpans[] = {6, 3, 12};

// Whether a quarter of the span, the value each note of the tuplet is
// written with, is one note value (dotted at most once) of a sixteenth's
// finest part or longer, a half note at most.
bool SpanWrittenInQuarters(std::int64_t span, const ImportTiming& timing) {
  if (span <= 0 || span % 4 != 0) return false;
  const std::int64_t written = span / 4;
  const std::int64_t finest = timing.TicksPerQuarter / (4 * std::max(1, timing.FinestPerSixteenth));
  for (std::int64_t value = 2 * static_cast<std::int64_t>(timing.TicksPerQuarter); value >= finest && value > 0;
       value /= 2) {
    if (written == value || 2 * written == 3 * value) return true;
    if (value % 2 != 0) break;
  }
  return false;
}

// The parts found: the node that strikes each part, and the last node.
struct ManyParts {
  std::vector<std::size_t> parts;
  std::size_t last = 0;
};

// The tuplet of `notes` parts over `span` ticks from bar[i], when the
// bar's nodes make one.
bool FindTupletOf(const std::vector<MidiEventNode*>& bar, const std::vector<std::int64_t>& onset, std::size_t i,
                  std::int64_t placed, std::int64_t span, int notes, ManyParts& found) {
  // Closer than the nearest straight value's place: a run of sixteenths
  // and thirty-seconds stands further off every tuplet's places.
  const double tolerance = std::max(1.0, static_cast<double>(span) / (12.0 * notes));
  const auto due = [&](int p) { return static_cast<double>(placed) + static_cast<double>(p) * span / notes; };
  found.parts.clear();
  std::size_t k = i;
  for (int p = 0; p < notes; ++p) {
    // Chord tones of no length stand with the note after them.
    while (k < bar.size() && bar[k]->Ticks == 0) ++k;
    if (k >= bar.size()) return false;
    const MidiEventNode& node = *bar[k];
    if (node.Kind != kMidiNote || node.TiePart != kTieNone || node.Triplet != kGroupNone) return false;
    if (std::fabs(static_cast<double>(onset[k]) - due(p)) > tolerance) return false;
    found.parts.push_back(k);
    // The note sounds to the next part, or stops early and a silence
    // fills the rest of its part.
    ++k;
    if (k < bar.size() && bar[k]->Kind == kMidiEnd && bar[k]->Ticks > 0 &&
        static_cast<double>(onset[k + 1]) <= due(p + 1) + tolerance)
      ++k;
    if (std::fabs(static_cast<double>(onset[k]) - due(p + 1)) > tolerance) return false;
  }
  found.last = k - 1;
  return true;
}

}  // namespace

std::int64_t ShortestTupletSpan(const ImportTiming& timing) {
  std::int64_t shortest = 0;
  for (const int h : kTupletSpans) {
    const std::int64_t span = h * static_cast<std::int64_t>(timing.BeatTicks) / 6;
    if (span > 0 && SpanWrittenInQuarters(span, timing) && (shortest == 0 || span < shortest)) shortest = span;
  }
  return shortest;
}

std::size_t MarkTupletOfMany(const std::vector<MidiEventNode*>& bar, const std::vector<std::int64_t>& onset,
                             std::size_t i, std::int64_t placed, const ImportTiming& timing, int& sixths) {
  if (timing.BeatTicks <= 0 || timing.BarTicks % timing.BeatTicks != 0) return i;
  ManyParts found;
  for (const int h : kTupletSpans) {
    const std::int64_t span = h * static_cast<std::int64_t>(timing.BeatTicks) / 6;
    if (span * 6 != h * static_cast<std::int64_t>(timing.BeatTicks)) continue;
    if (placed % std::min<std::int64_t>(span, timing.BeatTicks) != 0 || placed + span > timing.BarTicks) continue;
    if (!SpanWrittenInQuarters(span, timing)) continue;
    for (int notes = kFewestTupletNotes; notes <= kMostTupletNotes; ++notes) {
      // Six notes to a beat of a compound metre are its plain values.
      if (notes == 6 && timing.Compound) continue;
      if (!FindTupletOf(bar, onset, i, placed, span, notes, found)) continue;
      for (std::size_t k = i; k <= found.last; ++k) bar[k]->Ticks = 0;
      for (int p = 0; p < notes; ++p) {
        MidiEventNode& node = *bar[found.parts[static_cast<std::size_t>(p)]];
        const std::int64_t from = p * span / notes, to = (p + 1) * span / notes;
        node.Ticks = static_cast<std::int32_t>(to - from);
        node.Triplet = p == 0 ? kGroupFirst : p + 1 == notes ? kGroupLast : kGroupInside;
        node.TripletSixths = static_cast<std::uint8_t>(h);
        node.TupletNotes = static_cast<std::uint8_t>(notes);
      }
      sixths = h;
      return found.last;
    }
  }
  return i;
}

}  // namespace lor
