/*
 * Splits an event node by shortening it and inserting a copy behind it, then divides ties and
 * trailing silence between the two.
 */
#include "midi/NodeParts.h"

#include <cstdint>

namespace lor {

MidiEventNode& InsertPartAfter(MidiEventRing& track, MidiEventNode& after, const MidiEventNode& source,
                               std::int32_t ticks) {
  MidiEventNode& n = track.InsertAfter(after);
  n.Flag = source.Flag;
  n.Kind = source.Kind;
  n.Key = source.Key;
  n.Velocity = source.Velocity;
  n.Command = source.Command;
  n.Ticks = ticks;
  return n;
}

MidiEventNode& CutOffTail(MidiEventRing& track, MidiEventNode& a, std::int32_t tail) {
  const std::uint8_t tieBefore = a.TiePart;
  a.Ticks -= tail;
  MidiEventNode& part = InsertPartAfter(track, a, a, tail);
  if (a.Kind != kMidiNote) return part;
  // With `Filled` 30 and a tail of 20, the tail is all silence and `a` keeps 10.
  if (a.Filled >= tail) {
    part.Kind = kMidiEnd;
    part.TiePart = kTieNone;
    a.Filled -= tail;
    return part;
  }
  // Cutting a last part gives middle and last, so ties to the outer neighbours hold.
  a.TiePart = tieBefore == kTieNone || tieBefore == kTieFirst ? kTieFirst : kTieMiddle;
  part.TiePart = tieBefore == kTieFirst || tieBefore == kTieMiddle ? kTieMiddle : kTieLast;
  // The silence lies at the note's end, so it goes with the tail.
  part.Filled = a.Filled;
  a.Filled = 0;
  return part;
}

}  // namespace lor
