// MIDI import, `SplitLongRests` (midi/BarQuantising.h): the silences of a
// track written as rests beat by beat, and the sliver after its last bar.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "midi/BarQuantising.h"
#include "midi/ImportLengths.h"
#include "midi/NodeParts.h"
#include "platform/Rounding.h"

namespace lor {

namespace {

// A rest that is no part of a triplet.
bool IsPlainRest(const MidiEventNode& node) {
  return !node.IsHead() && node.Kind == kMidiEnd && node.Triplet == kGroupNone;
}

// The plain values (no dots) a part of a beat is written with, longest
// first, down to the finest value of the import's notation.
std::vector<std::int64_t> PlainValues(const ImportTiming& timing) {
  std::vector<std::int64_t> values;
  for (double q = 4; q >= 0.25 / std::max(1, timing.FinestPerSixteenth) - 1e-9; q /= 2)
    values.push_back(RoundHalfEven(q * timing.TicksPerQuarter));
  return values;
}

// The rests a silence of `length` ticks from `from` ticks into its bar is
// written with, in order, into `parts` (see SplitLongRests); `plain` are
// the plain values.
void RestParts(std::int64_t from, std::int64_t length, const ImportTiming& timing, const std::vector<std::int64_t>& plain,
               std::vector<std::int32_t>& parts) {
  const std::int64_t beat = std::max(1, timing.GroupTicks);
  // The eighths of a compound beat (the metre's note values).
  const std::int64_t third = timing.Compound ? std::max<std::int64_t>(1, beat / 3) : beat;
  const std::int64_t end = from + length;
  parts.clear();
  thread_local std::vector<bool> wholeBeat;
  wholeBeat.clear();
  for (std::int64_t p = from; p < end;) {
    const std::int64_t beatStart = p / beat * beat;
    const std::int64_t to = std::min(end, beatStart + beat);
    if (p == beatStart && to == beatStart + beat) {
      parts.push_back(static_cast<std::int32_t>(beat));
      wholeBeat.push_back(true);
      p = to;
      continue;
    }
    // Part of a beat: each rest from a multiple of its value. In a compound
    // beat a rest from one of its eighths to the beat's end is one rest
    // when one value shows it; one that starts between two eighths ends
    // on the next, so that the beat's eighths show.
    while (p < to) {
      const bool onAnEighth = (p - beatStart) % third == 0;
      const std::int64_t until = onAnEighth ? to : std::min(to, beatStart + ((p - beatStart) / third + 1) * third);
      std::int64_t value = 0;
      if (timing.Compound && onAnEighth && until == beatStart + beat && IsOneNoteValue(timing, until - p))
        value = until - p;
      if (value == 0 && p == beatStart && !(timing.Compound && timing.RestsShowEighths) &&
          IsOneNoteValue(timing, until - p))
        value = until - p;
      for (const std::int64_t v : plain)
        if (value == 0 && v <= until - p && (p - beatStart) % v == 0) value = v;
      if (value == 0) value = until - p;
      parts.push_back(static_cast<std::int32_t>(value));
      wholeBeat.push_back(false);
      p += value;
    }
  }
  // Two beats of silence from the bar's first or third beat are one rest,
  // as an engraver writes a half of a bar of 4/4 or of 12/8; on the middle
  // beats of 4/4 they stay two, so that the bar's middle shows. Other
  // simple metres, 3/4 among them, keep a rest a beat.
  const bool fourBeats = timing.BarTicks == 4 * beat;
  if ((timing.Compound || fourBeats) && IsOneNoteValue(timing, 2 * beat)) {
    std::int64_t p = from;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
      if (wholeBeat[i] && wholeBeat[i + 1] && p % (2 * beat) == 0 && p + 2 * beat <= timing.BarTicks) {
        parts[i] = static_cast<std::int32_t>(2 * beat);
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        wholeBeat.erase(wholeBeat.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        wholeBeat[i] = false;
      }
      p += parts[i];
    }
  }
  // A whole rest on a staff fills its bar, whatever the metre: a rest of a
  // whole note's length in a bar of another length (two beats of 4/2, a
  // beat of 2/1) is written as two half rests.
  const std::int64_t whole = 4 * static_cast<std::int64_t>(timing.TicksPerQuarter);
  if (!timing.NumberedRows && timing.BarTicks != whole)
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (parts[i] == whole) {
        parts[i] = static_cast<std::int32_t>(whole / 2);
        parts.insert(parts.begin() + static_cast<std::ptrdiff_t>(i) + 1, static_cast<std::int32_t>(whole / 2));
      }
}

}  // namespace

void SplitLongRests(MidiEventRing& track, const ImportTiming& timing, std::int64_t musicStart) {
  const std::int64_t bar = timing.BarTicks;
  const std::vector<std::int64_t> plain = PlainValues(timing);
  std::vector<std::int32_t> parts, after;
  std::int64_t at = 0;  // ticks from the track's start to the node at hand
  for (MidiEventNode* c = track.Head().Next; !c->IsHead(); c = c->Next) {
    const std::int64_t start = at;
    at += c->Ticks;
    if (!IsPlainRest(*c) || c->Ticks == 0) continue;
    // The whole silence up to the next note or the bar line, as one rest.
    while (IsPlainRest(*c->Next) && (at % bar != 0 || c->Next->Ticks == 0)) {
      MidiEventNode& next = *c->Next;
      c->Ticks += next.Ticks;
      at += next.Ticks;
      track.Remove(next);
    }
    // The beats before a pickup and the pickup's own rests part where the
    // music begins.
    const bool parted = start < musicStart && musicStart < at;
    RestParts(start % bar, parted ? musicStart - start : c->Ticks, timing, plain, parts);
    if (parted) {
      RestParts(musicStart % bar, at - musicStart, timing, plain, after);
      parts.insert(parts.end(), after.begin(), after.end());
    }
    c->Ticks = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) c = &InsertPartAfter(track, *c, *c, parts[i]);
  }
}

void DropSliversAfterTheLastBar(MidiEventRing& track, const ImportTiming& timing) {
  const double sliver = timing.TicksPerQuarter / 8.0;
  for (MidiEventNode* last = track.Head().Prev; !last->IsHead() && last->Kind != kMidiNote && last->Ticks < sliver;
       last = track.Head().Prev)
    track.Remove(*last);
}

}  // namespace lor
