#include "midi/BarQuantising.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "midi/ImportLengths.h"
#include "platform/Rounding.h"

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

// A node after `after` that goes on with `source`'s event for `ticks`.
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

// The spans, in sixths of a beat, that a triplet of the metre may fill, in
// the order they are tried: such beats one, two or half of one; in a
// compound metre one of its note values (sixteenth triplets in 6/8).
std::span<const int> TripletSpans(const ImportTiming& timing) {
  static constexpr int kSimple[] = {6, 12, 3};
  static constexpr int kSimpleWhole[] = {6, 12};
  static constexpr int kCompound[] = {2};
  if (BeatsSplitInThree(timing)) return TripletWritten(timing, 3) ? std::span<const int>(kSimple) : kSimpleWhole;
  if (timing.Compound && timing.BarTicks % timing.BeatTicks == 0) return kCompound;
  return {};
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

}  // namespace

std::int64_t ShortestTripletSpan(const ImportTiming& timing) {
  std::int64_t shortest = 0;
  for (const int sixths : TripletSpans(timing)) {
    const std::int64_t span = sixths * static_cast<std::int64_t>(timing.BeatTicks) / 6;
    if (shortest == 0 || span < shortest) shortest = span;
  }
  return shortest;
}

namespace {

// Whether `at` ticks into the bar lies a third or two thirds into a beat.
bool OnAThirdOfABeat(std::int64_t at, const ImportTiming& timing) {
  const double beat = timing.BeatTicks;
  const double into = static_cast<double>(at % timing.BeatTicks);
  const double tolerance = beat / 16.0;
  return std::fabs(into - beat / 3) <= tolerance || std::fabs(into - 2 * beat / 3) <= tolerance;
}

// One silence of the file can end one beat in three and begin the next,
// or fill the beats before one that begins with a rest: a rest that starts
// or ends a third into a beat is cut at the beat line it crosses there, so
// that the beat in three on either side has a rest of its own. Fills
// `cut` with the bar's nodes and the new ones, and `played` with where
// they start as played (PlayedOnsets).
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

// The parts of a triplet found in a bar: the nodes that start its three
// parts, and its last node.
struct TripletParts {
  std::size_t parts[3] = {0, 0, 0};
  std::size_t last = 0;
};

// Beats split in three equal parts (triplets): three parts (not all rests)
// that start on a beat, a third and two thirds into a span the metre
// allows (TripletSpans, `sixths` sixths of a beat): one beat, two beats
// (quarter triplets in 4/4) or half a beat from a beat or its middle
// (sixteenth triplets in 2/4, six notes to a beat as two such) in a simple
// metre of any note value, one note value of a compound metre (sixteenth
// triplets in 6/8). They end with the span, each within a
// sixteenth of the beat or of the span where shorter; a note may stop
// sounding early (played short), by a quarter of its part at most, or
// with `earlyRests` by any part of it. A part is a node longer than that sixteenth, untied but for the first, which may
// end a note tied to it from before (a note held into the triplet), and
// the last, which may begin a note tied on (held out of it); the slivers
// between, and a rest that ends before the next part is due, are
// no part of the music, and zero-length chord tones go with the part after
// them. The first part is bar[i], which starts at `placed` after snapping;
// `onset` is where each node starts as played (`PlayedOnsets`). Only
// looks: false when the beats are no triplet.
bool FindTripletOf(const std::vector<MidiEventNode*>& bar, const std::vector<std::int64_t>& onset, std::size_t i,
                   std::int64_t placed, const ImportTiming& timing, int sixths, TripletParts& found,
                   bool earlyRests = true) {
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

// A triplet of the spans the metre allows (TripletSpans), the first found;
// `sixths`, the sixths of a beat of the one found.
std::size_t MarkTriplet(const std::vector<MidiEventNode*>& bar, const std::vector<std::int64_t>& onset, std::size_t i,
                        std::int64_t placed, const ImportTiming& timing, int& sixths, bool earlyRests) {
  for (const int h : TripletSpans(timing)) {
    sixths = h;
    if (const std::size_t last = MarkTripletOf(bar, onset, i, placed, timing, sixths, earlyRests); last != i)
      return last;
  }
  return i;
}

// A triplet whose parts start as they are due, the first found in the
// order of the metre's spans (TripletSpans); `sixths`, the sixths of a
// beat of the one found. A note may be played a little short; three struck
// notes of a beat or less may be played shorter still (staccato), for
// their notes start where the parts are due, which reads better than
// shorter triplets with rests between or a note tied across their join.
// (Over two beats such notes are more likely two triplets of a beat, each
// with a note over two parts.) Returns i when there is none.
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

// Cuts `tail` ticks off the end of the node `a` into a node of their own
// after it: tied on from it where `a` is a note, but a rest where the note
// had stopped sounding before the cut (the silence the cleaning gave it,
// `Filled`, reaches back past it).
MidiEventNode& CutOffTail(MidiEventRing& track, MidiEventNode& a, std::int32_t tail) {
  const std::uint8_t tieBefore = a.TiePart;
  a.Ticks -= tail;
  MidiEventNode& part = InsertPartAfter(track, a, a, tail);
  if (a.Kind != kMidiNote) return part;
  if (a.Filled >= tail) {
    part.Kind = kMidiEnd;
    part.TiePart = kTieNone;
    a.Filled -= tail;
    return part;
  }
  a.TiePart = tieBefore == kTieNone || tieBefore == kTieFirst ? kTieFirst : kTieMiddle;
  part.TiePart = tieBefore == kTieFirst || tieBefore == kTieMiddle ? kTieMiddle : kTieLast;
  part.Filled = a.Filled;
  a.Filled = 0;
  return part;
}

bool CutNoteHeldOutOfTriplet(MidiEventRing& track, std::vector<MidiEventNode*>& bar, std::vector<std::int64_t>& onset,
                             std::vector<std::int64_t>& played, std::size_t i, std::int64_t placed,
                             const ImportTiming& timing);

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

bool CutAcrossTripletParts(MidiEventRing& track, std::vector<MidiEventNode*>& bar, std::vector<std::int64_t>& onset,
                           std::vector<std::int64_t>& played, std::size_t i, std::int64_t placed,
                           std::int64_t barStart, const ImportTiming& timing);

// A note held into a triplet: bar[i], a note that starts before a beat
// line (or a half beat's) and ends a third of one beat, of two or of half
// a beat after it, where the triplet's second part starts, or two thirds,
// where its third starts. It is cut at the line into two tied parts, so
// that the part after the line is the triplet's first (the triplet's last
// note may be held out of it too), or its first two (CutAcrossTripletParts
// cuts them apart; the bar starts `barStart` ticks after the first). A
// rest that so opens a triplet is cut alike, into two rests (the silence
// of a line before a half beat's triplet that begins with a rest). A note
// or rest that no triplet follows so is left whole.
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

// A note held out of a triplet: the triplet of one beat, of two or of half
// a beat, from bar[i] on the beat (or half beat) `placed` ends with a note
// that starts where its third part is due and sounds on past the
// triplet's end (its other notes coming in over a note held under them in
// another line, the last of them held with it). That note is cut at the triplet's end into two tied
// parts, so that the part before is the triplet's third. Returns whether
// such a triplet was found.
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

// A triplet whose notes and rests each fill parts of it: of one beat, of
// two or of half a beat (one note value of a compound metre; TripletSpans)
// from bar[i] on the beat or half beat `placed` of the bar that starts
// `barStart` ticks from the first, in which every note and every rest but
// one that goes on from a rest starts where it does, a third or two thirds
// into it, a note at least on a third; or only a rest on the second third
// after a note held over two parts, where other lines strike both thirds
// (the note held beside a triplet of another melody). A node that
// goes on over the start of a part where nothing starts is cut there into
// two, tied where it is a note (a note held over parts of the triplet: two
// parts and one, one and two, a rest of two parts before a note), and the
// cuts are kept where a triplet is then found, also with a note held out
// of it (CutNoteHeldOutOfTriplet); else the nodes are put back whole.
// Returns whether a triplet was found.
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

// The grid each beat of a bar is written on: the coarsest of a sixteenth,
// a thirty-second and a sixty-fourth (down to the finest value of the
// import's notation) on which the starts of the beat's notes stay apart,
// before the start of the next note, none of them half a step off; so
// every note stands at its own time and no longer than the music needs.
class BeatGrids {
 public:
  BeatGrids(const std::vector<MidiEventNode*>& bar, const std::vector<std::int64_t>& onset, const ImportTiming& timing)
      : beat_(std::max(1, timing.BeatTicks)), finest_(timing.TicksPerQuarter / (4.0 * std::max(1, timing.FinestPerSixteenth))) {
    const int beats = static_cast<int>((timing.BarTicks + beat_ - 1) / beat_);
    // A beat without notes keeps the sixteenths' grid.
    steps_.assign(static_cast<std::size_t>(std::max(1, beats)), timing.TicksPerQuarter / 4.0);
    // The starts of the notes, chord tones aside; kept between bars, as
    // the grids are, since an import asks for every bar.
    thread_local std::vector<std::int64_t> starts, lengths;
    starts.clear();
    lengths.clear();
    for (std::size_t i = 0; i < bar.size(); ++i)
      if (bar[i]->Kind == kMidiNote && bar[i]->Ticks > 0) {
        starts.push_back(onset[i]);
        lengths.push_back(bar[i]->Ticks);
      }
    std::int64_t before = -1;  // the last start placed, on its grid
    for (std::size_t first = 0; first < starts.size();) {
      const std::size_t b = BeatOf(starts[first]);
      std::size_t next = first;
      while (next < starts.size() && BeatOf(starts[next]) == b) ++next;
      const std::int64_t after = next < starts.size() ? SnapTo(starts[next], finest_) : INT64_MAX;
      for (double step = timing.TicksPerQuarter / 4.0; step >= finest_ - 1e-9; step /= 2) {
        steps_[b] = step;
        if (Fits(starts, lengths, first, next, step, before, after)) break;
      }
      before = SnapTo(starts[next - 1], steps_[b]);
      first = next;
    }
  }

  // Whether the starts first..next-1 of one beat stay apart on the grid of
  // `step`, after `before` and before `after` (the next start, on the
  // finest grid), each note keeping its time to the next start within half
  // as long again or two thirds: a run of seven notes in a beat is written
  // on the grid of sixty-fourths, not as thirty-seconds one of which
  // lasts twice as long as it sounds. A note shorter than a step of the
  // grid (`lengths`) keeps its own length so too, as a thirty-second
  // between rests does: on the sixteenths' grid it would vanish or take
  // a sixteenth, and move.
  static bool Fits(const std::vector<std::int64_t>& starts, const std::vector<std::int64_t>& lengths,
                   std::size_t first, std::size_t next, double step, std::int64_t before, std::int64_t after) {
    const auto keeps = [](double sounded, double written) { return written <= 1.5 * sounded && 1.5 * written >= sounded; };
    std::int64_t last = before;
    for (std::size_t k = first; k < next; ++k) {
      const std::int64_t snapped = SnapTo(starts[k], step);
      const std::int64_t following = k + 1 < next ? SnapTo(starts[k + 1], step) : after;
      if (snapped <= last || snapped >= following) return false;
      // A start half a step off (a dotted sixteenth's end on the grid of
      // sixteenths) stands plainly between the grid's places.
      if (std::fabs(std::fabs(static_cast<double>(snapped - starts[k])) - step / 2) <= step / 16) return false;
      if (k + 1 < starts.size() &&
          !keeps(static_cast<double>(starts[k + 1] - starts[k]), static_cast<double>(following - snapped)))
        return false;
      if (static_cast<double>(lengths[k]) < step &&
          !keeps(static_cast<double>(lengths[k]), static_cast<double>(SnapTo(starts[k] + lengths[k], step) - snapped)))
        return false;
      last = snapped;
    }
    return true;
  }

  // A position of the bar on the grid of its beat.
  std::int64_t Snap(std::int64_t at) const { return SnapTo(at, StepAt(at)); }
  // The step of the grid of the beat a position lies in.
  std::int64_t StepAt(std::int64_t at) const { return std::max<std::int64_t>(1, RoundHalfEven(steps_[BeatOf(at)])); }

 private:
  static std::int64_t SnapTo(std::int64_t at, double step) {
    // Steps of whole ticks, the usual case, snap without floating point.
    if (const auto whole = static_cast<std::int64_t>(step); whole == step && whole > 0 && at >= 0)
      return (at + whole / 2) / whole * whole;
    return RoundHalfEven(std::round(static_cast<double>(at) / step) * step);
  }
  // The beat a position lies in, counted where it stands on the finest grid.
  std::size_t BeatOf(std::int64_t at) const {
    const std::int64_t b = SnapTo(at, finest_) / beat_;
    return static_cast<std::size_t>(std::clamp<std::int64_t>(b, 0, static_cast<std::int64_t>(steps_.size()) - 1));
  }

  std::int64_t beat_;
  double finest_;
  std::vector<double>& steps_ = Steps();

  static std::vector<double>& Steps() {
    thread_local std::vector<double> steps;
    return steps;
  }
};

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

// A bar of one node as long as the bar: quantised like any other bar, so a
// bar that no single note value fills is written in parts.
MidiEventNode* QuantizeWholeBar(MidiEventRing& track, MidiEventNode& c, const ImportTiming& timing,
                                std::int64_t barStart) {
  return QuantizeTrackTimes(track, {&c}, timing, c.Next->IsHead(), barStart);
}

// Whether the nodes after `node`, counted on from `pos` ticks into the
// beat, reach the beat exactly before passing it.
bool RunEndsOnBeat(const MidiEventNode& node, std::int64_t pos, std::int64_t beat) {
  std::int64_t s = pos;
  for (const MidiEventNode* v = node.Next; !v->IsHead(); v = v->Next) {
    s += v->Ticks;
    if (s >= beat) return s == beat;
  }
  return false;
}

// A triplet of eighths or shorter that begins or ends with a rest: its
// two notes are beamed, as engravers beam them (the group of a beat opens
// on a note at the beat's start only).
void GroupTripletNotesBesideARest(MidiEventRing& track, const ImportTiming& timing) {
  std::vector<MidiEventNode*> parts;
  for (MidiEventNode* c = track.Head().Next; !c->IsHead(); c = c->Next) {
    if (c->Triplet == kGroupNone) continue;
    if (c->Triplet == kGroupFirst) parts.clear();
    parts.push_back(c);
    if (c->Triplet != kGroupLast || parts.size() != 3) continue;
    if (c->TripletSixths * timing.BeatTicks > 6 * timing.TicksPerQuarter) continue;
    const bool restFirst = parts[0]->Kind == kMidiEnd && parts[1]->Kind == kMidiNote && parts[2]->Kind == kMidiNote;
    const bool restLast = parts[0]->Kind == kMidiNote && parts[1]->Kind == kMidiNote && parts[2]->Kind == kMidiEnd;
    if (!restFirst && !restLast) continue;
    // A group of the beat that ends on the rest ends on the note before it.
    MidiEventNode* first = restFirst ? parts[1] : parts[0];
    MidiEventNode* second = restFirst ? parts[2] : parts[1];
    if (restFirst && (first->Group != kGroupNone || second->Group != kGroupNone)) continue;
    first->Group = kGroupFirst;
    second->Group = kGroupLast;
    if (restLast) parts[2]->Group = kGroupNone;
  }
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
    if (last == i && (CutNoteHeldOutOfTriplet(track, bar, onset, played, i, placed, timing) ||
                      CutAcrossTripletParts(track, bar, onset, played, i, placed, barStart, timing)))
      length.resize(bar.size());
    if (last == i) last = MarkTriplet(bar, played, i, placed, timing, sixths, true);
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

void MarkBarlineEvents(MidiEventRing& track, const ImportTiming& timing) {
  std::int64_t sum = 0;
  for (MidiEventNode* c = track.Head().Next; !c->IsHead(); c = c->Next) {
    sum += c->Ticks;
    if (sum % timing.BarTicks == 0) c->BarAfter = 1;
  }
}

void MarkBeatGroups(MidiEventRing& track, const ImportTiming& timing) {
  const std::int64_t beat = timing.GroupTicks;
  std::int64_t start = 0, pos = 0, total = 0;
  bool open = false;
  // Whether the run of nodes after the node at hand ends on the beat. The
  // nodes of no length that follow a measured one (the other tones of a
  // chord) start at its tick and see the same run after them, so the run
  // is measured once for them all: a chord of many tones stays linear.
  bool measured = false;
  bool endsOnBeat = false;
  for (MidiEventNode* c = track.Head().Next; !c->IsHead(); c = c->Next) {
    pos += c->Ticks;
    total += c->Ticks;
    const bool untied = c->TiePart == kTieNone;
    if (untied && start == 0 && pos < beat) {
      // Opens a group only on a note whose run of nodes ends on the beat.
      if (!measured) {
        endsOnBeat = RunEndsOnBeat(*c, pos, beat);
        measured = true;
      }
      if (endsOnBeat && c->Kind == kMidiNote) {
        c->Group = kGroupFirst;
        open = true;
      }
    }
    if (c->Ticks != 0) measured = false;
    if (untied && start != 0 && pos < beat && open) c->Group = kGroupInside;
    if (untied && start != 0 && pos == beat) {
      if (open) c->Group = kGroupLast;
      open = false;
    }
    if (total % beat == 0) pos = 0;
    start = pos;
  }
  EndBeatGroupsOnANote(track);
  GroupTripletNotesBesideARest(track, timing);
}

void EndBeatGroupsOnANote(MidiEventRing& track) {
  for (MidiEventNode* c = track.Head().Next; !c->IsHead(); c = c->Next) {
    if (c->Group != kGroupLast || c->Kind == kMidiNote) continue;
    // The beam ends on the last note; the rests after it stand apart.
    MidiEventNode* v = c;
    for (; !v->IsHead() && v->Kind != kMidiNote; v = v->Prev) v->Group = kGroupNone;
    if (v->IsHead()) continue;
    if (v->Group != kGroupFirst) {
      v->Group = kGroupLast;
      continue;
    }
    // One note is left, with the tones of its chord before it: no group.
    for (; !v->IsHead() && v->Group == kGroupFirst; v = v->Prev) v->Group = kGroupNone;
  }
}

void MarkBeatOpenings(MidiEventRing& track, const ImportTiming& timing) {
  const std::int64_t beat = timing.GroupTicks;
  std::int64_t at = 0;  // ticks from the track's start to the node at hand
  for (MidiEventNode* c = track.Head().Next; !c->IsHead(); at += c->Ticks, c = c->Next) {
    if (at % beat != 0 || c->Group != kGroupNone) continue;
    const std::int64_t beatEnd = at + beat;
    std::vector<MidiEventNode*> run;
    int notes = 0;
    std::int64_t end = at;
    for (MidiEventNode* v = c; !v->IsHead(); v = v->Next) {
      const bool shortNote = v->Kind == kMidiNote && v->TiePart == kTieNone && v->Triplet == kGroupNone &&
                             v->Group == kGroupNone && v->Ticks < timing.TicksPerQuarter;
      if (!shortNote || end + v->Ticks > beatEnd) break;
      end += v->Ticks;
      run.push_back(v);
      if (v->Ticks != 0) ++notes;
    }
    // Chord tones stand before their note: a run ends on a note.
    while (!run.empty() && run.back()->Ticks == 0) run.pop_back();
    if (notes < 2) continue;
    for (MidiEventNode* v : run) v->Group = kGroupInside;
    for (MidiEventNode* v : run) {
      v->Group = kGroupFirst;
      if (v->Ticks != 0) break;
    }
    run.back()->Group = kGroupLast;
  }
}

}  // namespace lor
