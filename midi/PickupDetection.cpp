#include "midi/PickupDetection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "midi/MidiEventRing.h"
#include "midi/SoundingNotes.h"

namespace lor {

namespace {

// How much more the beat the bars seem to begin on must weigh than the
// first beat of the file's own bars before the import moves its bar lines.
constexpr double kPickupEvidence = 1.5;
// Fewer note starts than this many bars' worth of beats tell nothing.
constexpr std::size_t kLeastBarsOfNotes = 2;
// A note starts on a beat when it is off by at most this part of the beat.
constexpr std::int64_t kBeatTolerance = 8;
// A note that sounds on past a bar line by more than this part of the beat
// holds over it; less is playing legato.
constexpr std::int64_t kLegatoPart = 4;

// What the notes of the tracks say of the beats of the bar (the metre's
// note values, `unitTicks` long, counted from the file's start).
struct BeatEvidence {
  // Per beat of the bar: the notes of the tracks that clearly favour it.
  std::vector<double> votes;
  // Per beat of the bar: how long the notes that start on it last, all
  // tracks together.
  std::vector<double> weight;
  // Each note from its start to the next start of its track.
  std::vector<std::pair<std::int64_t, std::int64_t>> spans;
  // Where each track's first note starts.
  std::vector<std::int64_t> entries;
  // The notes that start on a beat.
  std::size_t counted = 0;
};

BeatEvidence WeighBeats(const std::vector<ImportTrack>& tracks, std::int32_t unitsPerBar, std::int64_t unitTicks) {
  BeatEvidence e;
  e.votes.assign(static_cast<std::size_t>(unitsPerBar), 0.0);
  e.weight.assign(static_cast<std::size_t>(unitsPerBar), 0.0);
  for (const ImportTrack& track : tracks) {
    const MidiEventRing& ring = track.Events;
    std::vector<std::int64_t> starts;
    std::int64_t t = ring.Head().Ticks;
    for (const MidiEventNode* c = ring.Head().Next; !c->IsHead(); c = c->Next) {
      if (c->Kind == kMidiNote && c->Key != 0 && (starts.empty() || starts.back() != t)) starts.push_back(t);
      t += c->Ticks;
    }
    const std::int64_t end = t;
    if (!starts.empty()) e.entries.push_back(starts.front());
    std::vector<double> weight(static_cast<std::size_t>(unitsPerBar), 0.0);
    std::size_t onBeat = 0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
      const std::int64_t until = i + 1 < starts.size() ? starts[i + 1] : end;
      e.spans.emplace_back(starts[i], until);
      // Files are often written a tick or two off the beat.
      const std::int64_t beat = (starts[i] + unitTicks / 2) / unitTicks;
      if (std::abs(starts[i] - beat * unitTicks) > unitTicks / kBeatTolerance) continue;
      const std::int64_t lasting = std::min<std::int64_t>(until - starts[i], unitsPerBar * unitTicks);
      weight[static_cast<std::size_t>(beat % unitsPerBar)] += static_cast<double>(lasting);
      ++onBeat;
    }
    e.counted += onBeat;
    for (std::size_t b = 0; b < weight.size(); ++b) e.weight[b] += weight[b];
    if (onBeat < kLeastBarsOfNotes * static_cast<std::size_t>(unitsPerBar)) continue;
    // A later beat must clearly outweigh the first; the first must clearly
    // outweigh every other.
    const auto later = std::max_element(weight.begin() + 1, weight.end());
    if (*later > kPickupEvidence * weight[0])
      e.votes[static_cast<std::size_t>(later - weight.begin())] += static_cast<double>(onBeat);
    else if (weight[0] > kPickupEvidence * *later)
      e.votes[0] += static_cast<double>(onBeat);
  }
  return e;
}

// How many notes, each up to the next start of its track, bar lines cut
// when `added` ticks are put before the file's start.
std::ptrdiff_t NotesOverBarLines(const BeatEvidence& e, std::int64_t added, std::int64_t unitTicks, std::int64_t barTicks) {
  return std::count_if(e.spans.begin(), e.spans.end(), [&](const auto& span) {
    return (span.first + added) / barTicks != (span.second + added - unitTicks / 4) / barTicks;
  });
}

// How long each note of a track lasts: until the track's next note
// starts (its own end for the last), a bar at most.
std::vector<std::int64_t> Lastings(const std::vector<SoundingNote>& notes, std::int64_t near, std::int64_t barTicks) {
  std::vector<std::int64_t> lasting(notes.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    next = std::max(next, i + 1);
    while (next < notes.size() && notes[next].on <= notes[i].on + near) ++next;
    const std::int64_t until = next < notes.size() ? notes[next].on : notes[i].off;
    lasting[i] = std::min(until - notes[i].on, barTicks);
  }
  return lasting;
}

// Whether the music from its first note (`first`) to the bar line at
// `downbeat` is a pickup: a phrase shorter than half the bar that ends at
// the bar line, every part that plays in it leading to a note there at
// least as long as its own notes before, and the longest of those at least
// as long as the whole phrase.
bool OpensWithAPickup(std::vector<ImportTrack>& tracks, std::int64_t first, std::int64_t downbeat,
                      std::int64_t unitTicks, std::int64_t barTicks) {
  const std::int64_t near = unitTicks / kBeatTolerance;
  if (2 * (downbeat - first) >= barTicks) return false;
  std::int64_t strongest = 0;
  for (ImportTrack& track : tracks) {
    const std::vector<SoundingNote> notes = SoundingNotesOf(track.Events, downbeat + near);
    const std::vector<std::int64_t> lasting = Lastings(notes, near, barTicks);
    std::int64_t before = 0, on = -1;  // the longest note of the phrase, and of the downbeat
    for (std::size_t i = 0; i < notes.size() && notes[i].on <= downbeat + near; ++i) {
      if (notes[i].on >= downbeat - near) {
        on = std::max(on, lasting[i]);
      } else {
        if (notes[i].off > downbeat + unitTicks / kLegatoPart) return false;
        before = std::max(before, lasting[i]);
      }
    }
    if (before > 0 && on + near < before) return false;
    strongest = std::max(strongest, on);
  }
  return strongest + near >= downbeat - first;
}

// Whether a bar line of bars whose lines fall at `line` and every
// `barTicks` from it cuts the note.
bool CutByBarLine(const SoundingNote& note, std::int64_t line, std::int64_t unitTicks, std::int64_t barTicks) {
  const std::int64_t from = note.on + unitTicks / kBeatTolerance, to = note.off - unitTicks / kLegatoPart;
  const std::int64_t past = ((from - line) % barTicks + barTicks) % barTicks;  // since the line before `from`
  return (past == 0 ? from : from + barTicks - past) < to;
}

// Whether a part ends on a note that starts on a bar line of the file's
// metre (lines at `marked`) and that a bar line of the bars found (lines
// at `found`) cuts: a piece ends on its final notes, not across a bar line.
bool EndsAcrossTheBarsFound(std::vector<ImportTrack>& tracks, std::int64_t marked, std::int64_t found,
                            std::int64_t unitTicks, std::int64_t barTicks) {
  for (ImportTrack& track : tracks) {
    const std::vector<SoundingNote> notes = SoundingNotesOf(track.Events);
    if (notes.empty()) continue;
    const SoundingNote& last = *std::max_element(notes.begin(), notes.end(), [](const SoundingNote& a, const SoundingNote& b) {
      return a.on != b.on ? a.on < b.on : a.off < b.off;
    });
    const std::int64_t past = ((last.on - marked) % barTicks + barTicks) % barTicks;
    const bool onMarkedLine = std::min(past, barTicks - past) <= unitTicks / kBeatTolerance;
    if (onMarkedLine && CutByBarLine(last, found, unitTicks, barTicks)) return true;
  }
  return false;
}

// A file that marks no metre from its first note: the beat that the notes
// favour, where bar lines cut fewer notes (or as few, while a part enters
// on that beat after the others began: an accompaniment that waits for
// the melody's pickup). Music written across the beat (triplets,
// syncopes) can weigh a later beat too.
std::int32_t PickupFromTheBeats(const BeatEvidence& e, std::int64_t unitTicks, std::int64_t barTicks) {
  const auto chosen = std::max_element(e.votes.begin() + 1, e.votes.end());
  if (*chosen <= e.votes[0]) return 0;
  const std::int64_t chosenTick = (chosen - e.votes.begin()) * unitTicks;
  const std::int64_t earliest = e.entries.empty() ? 0 : *std::min_element(e.entries.begin(), e.entries.end());
  const bool entersThere = std::any_of(e.entries.begin(), e.entries.end(), [&](std::int64_t entry) {
    return entry > earliest && std::abs(entry - chosenTick) <= unitTicks / kBeatTolerance;
  });
  const auto completion = static_cast<std::int32_t>(e.votes.size()) - static_cast<std::int32_t>(chosen - e.votes.begin());
  const auto moved = NotesOverBarLines(e, completion * unitTicks, unitTicks, barTicks), kept = NotesOverBarLines(e, 0, unitTicks, barTicks);
  return moved < kept || (entersThere && moved == kept) ? completion : 0;
}

// A file that marks its metre at its first note (`marked`): the first
// beat less than half a bar after it that the music plainly starts off:
// the notes weigh more on it than on the file's first beat, the opening up
// to it is a pickup and no part ends across a bar line of the bars it
// begins.
std::int32_t PlainPickup(std::vector<ImportTrack>& tracks, const BeatEvidence& e, std::int64_t marked,
                         std::int32_t unitsPerBar, std::int64_t unitTicks, std::int64_t barTicks) {
  const auto beatOf = [&](std::int64_t tick) {
    return static_cast<std::int32_t>((tick + unitTicks / 2) / unitTicks % unitsPerBar);
  };
  const double first = e.weight[static_cast<std::size_t>(beatOf(marked))];
  for (std::int64_t line = marked + unitTicks; 2 * (line - marked) < barTicks; line += unitTicks) {
    const double weight = e.weight[static_cast<std::size_t>(beatOf(line))];
    if (weight > first && OpensWithAPickup(tracks, marked, line, unitTicks, barTicks) &&
        !EndsAcrossTheBarsFound(tracks, marked, line, unitTicks, barTicks))
      return (unitsPerBar - beatOf(line)) % unitsPerBar;
  }
  return 0;
}

}  // namespace

std::int32_t PickupCompletionBeats(std::vector<ImportTrack>& tracks, std::int32_t unitsPerBar, std::int64_t unitTicks,
                                   std::optional<std::int64_t> metreMarkedAt) {
  if (unitsPerBar < 2 || unitTicks <= 0) return 0;
  const BeatEvidence e = WeighBeats(tracks, unitsPerBar, unitTicks);
  if (e.counted < kLeastBarsOfNotes * static_cast<std::size_t>(unitsPerBar)) return 0;
  const std::int64_t bar = unitsPerBar * unitTicks;
  const std::int64_t earliest = e.entries.empty() ? 0 : *std::min_element(e.entries.begin(), e.entries.end());
  if (metreMarkedAt && std::abs(*metreMarkedAt - earliest) <= unitTicks / kBeatTolerance)
    return PlainPickup(tracks, e, earliest, unitsPerBar, unitTicks, bar);
  return PickupFromTheBeats(e, unitTicks, bar);
}

}  // namespace lor
