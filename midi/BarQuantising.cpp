#include "midi/BarQuantising.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "midi/BarTriplets.h"
#include "midi/BarTuplets.h"
#include "midi/BeatGrids.h"
#include "midi/ImportLengths.h"
#include "midi/NodeParts.h"
#include "midi/TripletCuts.h"

namespace lor {

namespace {

// `CopyEventToNext`: the node after takes this one's kind, key, velocity
// and event code.
void CopyEventToNext(const MidiEventNode& node) {
  MidiEventNode& next = *node.Next;
  next.Kind = node.Kind;
  next.Key = node.Key;
  next.Velocity = node.Velocity;
  next.Command = node.Command;
}

// Cuts a node that starts before the bar line and ends `over` ticks after
// it: the part after the line becomes a node of its own, tied to the part
// before when both are notes; a part that ended a tie goes on to the new
// one, so a note held over several bars is one chain of ties. A sliver
// shorter than a thirty-second on either side is no part of the note: one
// after the line is a rest, and for one before the line the note starts on
// the line instead, untied.
void SplitAtBarLine(MidiEventRing& track, MidiEventNode& a, std::int32_t over, const ImportTiming& timing) {
  const double sliver = timing.TicksPerQuarter / 8.0;
  const std::uint8_t tieBefore = a.TiePart;
  const bool note = a.Kind == kMidiNote;
  // The part before the line keeps the tie that reaches it, the part after
  // the tie that goes on from the note.
  const bool tiedFrom = tieBefore == kTieLast || tieBefore == kTieMiddle;
  const bool tiedOn = tieBefore == kTieFirst || tieBefore == kTieMiddle;
  // A note that stopped sounding before the line (the silence after it
  // given to it reaches back past the line) is no note after it.
  if (note && !tiedOn && a.Filled >= over) {
    a.Ticks -= over;
    a.Filled -= over;
    MidiEventNode& rest = InsertPartAfter(track, a, a, over);
    rest.Kind = kMidiEnd;
    rest.TiePart = kTieNone;
    rest.Flag = 1;
    return;
  }
  a.Ticks -= over;
  if (note) a.TiePart = tiedFrom ? kTieMiddle : kTieFirst;
  MidiEventNode& n = track.InsertAfter(a);
  n.Ticks = over;
  n.Flag = 1;
  CopyEventToNext(a);
  if (note) {
    n.TiePart = tiedOn ? kTieMiddle : kTieLast;
    // What the note took from the silence after it lies at its end.
    n.Filled = a.Filled;
    a.Filled = 0;
  }
  if (over < sliver) {
    n.TiePart = kTieNone;
    n.Kind = kMidiEnd;
    a.TiePart = tieBefore;
  } else if (note && tieBefore == kTieNone && a.Ticks < sliver) {
    a.Kind = kMidiEnd;
    a.TiePart = kTieNone;
    n.TiePart = kTieNone;
  }
}

// Writes a node of `length` ticks, `at` ticks into its bar, as note values
// one after the other: the node takes the first, new nodes after it the
// others, tied when it is a note. Returns the last of them.
MidiEventNode* SplitIntoValues(MidiEventRing& track, MidiEventNode& a, std::int64_t at, std::int64_t length,
                               const ImportTiming& timing) {
  const bool note = a.Kind == kMidiNote;
  const std::uint8_t tieBefore = a.TiePart;
  const std::int32_t first = FirstPartOfLength(timing, at, length);
  a.Ticks = first;
  if (note) a.TiePart = tieBefore == kTieNone || tieBefore == kTieFirst ? kTieFirst : kTieMiddle;
  std::int64_t left = length - first;
  at += first;
  MidiEventNode* x = &a;
  while (left > 0) {
    const std::int32_t piece = FirstPartOfLength(timing, at, left);
    MidiEventNode& n = InsertPartAfter(track, *x, a, piece);
    left -= piece;
    at += piece;
    if (note) n.TiePart = left > 0 || tieBefore == kTieFirst || tieBefore == kTieMiddle ? kTieMiddle : kTieLast;
    x = &n;
  }
  return x;
}

// A bar of one node as long as the bar: quantised like any other bar, so a
// bar that no single note value fills is written in parts.
MidiEventNode* QuantizeWholeBar(MidiEventRing& track, MidiEventNode& c, const ImportTiming& timing,
                                std::int64_t barStart) {
  return QuantizeTrackTimes(track, {&c}, timing, c.Next->IsHead(), barStart);
}

}  // namespace

void SplitNotesAtBarlines(MidiEventRing& track, const ImportTiming& timing) {
  const std::int32_t bar = timing.BarTicks;
  MidiEventNode* c = track.Head().Next;
  std::vector<MidiEventNode*> nodes;
  for (std::int64_t barStart = 0; !c->IsHead(); barStart += bar) {
    if (c->Ticks >= bar) {
      if (c->Ticks > bar) SplitAtBarLine(track, *c, c->Ticks - bar, timing);
      MidiEventNode* leftover = QuantizeWholeBar(track, *c, timing, barStart);
      c = (leftover != nullptr ? leftover : c)->Next;
      continue;
    }
    nodes.assign(1, c);
    std::int64_t f = c->Ticks;
    for (MidiEventNode* a = c->Next;; a = a->Next) {
      if (a->IsHead()) {
        QuantizeTrackTimes(track, nodes, timing, true, barStart);
        return;
      }
      nodes.push_back(a);
      f += a->Ticks;
      if (f < bar) continue;
      if (f > bar) SplitAtBarLine(track, *a, static_cast<std::int32_t>(f - bar), timing);
      MidiEventNode* leftover = QuantizeTrackTimes(track, nodes, timing, false, barStart);
      c = (leftover != nullptr ? leftover : a)->Next;
      break;
    }
  }
}

MidiEventNode* QuantizeTrackTimes(MidiEventRing& track, const std::vector<MidiEventNode*>& nodes,
                                  const ImportTiming& timing, bool atTrackEnd, std::int64_t barStart) {
  if (nodes.empty()) return nullptr;
  // An import quantises every bar: the bar's lists are kept between bars.
  thread_local std::vector<MidiEventNode*> bar;
  thread_local std::vector<std::int64_t> onset, played, length;
  CutRestsAtBeatsInThree(track, nodes, timing, bar, played);
  // Where each node starts in the bar before snapping; the last entry is
  // where the last one ends.
  onset.assign(bar.size() + 1, 0);
  for (std::size_t i = 0; i < bar.size(); ++i) onset[i + 1] = onset[i] + bar[i]->Ticks;
  const BeatGrids grids(bar, onset, timing);
  const std::int64_t barEnd = atTrackEnd ? grids.Snap(onset.back()) : timing.BarTicks;
  length.assign(bar.size(), 0);
  std::int64_t placed = 0;
  for (std::size_t i = 0; i < bar.size(); ++i) {
    int sixths = 6;
    // Parts that start as they are due first (MarkTripletAsDue); then a
    // triplet whose nodes are cut at its parts (a rest cut at a part where
    // the music holds two parts is no note played short); then one after a
    // note played short by any part of it.
    std::size_t last = MarkTripletAsDue(bar, played, i, placed, timing, sixths);
    // Five to seven notes evenly over a span, where no triplet is.
    if (last == i) last = MarkTupletOfMany(bar, played, i, placed, timing, sixths);
    if (last == i && (CutNoteHeldOutOfTriplet(track, bar, onset, played, i, placed, timing) ||
                      CutAcrossTripletParts(track, bar, onset, played, i, placed, barStart, timing)))
      length.resize(bar.size());
    if (last == i) last = MarkFirstTriplet(bar, played, i, placed, timing, sixths, true);
    if (last != i) {
      // Beats in three: their parts keep their exact share of the beats.
      for (std::size_t k = i; k <= last; ++k) length[k] = bar[k]->Ticks;
      placed += sixths * timing.BeatTicks / 6;
      i = last;
      continue;
    }
    CutNoteHeldIntoTriplet(track, bar, onset, played, i, placed, barStart, timing);
    length.resize(bar.size());
    MidiEventNode& a = *bar[i];
    // Every node ends where the file ends it, on the grid of its beat; a
    // note keeps at least a step of that grid while the bar has room (the
    // next note's start lies a step further at least), and chord tones
    // keep no length of their own.
    std::int64_t end = i + 1 == bar.size() ? barEnd : grids.Snap(onset[i + 1]);
    if (a.Kind == kMidiNote && a.Ticks > 0) end = std::max(end, placed + grids.StepAt(placed));
    end = std::clamp(end, placed, std::max(placed, barEnd));
    if (a.Ticks == 0) end = placed;
    length[i] = end - placed;
    placed = end;
  }
  // Lengths no single value shows are written as tied notes or as rests
  // one after the other.
  MidiEventNode* barLast = bar.back();
  std::int64_t at = 0;
  for (std::size_t i = 0; i < bar.size(); ++i) {
    MidiEventNode* a = bar[i];
    if (a->Triplet != kGroupNone || length[i] == 0 || IsOneNoteValue(timing, length[i])) {
      a->Ticks = static_cast<std::int32_t>(length[i]);
      at += length[i];
      continue;
    }
    MidiEventNode* tail = SplitIntoValues(track, *a, at, length[i], timing);
    if (a == barLast) barLast = tail;
    at += length[i];
  }
  return barLast;
}

}  // namespace lor
