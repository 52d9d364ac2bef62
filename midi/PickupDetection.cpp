#include "midi/PickupDetection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

#include "midi/MidiEventRing.h"
#include "midi/SoundingNotes.h"

namespace lor {

namespace {

// How much more the beat the bars seem to begin on must weigh than the
// first beat of the file's own bars before the import moves its bar lines.
constexpr double kPickupEvidence = 1.5;
// Fewer note starts than this many bars' worth of beats tell nothing, and
// under a marked metre music that starts its last note sooner than this
// many bars after its first.
constexpr std::size_t kLeastBarsOfNotes = 2;
// A note starts on a beat when it is off by at most this part of the beat.
constexpr std::int64_t kBeatTolerance = 8;
// A note that sounds on past a bar line by more than this part of the beat
// holds over it; less is playing legato.
constexpr std::int64_t kLegatoPart = 4;
// Bars longer than this many quarters (three whole notes) hold many beats.
constexpr std::int64_t kLongBarQuarters = 12;

// What the notes of the tracks say of the beats of the bar (the metre's
// note values, `unitTicks` long, counted from the file's start).
struct BeatEvidence {
  // Per beat of the bar: the notes of the tracks that clearly favour it.
  std::vector<double> votes;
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
    if (unitsPerBar < 2 || onBeat < kLeastBarsOfNotes * static_cast<std::size_t>(unitsPerBar)) continue;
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

// Parts that enter together on the first note as a choir does, this many
// or more, lead in as one: a part may move on in passing notes on the
// downbeat while the others hold it.
constexpr int kChoirParts = 3;

// Whether the music from its first note (`first`) to the bar line at
// `downbeat` is a pickup: a phrase that ends at the bar line, every part
// that plays in it leading to a note there at least as long as its own
// notes before (a choir of parts entering together leading to one as long
// as any before), and, for a phrase shorter than half the bar, the longest
// of those at least as long as the whole phrase or as `enoughOn`.
bool OpensWithAPickup(std::vector<ImportTrack>& tracks, std::int64_t first, std::int64_t downbeat,
                      std::int64_t unitTicks, std::int64_t barTicks, std::int64_t enoughOn) {
  const std::int64_t near = unitTicks / kBeatTolerance;
  std::int64_t strongest = 0, longestBefore = 0;
  bool shorterOn = false;  // a part leads to a shorter note than its own before
  int together = 0;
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
    if (!notes.empty() && notes.front().on <= first + near) ++together;
    shorterOn = shorterOn || (before > 0 && on + near < before);
    longestBefore = std::max(longestBefore, before);
    strongest = std::max(strongest, on);
  }
  if (together >= kChoirParts ? strongest + near < longestBefore : shorterOn) return false;
  return 2 * (downbeat - first) >= barTicks || strongest + near >= std::min(downbeat - first, enoughOn);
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

// How long the notes that start on each place of the bar last, all tracks
// together: the places `grain` apart from the music's first note (`first`);
// `counted`, the notes that start on one.
std::vector<double> PlaceWeights(const BeatEvidence& e, std::int64_t first, std::int64_t grain, std::int64_t barTicks,
                                 std::size_t& counted) {
  std::vector<double> weight(static_cast<std::size_t>(barTicks / grain), 0.0);
  for (const auto& [from, until] : e.spans) {
    const std::int64_t place = (from - first + grain / 2) / grain;
    if (from < first || std::abs(from - first - place * grain) > grain / kBeatTolerance) continue;
    weight[static_cast<std::size_t>(place) % weight.size()] += static_cast<double>(std::min(until - from, barTicks));
    ++counted;
  }
  return weight;
}

// The piece's last note, in any track: the one that starts last, the
// longest of those.
struct LastNote {
  std::int64_t on = 0;
  std::int64_t off = 0;
};

LastNote LastNoteOf(std::vector<ImportTrack>& tracks) {
  LastNote last;
  for (ImportTrack& track : tracks)
    for (const SoundingNote& note : SoundingNotesOf(track.Events))
      if (note.on > last.on || (note.on == last.on && note.off > last.off)) last = {note.on, note.off};
  return last;
}

// How the music from its first note leads in to a bar line: more keys
// are struck on it than together on any time before it (parts or a hand's
// chord come in on the downbeat); a part plays more than one note before
// it and a note struck on it is longer than every note before, or as long
// where `asLongWillDo` (a bar of many beats has room for a part to hold
// notes through the pickup as long as the downbeat's); how many parts
// play before it, and how many times they strike.
struct LeadIn {
  bool entering = false;
  bool phrase = false;
  int parts = 0;
  int strikes = 0;
};

LeadIn LeadsIn(std::vector<ImportTrack>& tracks, std::int64_t first, std::int64_t line, std::int64_t near,
               bool asLongWillDo) {
  std::vector<std::int64_t> before;  // the start of every note before the line
  std::size_t on = 0;
  std::int64_t longestBefore = 0, longestOn = 0;
  bool phrase = false;
  int parts = 0, strikes = 0;
  for (ImportTrack& track : tracks) {
    std::int64_t last = first - 2 * near;
    int starts = 0;
    for (const SoundingNote& note : SoundingNotesOf(track.Events, line + near)) {
      if (note.on > line + near) break;
      if (note.on >= line - near) {
        ++on;
        longestOn = std::max(longestOn, note.off - note.on);
        continue;
      }
      if (note.on > last + near) ++starts;
      last = note.on;
      before.push_back(note.on);
      longestBefore = std::max(longestBefore, note.off - note.on);
    }
    phrase = phrase || starts > 1;
    if (starts > 0) ++parts;
    strikes += starts;
  }
  std::sort(before.begin(), before.end());
  std::size_t together = 0;
  for (std::size_t i = 0, j = 0; i < before.size(); ++i) {
    while (before[i] - before[j] > near) ++j;
    together = std::max(together, i - j + 1);
  }
  const bool longer = asLongWillDo ? longestOn + near >= longestBefore : longestOn > longestBefore + near;
  return {on > together, phrase && longer, parts, strikes};
}

// A file that marks its metre at its first note (`marked`): the place of
// the bar, `grain` apart, that the music plainly starts off: the notes
// weigh more on it than on the file's first beat or its bar lines cut
// fewer notes than the file's, the opening up to it is a pickup and no
// part ends across a bar line of the bars it begins; of
// such places the one whose bar lines cut the fewest notes, then one that
// the piece's last note starts on a bar line of, then the one the notes
// weigh most on; one between the metre's note values only where
// its bar lines cut clearly fewer notes than those of the best on them.
// A pickup of half the bar or more is plain only where the piece's last
// note starts on one of its bar lines and parts come in on the first, or
// the opening is a phrase that leads in to it and the notes weigh clearly
// more on its place than on the file's first beat, or its bar lines cut
// clearly fewer notes than the file's; or it is a single note of one part
// and the piece closes on a note from its bar line to one of the file's,
// the last bar completing the pickup's.
std::int64_t PlainPickup(std::vector<ImportTrack>& tracks, const BeatEvidence& e, std::int64_t marked,
                         std::int32_t unitsPerBar, std::int64_t unitTicks, std::int64_t grain,
                         std::int64_t ticksPerQuarter, const std::function<bool(std::int64_t line)>& allowed) {
  const std::int64_t barTicks = unitsPerBar * unitTicks;
  const bool longBar = barTicks > kLongBarQuarters * ticksPerQuarter;
  std::size_t counted = 0;
  const std::vector<double> weight = PlaceWeights(e, marked, grain, barTicks, counted);
  const LastNote lastNote = LastNoteOf(tracks);
  const std::int64_t last = lastNote.on;

  const auto least = static_cast<std::int64_t>(kLeastBarsOfNotes);
  if (counted < kLeastBarsOfNotes * static_cast<std::size_t>(unitsPerBar) || last - marked < least * barTicks) return 0;
  const auto cut = [&](std::size_t k) {
    const std::int64_t line = marked + static_cast<std::int64_t>(k) * grain;
    return NotesOverBarLines(e, ((barTicks - line) % barTicks + barTicks) % barTicks, unitTicks, barTicks);
  };
  // The best place on the metre's note values, and between them.
  const std::ptrdiff_t fileCuts = cut(0);
  std::size_t best[2] = {0, 0};
  std::ptrdiff_t bestCut[2] = {0, 0};
  bool bestEnds[2] = {false, false};
  for (std::size_t k = 1; k < weight.size(); ++k) {
    const std::int64_t line = marked + static_cast<std::int64_t>(k) * grain;
    // Notes this near the file's bar line stand on it (an eighth in bars
    // of whole-note beats): a line there is the file's own.
    const std::int64_t off = static_cast<std::int64_t>(k) * grain;
    if (std::min(off, barTicks - off) <= unitTicks / kBeatTolerance) continue;
    if (!allowed(line)) continue;
    const std::ptrdiff_t cuts = cut(k);
    const std::int64_t past = ((last - line) % barTicks + barTicks) % barTicks;
    const bool endsOnALine = std::min(past, barTicks - past) <= unitTicks / kBeatTolerance;
    const bool half = 2 * (line - marked) >= barTicks;
    // The piece closes on a note from a bar line of the place to one of
    // the file's, its last bar completing the pickup's: where the notes
    // weigh as much on both and cut as many, the close tells.
    const std::int64_t completion = barTicks - (line - marked);
    const bool completes =
        endsOnALine && std::abs(lastNote.off - lastNote.on - completion) <= unitTicks / kBeatTolerance;
    if ((weight[k] < weight[0] || (weight[k] == weight[0] && !(half && completes))) && cuts >= fileCuts) continue;
    const std::size_t between = (line - marked) % unitTicks != 0 ? 1 : 0;
    // Bars half a bar apart often cut as few notes: those the piece
    // closes on a downbeat of come first.
    const std::size_t b = best[between];
    if (b != 0 && (cuts > bestCut[between] ||
                   (cuts == bestCut[between] && (bestEnds[between] > endsOnALine ||
                                                 (bestEnds[between] == endsOnALine && weight[k] <= weight[b])))))
      continue;
    // Keys struck together are a thirty-second apart at most, however
    // long the beat: sixteenths in whole-note beats are not a chord.
    const LeadIn lead =
        half || longBar ? LeadsIn(tracks, marked, line, std::min(unitTicks, ticksPerQuarter) / kBeatTolerance, longBar)
                        : LeadIn{};
    if (half) {
      const bool clearly = weight[k] > kPickupEvidence * weight[0] ||
                           kPickupEvidence * static_cast<double>(cuts) < static_cast<double>(fileCuts);
      // A lone upbeat, a single note of one part, leads in with no phrase
      // and shows in the close. Parts that begin together on a note, or a
      // melody on a few, are as often music held across the file's bars
      // that closes on their second half.
      const bool lone = lead.parts == 1 && lead.strikes == 1;
      if (!endsOnALine || !(lead.entering || (lead.phrase && clearly) || (lone && completes))) continue;
    }
    // In a bar longer than three whole notes a pickup of a few beats that
    // plainly leads in (parts come in, or its notes lead to a longer one)
    // goes to a downbeat of two of the metre's note values or more.
    const std::int64_t enoughOn = longBar && (lead.entering || lead.phrase) ? 2 * unitTicks : barTicks;
    if (OpensWithAPickup(tracks, marked, line, unitTicks, barTicks, enoughOn) &&
        !EndsAcrossTheBarsFound(tracks, marked, line, unitTicks, barTicks)) {
      best[between] = k;
      bestCut[between] = cuts;
      bestEnds[between] = endsOnALine;
    }
  }
  // A place between the note values must cut clearly fewer notes.
  const bool between =
      best[1] != 0 && (best[0] == 0 || kPickupEvidence * static_cast<double>(bestCut[1]) < static_cast<double>(bestCut[0]));
  const std::size_t chosen = best[between ? 1 : 0];
  return chosen == 0 ? 0 : barTicks - static_cast<std::int64_t>(chosen) * grain;
}

// Whether a file accents its own bars: every note struck on one of its
// bar lines (from `first`, `bar` apart) is louder than every note struck
// elsewhere, on two notes or more, as a file written from notation marks
// its downbeats. Its bars are then the music's, whatever the notes weigh.
bool AccentsItsOwnBars(std::vector<ImportTrack>& tracks, std::int64_t first, std::int64_t bar, std::int64_t near) {
  int leastOnALine = 256, mostElsewhere = -1;
  std::size_t onLines = 0;
  for (ImportTrack& track : tracks)
    for (const SoundingNote& note : SoundingNotesOf(track.Events)) {
      const int loudness = note.start->Velocity;
      const std::int64_t past = ((note.on - first) % bar + bar) % bar;
      if (std::min(past, bar - past) <= near) {
        leastOnALine = std::min(leastOnALine, loudness);
        ++onLines;
      } else {
        mostElsewhere = std::max(mostElsewhere, loudness);
      }
    }
  return onLines >= 2 && mostElsewhere >= 0 && leastOnALine > mostElsewhere;
}

}  // namespace

std::int64_t PickupCompletionTicks(std::vector<ImportTrack>& tracks, std::int32_t unitsPerBar, std::int64_t unitTicks,
                                   std::int64_t ticksPerQuarter, std::optional<std::int64_t> metreMarkedAt,
                                   std::optional<std::int64_t> metreChangeAt) {
  if (unitsPerBar < 1 || unitTicks <= 0) return 0;
  const BeatEvidence e = WeighBeats(tracks, unitsPerBar, unitTicks);
  const std::int64_t bar = unitsPerBar * unitTicks;
  const std::int64_t earliest = e.entries.empty() ? 0 : *std::min_element(e.entries.begin(), e.entries.end());
  if (metreMarkedAt && std::abs(*metreMarkedAt - earliest) <= unitTicks / kBeatTolerance) {
    if (AccentsItsOwnBars(tracks, earliest, bar, unitTicks / kBeatTolerance)) return 0;
    // Places an eighth apart, or the metre's note values where shorter.
    const std::int64_t eighth = ticksPerQuarter / 2;
    const std::int64_t grain = eighth > 0 && eighth < unitTicks && unitTicks % eighth == 0 ? eighth : unitTicks;
    // A later time signature stands on a bar line: where the file's bars
    // lead to it they stand; else the bars found are those that do, where
    // the music shows such bars.
    if (metreChangeAt) {
      const auto through = [&](std::int64_t line) {
        const std::int64_t past = ((*metreChangeAt - line) % bar + bar) % bar;
        return std::min(past, bar - past) <= unitTicks / kBeatTolerance;
      };
      if (through(earliest)) return 0;
      if (const std::int64_t found =
              PlainPickup(tracks, e, earliest, unitsPerBar, unitTicks, grain, ticksPerQuarter, through))
        return found;
    }
    return PlainPickup(tracks, e, earliest, unitsPerBar, unitTicks, grain, ticksPerQuarter,
                     [](std::int64_t) { return true; });
  }
  // A bar of one beat has no later beat to begin on.
  if (unitsPerBar < 2 || e.counted < kLeastBarsOfNotes * static_cast<std::size_t>(unitsPerBar)) return 0;
  return PickupFromTheBeats(e, unitTicks, bar) * unitTicks;
}

}  // namespace lor
