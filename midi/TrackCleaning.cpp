#include "midi/TrackCleaning.h"

#include <algorithm>
#include <cmath>

#include "midi/ImportLengths.h"

namespace lor {

namespace {

double Quarter(const ImportTiming& t) { return t.TicksPerQuarter; }

// Gives the node's ticks to the node before it and removes it; returns
// that node, where the walk goes on.
MidiEventNode* MergeIntoPrevious(MidiEventRing& track, MidiEventNode& node) {
  MidiEventNode* previous = node.Prev;
  previous->Ticks += node.Ticks;
  track.Remove(node);
  return previous;
}

// The note a note-off after zero-length note ends reaches back to over
// them: the nearest earlier note that has a length, unless an end with a
// length comes first; null when there is none.
MidiEventNode* NoteReachedBack(MidiEventNode& end) {
  for (MidiEventNode* q = end.Prev->Prev; !q->IsHead(); q = q->Prev) {
    if (q->Kind == kMidiEnd && q->Ticks != 0) return nullptr;
    if (q->Kind == kMidiNote && q->Ticks != 0) return q;
  }
  return nullptr;
}

// How much of `fill` a note of `ticks` ticks that starts `start` ticks into
// its track takes. A note that starts off the grid of sixty-fourths, by
// more than a quarter of one (a part of a beat in three), was not played
// short of a value that ends on the grid: it sounds on at most to the next
// sixteenth.
std::int32_t FillOfNoteAt(const ImportTiming& t, std::int64_t start, std::int64_t ticks, std::int32_t fill) {
  const double sixtyFourth = t.TicksPerQuarter / 16.0, sixteenth = 4 * sixtyFourth;
  if (sixtyFourth <= 0) return fill;
  const double off = std::fmod(static_cast<double>(start), sixtyFourth);
  if (std::min(off, sixtyFourth - off) <= sixtyFourth / 4) return fill;
  const double end = static_cast<double>(start + ticks);
  const auto toGrid = static_cast<std::int64_t>(std::ceil(end / sixteenth) * sixteenth - end);
  return static_cast<std::int32_t>(std::min<std::int64_t>(fill, toGrid));
}

}  // namespace

void FoldLeadingEvents(MidiEventRing& track) {
  MidiEventNode& head = track.Head();
  std::int64_t lead = head.Ticks;
  MidiEventNode* node = head.Next;
  while (!node->IsHead() && node->Kind != kMidiNote) {
    lead += node->Ticks;
    MidiEventNode* next = node->Next;
    track.Remove(*node);
    node = next;
  }
  head.Ticks = 0;
  if (lead == 0) return;
  MidiEventNode& rest = track.InsertAfter(head);
  rest.Kind = kMidiEnd;
  rest.Flag = 1;
  rest.Ticks = static_cast<std::int32_t>(lead);
}

void FoldOtherEvents(MidiEventRing& track) {
  for (MidiEventNode* c = track.Head().Next; !c->IsHead(); c = c->Next)
    if (c->Kind == kMidiOther) c = MergeIntoPrevious(track, *c);
}

void MergeToStandardLengths(MidiEventRing& track, const ImportTiming& timing) {
  // The note-offs of a chord follow one another, each reaching back over
  // the ones before it to the same note: the walk of the last one is kept,
  // so that a chord of n notes costs n steps, not n squared.
  const MidiEventNode* walkedEnd = nullptr;
  MidiEventNode* reached = nullptr;
  std::int64_t at = track.Head().Ticks;  // where c starts
  for (MidiEventNode* c = track.Head().Next; !c->IsHead(); at += c->Ticks, c = c->Next) {
    MidiEventNode* p = c->Prev;
    if (c->Kind == kMidiEnd && c->Key == p->Key && p->Kind == kMidiNote) {
      const std::int32_t fill =
          FillOfNoteAt(timing, at - p->Ticks, p->Ticks, PlayedShortBy(timing, p->Ticks, c->Ticks));
      if (fill == 0) continue;
      p->Ticks += fill;
      p->Filled += fill;
      p->Flag = 2;
      // The silence beyond the note's written length is a rest.
      if (fill < c->Ticks) {
        c->Ticks -= fill;
        at += fill;
        continue;
      }
      MidiEventNode* after = c->Next;
      at += c->Ticks;
      track.Remove(*c);
      // The node after the merged one is not tested itself; it takes part
      // as the earlier node of the next test.
      c = after;
      if (c->IsHead()) break;
    } else if (c->Kind == kMidiEnd && c->Key == p->Key && p->Kind == kMidiEnd && p->Ticks != 0) {
      const std::int64_t s = static_cast<std::int64_t>(p->Ticks) + c->Ticks;
      if (MatchStandardLength(timing, s) == 0) continue;
      p->Ticks = static_cast<std::int32_t>(s);
      p->Flag = 2;
      MidiEventNode* after = c->Next;
      at += c->Ticks;
      track.Remove(*c);
      c = after;
      if (c->IsHead()) break;
    } else if (p->Kind == kMidiEnd && p->Ticks == 0 && c->Kind == kMidiEnd) {
      // A note-off after zero-length note ends reaches back over them to its note.
      MidiEventNode* q = p == walkedEnd ? reached : NoteReachedBack(*c);
      walkedEnd = c;
      reached = q;
      if (q == nullptr) continue;
      const std::int32_t fill =
          FillOfNoteAt(timing, at - q->Ticks, q->Ticks, PlayedShortBy(timing, q->Ticks, c->Ticks));
      if (fill != 0 && fill == c->Ticks) {
        q->Ticks += fill;
        q->Filled += fill;
        q->Flag = 2;
        track.Remove(*p);
        track.Remove(*c);
        // The walk goes on from the note, whose start lies its ticks back.
        at -= q->Ticks - fill;
        c = q;
        walkedEnd = nullptr;
      }
    }
  }
}

void CollapseChordRuns(MidiEventRing& track, const ImportTiming& timing) {
  const double eighthOfQuarter = Quarter(timing) / 8;
  const double quarterOfQuarter = Quarter(timing) / 4;
  for (MidiEventNode* c = track.Head().Next; !c->IsHead(); c = c->Next) {
    if (c->Kind != kMidiNote || c->Ticks <= 0 || c->Ticks > eighthOfQuarter || c->Next->Kind != kMidiNote) continue;
    MidiEventNode* s = c->Next;
    while (!s->IsHead() && s->Kind == kMidiNote) {
      // A note that lasts no more than a thirty-second and still sounds
      // when the next starts is a tone of that note's chord, also when the
      // next is long: no note value is too short to show it. A note played
      // short, which took the silence after it, stopped before the next
      // started: it is a note of its own, as a run of thirty-seconds is.
      if (c->Filled == 0 && (s->Ticks + c->Ticks < quarterOfQuarter || (c->Ticks > 0 && c->Ticks <= eighthOfQuarter))) {
        s->Ticks += c->Ticks;
        c->Ticks = 0;
      }
      if (c->Ticks > quarterOfQuarter) break;
      c = s;
      s = c->Next;
    }
  }
}

void AbsorbOverlappingOffs(MidiEventRing& track, const ImportTiming& timing) {
  const double quarter = Quarter(timing);
  for (MidiEventNode* c = track.Head().Next; !c->IsHead(); c = c->Next) {
    if (c->Kind == kMidiNote) continue;
    MidiEventNode* p = c->Prev;
    if (c->Ticks <= 2 * quarter && p->Ticks <= quarter && c->Key != p->Key && p->Kind == kMidiNote)
      c = MergeIntoPrevious(track, *c);
    p = c->Prev;
    if (!c->IsHead() && c->Key == p->Key && p->Ticks == 0 && p->Kind == kMidiNote) c = MergeIntoPrevious(track, *c);
  }
}

void DropZeroLengthOffs(MidiEventRing& track) {
  for (MidiEventNode* c = track.Head().Next; !c->IsHead();) {
    MidiEventNode* next = c->Next;
    if (c->Kind == kMidiEnd && c->Ticks == 0) track.Remove(*c);
    c = next;
  }
}

void AbsorbShortGaps(MidiEventRing& track, const ImportTiming& timing) {
  const double quarter = Quarter(timing);
  for (MidiEventNode* c = track.Head().Next; !c->IsHead(); c = c->Next) {
    if (c->Kind == kMidiNote) continue;
    const MidiEventNode* p = c->Prev;
    // A note as long as one value (the last thirty-second of a run before
    // a rest) was not played short: it keeps its length.
    // The note keeps where it stopped sounding (`Filled`), which a triplet
    // that goes on with a rest there needs.
    if (p->Kind == kMidiNote && p->Ticks < quarter / 4 && c->Ticks < quarter &&
        MatchStandardLength(timing, p->Ticks) == 0) {
      c->Prev->Filled += c->Ticks;
      c = MergeIntoPrevious(track, *c);
    }
  }
}

bool TrackHasNotes(const MidiEventRing& track) {
  for (const MidiEventNode* c = track.Head().Next; !c->IsHead(); c = c->Next)
    if (c->Kind == kMidiNote) return true;
  return false;
}

}  // namespace lor
