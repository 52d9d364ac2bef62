#include "midi/HeldLines.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <utility>
#include <vector>

#include "midi/GraceNoteLines.h"
#include "midi/LineAssignment.h"
#include "midi/RolledChords.h"
#include "midi/SoundingNotes.h"
#include "midi/TrackAnalysis.h"
#include "midi/TrackLinePlan.h"

namespace lor {

namespace {

// Less than a sixty-fourth, the finest value the import writes, with a
// little for files that play a tick early or late: a note that sounds on
// by less into the next is played legato.
std::int64_t LegatoOverlap(const ImportTiming& timing) {
  return std::max(1, timing.TicksPerQuarter / 16 - timing.TicksPerQuarter / 64);
}

// The widest step from a note to the one a line moves on to legato.
constexpr int kLegatoReach = 12;
// A note of the other hand that comes in right as a note ends lies more
// than a fifth from it; one that comes in a little before the end of a
// held note, more than a sixth.
constexpr int kOtherHandsStep = 7;
constexpr int kOtherHandsLeap = 9;

// The hand that plays each note of a track that holds both hands of a
// piano (with room for two voices to write them in); empty for one hand.
std::vector<int> HandsPlaying(const std::vector<SoundingNote>& notes, std::int64_t together, int voices) {
  if (voices < 2) return {};
  std::vector<std::int64_t> offs(notes.size());
  for (std::size_t i = 0; i < notes.size(); ++i) offs[i] = notes[i].off;
  return HandOfEachNote(notes, offs, together, false);
}

// Where each note ends once legato is taken out. A note that sounds on
// into the first note starting after it, or into any later one, ends where
// that note starts when it does so by less than a sixty-fourth; or when it does so by half of
// what starts there at most and by less than half of itself, ends before
// what starts there ends and before the next note starts (by a
// sixty-fourth: a note that lasts until the next starts is held), no note
// struck with it ends where what starts there starts (unless
// `heldUnderItsChord` is false; `heldUnderChord`, where given, tells
// whether a note is held so), and lies within
// an octave of what starts there and nearer it than any other note then
// sounding. A note that sounds on into a note of the other hand (one that
// lies nearer a note the hand holds under it, or one `handsOf` gives the
// other hand), or for half its length into the next, is held, not played
// legato. `notes` are in the order of their starts.
std::vector<std::int64_t> EndsWithoutLegato(const std::vector<SoundingNote>& notes, std::int64_t legato,
                                            const std::function<std::vector<int>()>& handsOf, bool heldUnderItsChord,
                                            bool* heldUnderChord = nullptr) {
  // The hands are worked out only for a track that may play legato.
  std::optional<std::vector<int>> hands;
  const std::size_t n = notes.size();
  // Per note: the first note starting after the chord it starts with, and
  // the latest end of that chord.
  std::vector<std::size_t> after(n), chordFirst(n);
  std::vector<std::int64_t> chordEnd(n);
  // Whether the track ever sounds two notes together beyond a legato: a
  // single line is played by one hand.
  bool twoAtOnce = false;
  std::int64_t soundsUntil = std::numeric_limits<std::int64_t>::min();
  for (std::size_t first = 0; first < n;) {
    std::size_t last = first;
    std::int64_t end = notes[first].off;
    while (last + 1 < n && notes[last + 1].on == notes[first].on) end = std::max(end, notes[++last].off);
    twoAtOnce = twoAtOnce || last > first || soundsUntil >= notes[first].on + legato;
    soundsUntil = std::max(soundsUntil, end);
    for (std::size_t k = first; k <= last; ++k) {
      after[k] = last + 1;
      chordFirst[k] = first;
      chordEnd[k] = end;
    }
    first = last + 1;
  }
  // Another note struck with note i ends where the next starts: the next
  // goes on from it, and note i is held under them.
  const auto partnerEndsAt = [&](std::size_t i, std::int64_t at) {
    for (std::size_t k = chordFirst[i]; k < after[i]; ++k)
      if (k != i && std::llabs(notes[k].off - at) < legato) return true;
    return false;
  };
  std::vector<std::int64_t> ends(n);
  // The notes sounding where the next note starts, by key: the starts
  // looked at only grow, so the notes are counted in as they begin and out
  // as they end, each once.
  std::array<int, 128> sounding{};
  std::priority_queue<std::pair<std::int64_t, int>, std::vector<std::pair<std::int64_t, int>>, std::greater<>> endings;
  std::size_t begun = 0;
  const auto soundingAt = [&](std::int64_t at) {
    for (; begun < n && notes[begun].on < at; ++begun) {
      ++sounding[notes[begun].start->Key & 0x7F];
      endings.push({notes[begun].off, notes[begun].start->Key & 0x7F});
    }
    for (; !endings.empty() && endings.top().first <= at; endings.pop()) --sounding[static_cast<std::size_t>(endings.top().second)];
  };
  for (std::size_t i = 0; i < n; ++i) {
    const SoundingNote& note = notes[i];
    ends[i] = note.off;
    const auto next = std::lower_bound(notes.begin(), notes.end(), note.on + legato,
                                       [](const SoundingNote& s, std::int64_t at) { return s.on < at; });
    if (next == notes.end() || note.off <= next->on) continue;
    const std::size_t j = static_cast<std::size_t>(next - notes.begin());
    const std::int64_t start = next->on;
    const std::int64_t over = note.off - start;
    const std::int64_t following = after[j] < n ? notes[after[j]].on : INT64_MAX;
    // No other note sounding where the next starts lies nearer it (this
    // one, which sounds then too, lies `distance` from it).
    const auto nearest = [&](int key, int distance) {
      soundingAt(start);
      for (int k = std::max(0, key - distance + 1); k < std::min(128, key + distance); ++k)
        if (sounding[static_cast<std::size_t>(k)] > 0) return false;
      return true;
    };
    const auto near = [&] {
      for (std::size_t k = j; k < after[j]; ++k) {
        if (!hands) hands = handsOf();
        if (!hands->empty() && (*hands)[k] != (*hands)[i]) continue;
        const int distance = std::abs(notes[k].start->Key - note.start->Key);
        if (distance <= kLegatoReach && nearest(notes[k].start->Key, distance)) return true;
      }
      return false;
    };
    // Only a note of the same hand goes on from it: the other hand's note
    // that comes in while it still sounds leaves it its length.
    const auto otherHandOnly = [&](std::size_t from, int leap) {
      if (!twoAtOnce) return false;
      if (!hands) hands = handsOf();
      if (hands->empty()) return false;
      for (std::size_t k = from; k < after[from]; ++k)
        if ((*hands)[k] == (*hands)[i] || std::abs(notes[k].start->Key - note.start->Key) <= leap) return false;
      return true;
    };
    bool played = over < legato && !otherHandOnly(j, kOtherHandsStep);
    if (!played && note.off + legato <= following && note.off < chordEnd[j] && 2 * over <= chordEnd[j] - start &&
        2 * over < note.off - note.on) {
      if (heldUnderItsChord && partnerEndsAt(i, start)) {
        if (heldUnderChord != nullptr && near()) *heldUnderChord = true;
      } else {
        played = near();
      }
    }
    if (played) {
      ends[i] = start;
      continue;
    }
    // Nor into any later note: a bass held to the next bar's, struck a
    // little early, ends where that starts.
    const auto late = std::upper_bound(next, notes.end(), note.off - legato,
                                       [](std::int64_t at, const SoundingNote& s) { return at < s.on; });
    if (late != notes.end() && late->on < note.off &&
        !otherHandOnly(static_cast<std::size_t>(late - notes.begin()), kOtherHandsLeap))
      ends[i] = late->on;
  }
  return ends;
}

// An event of a ring being rebuilt: when, whether it goes before the
// other events of its tick, its place in the ring before, and the node.
struct Placed {
  std::int64_t tick;
  bool first;
  std::size_t order;
  MidiEventNode* node;
};

// Links the ring's nodes in the order of `placed`, each with the ticks to
// the next, the last with those to the track's end, `total`.
void LinkInTime(MidiEventRing& ring, std::vector<Placed>& placed, std::int64_t total) {
  const auto before = [](const Placed& a, const Placed& b) {
    if (a.tick != b.tick) return a.tick < b.tick;
    if (a.first != b.first) return a.first;
    return a.order < b.order;
  };
  // Most rings are in order already.
  if (!std::is_sorted(placed.begin(), placed.end(), before)) std::stable_sort(placed.begin(), placed.end(), before);
  std::vector<MidiEventNode*> nodes;
  nodes.reserve(placed.size());
  for (std::size_t k = 0; k < placed.size(); ++k) {
    const std::int64_t next = k + 1 < placed.size() ? placed[k + 1].tick : std::max(total, placed[k].tick);
    placed[k].node->Ticks = static_cast<std::int32_t>(next - placed[k].tick);
    nodes.push_back(placed[k].node);
  }
  ring.Head().Ticks = static_cast<std::int32_t>(placed.empty() ? total : placed.front().tick);
  ring.Relink(nodes);
}

// A copy of a note's start or end event in another ring.
MidiEventNode& CopyEvent(MidiEventRing& ring, const MidiEventNode& event) {
  MidiEventNode& copy = ring.InsertAfter(*ring.Head().Prev);
  copy.Kind = event.Kind;
  copy.Command = event.Command;
  copy.Key = event.Key;
  copy.Channel = event.Channel;
  copy.Velocity = event.Velocity;
  copy.Flag = 1;
  return copy;
}

// Whether a note of the track sounds on while a later note starts or
// another note ends: most tracks hold no such note, and a chord struck at
// one tick and let go at one is none, however many notes it has.
bool NotesSoundOver(const MidiEventRing& ring) {
  std::int64_t now = ring.Head().Ticks, tick = -1;
  int sounding = 0, older = 0;  // notes sounding; those of them begun before `tick`
  for (const MidiEventNode* c = ring.Head().Next; !c->IsHead(); now += c->Ticks, c = c->Next) {
    const bool start = c->Kind == kMidiNote, end = c->Kind == kMidiEnd && c->Key != 0;
    if (!start && !end) continue;
    if (now != tick) {
      if (older > 0) return true;
      tick = now;
      older = sounding;
    }
    if (start) {
      ++sounding;
    } else if (sounding > 0) {
      --sounding;
      older = std::max(0, older - 1);
    }
  }
  return false;
}

// Whether more than `most` notes of the track start at one tick: a chord
// that rows of digits cannot hold in one.
bool MoreStartTogetherThan(const MidiEventRing& ring, std::size_t most) {
  std::int64_t now = ring.Head().Ticks, tick = -1;
  std::size_t together = 0;
  for (const MidiEventNode* c = ring.Head().Next; !c->IsHead(); now += c->Ticks, c = c->Next) {
    if (c->Kind != kMidiNote) continue;
    together = now == tick ? together + 1 : 1;
    tick = now;
    if (together > most) return true;
  }
  return false;
}

// Moves the end of a note from tick `from` back to tick `to`, where
// another event stands, before the events of that tick.
void MoveEndBack(MidiEventRing& ring, MidiEventNode& end, std::int64_t from, std::int64_t to) {
  // `at` is the tick of before->Next while the walk goes back.
  std::int64_t at = from + end.Ticks;
  MidiEventNode* before = end.Prev;
  before->Ticks += end.Ticks;
  ring.Remove(end);
  while (!before->IsHead() && at - before->Ticks >= to) {
    at -= before->Ticks;
    before = before->Prev;
  }
  end.Ticks = 0;
  ring.PutBackAfter(end, *before);
}

// The lines of one track after the first, each with where it is written,
// as the plan for its notes has it; the first line's place goes to
// `first`. The track keeps the first line and its other events. The ties
// of notes tied over take their numbers from `ties` on.
struct PartedLine {
  MidiEventRing Ring;
  TrackLinePlan::Line Place;
};
std::vector<PartedLine> PartTrack(MidiEventRing& ring, const ImportTiming& timing, int voices, bool rowsHoldOneRhythm,
                                  TrackLinePlan::Line& first, std::uint32_t& ties) {
  std::vector<PartedLine> parted;
  first = {};
  // Rows of digits part a chord of more tones than one of theirs holds.
  if (!NotesSoundOver(ring) && !(rowsHoldOneRhythm && MoreStartTogetherThan(ring, kNumberedChordTones))) return parted;
  std::vector<SoundingNote> notes = SoundingNotesOf(ring);
  if (notes.empty()) return parted;
  const std::int64_t together = timing.TicksPerQuarter / 8;
  // The notes as played, for numbered rows to go back to.
  std::vector<SoundingNote> sounding;
  if (rowsHoldOneRhythm) sounding = notes;
  bool heldUnderChords = false;
  std::vector<std::int64_t> ends = EndsWithoutLegato(
      notes, LegatoOverlap(timing), [&] { return HandsPlaying(notes, together, voices); }, true, &heldUnderChords);
  bool struck = StrikeRolledChords(notes, ends, together);
  TrackLinePlan plan =
      PlanTrackLinesAroundGraceNotes(notes, ends, together, voices, rowsHoldOneRhythm, TrackTicks(ring), timing);
  // On numbered rows a note held under the chord it was struck with keeps
  // its length only where that takes no row more: a row runs through the
  // whole piece.
  if (rowsHoldOneRhythm && heldUnderChords) {
    std::vector<std::int64_t> legatoEnds = EndsWithoutLegato(
        sounding, LegatoOverlap(timing), [&] { return HandsPlaying(sounding, together, voices); }, false);
    const bool legatoStruck = StrikeRolledChords(sounding, legatoEnds, together);
    TrackLinePlan legatoPlan = PlanTrackLinesAroundGraceNotes(sounding, legatoEnds, together, voices,
                                                              rowsHoldOneRhythm, TrackTicks(ring), timing);
    if (legatoPlan.Lines.size() < plan.Lines.size()) {
      notes = std::move(sounding);
      ends = std::move(legatoEnds);
      struck = legatoStruck;
      plan = std::move(legatoPlan);
    }
  }
  const std::vector<std::size_t>& lineOf = plan.LineOf;
  const std::size_t lines = plan.Lines.size();
  first = plan.Lines.front();
  // Most tracks tie no note over: their parts are not looked for.
  const std::vector<std::vector<TiedPart>> parts = plan.TiedOver
                                                       ? TiedPartsOfLines(notes, ends, lineOf, plan.Moves, together)
                                                       : std::vector<std::vector<TiedPart>>(notes.size());
  if (lines == 1 && !struck && !plan.TiedOver) {
    // Only legato to take out: each end moves back over the few events
    // between its note's new end and its old.
    for (std::size_t i = 0; i < notes.size(); ++i)
      if (ends[i] != notes[i].off) MoveEndBack(ring, *notes[i].end, notes[i].off, ends[i]);
    return parted;
  }

  // The track's ring: its events where they were, the starts of its
  // notes where they now are, and their ends before the events of their
  // tick; the notes of the other lines go, and so do the notes tied over,
  // written part by part below. Each event is looked up by its place in
  // the ring.
  constexpr std::int64_t kStays = INT64_MIN;
  std::size_t events = 0;
  for (const MidiEventNode* c = ring.Head().Next; !c->IsHead(); c = c->Next) ++events;
  std::vector<std::int64_t> movedTo(events, kStays);
  std::vector<bool> leaving(events, false);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (lineOf[i] != 0 || !parts[i].empty()) {
      leaving[notes[i].startAt] = leaving[notes[i].endAt] = true;
      continue;
    }
    if (ends[i] != notes[i].off) movedTo[notes[i].endAt] = ends[i];
    if (struck) movedTo[notes[i].startAt] = notes[i].on;
  }
  std::vector<std::vector<Placed>> placed(lines);
  placed[0].reserve(events);
  std::int64_t now = ring.Head().Ticks;
  std::size_t order = 0;
  for (MidiEventNode* c = ring.Head().Next; !c->IsHead(); c = c->Next, ++order) {
    const std::int64_t at = now;
    now += c->Ticks;
    if (leaving[order]) continue;
    if (movedTo[order] == kStays)
      placed[0].push_back({at, false, order, c});
    else
      placed[0].push_back({movedTo[order], c->Kind != kMidiNote, order, c});
  }

  // Each other line in a ring of its own: its notes' starts and ends,
  // the ends before the starts of their tick. A note tied over is written
  // part by part, each in the ring of its line, each part after the first
  // tied from the one before.
  for (std::size_t line = 1; line < lines; ++line) parted.emplace_back().Place = plan.Lines[line];
  std::vector<std::size_t> next(lines, 0);
  next[0] = events;
  const auto write = [&](std::size_t line, std::size_t i, std::int64_t from, std::int64_t to, std::uint32_t tieFrom,
                         std::uint32_t tieOn) {
    MidiEventRing& into = line == 0 ? ring : parted[line - 1].Ring;
    MidiEventNode& start = CopyEvent(into, *notes[i].start);
    start.TieFrom = tieFrom;
    start.TieOn = tieOn;
    placed[line].push_back({from, false, next[line]++, &start});
    placed[line].push_back({to, true, next[line]++, &CopyEvent(into, *notes[i].end)});
  };
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (parts[i].empty()) {
      if (lineOf[i] != 0) write(lineOf[i], i, notes[i].on, ends[i], 0, 0);
      continue;
    }
    // A tie between each two parts, numbered across the import's tracks.
    const std::uint32_t first = ties;
    ties += static_cast<std::uint32_t>(parts[i].size());
    write(lineOf[i], i, notes[i].on, parts[i].front().At, 0, first);
    for (std::size_t k = 0; k < parts[i].size(); ++k) {
      const bool last = k + 1 == parts[i].size();
      write(parts[i][k].Line, i, parts[i][k].At, last ? ends[i] : parts[i][k + 1].At,
            first + static_cast<std::uint32_t>(k), last ? 0 : first + static_cast<std::uint32_t>(k) + 1);
    }
  }
  LinkInTime(ring, placed[0], now);
  for (std::size_t line = 1; line < lines; ++line) LinkInTime(parted[line - 1].Ring, placed[line], 0);
  return parted;
}

}  // namespace

void SeparateHeldLines(std::vector<ImportTrack>& tracks, const ImportTiming& timing, bool rowsHoldOneRhythm) {
  std::vector<ImportTrack> separated;
  const int most = kMaxImportVoices;
  // Every track keeps a voice; the voices left over go to the tracks
  // that need more, in file order.
  int reserved = static_cast<int>(tracks.size());
  int voice = 0;
  std::int32_t part = 0;
  std::uint32_t ties = 1;  // the number of the next tie of a note tied over
  for (ImportTrack& track : tracks) {
    --reserved;
    const int voices = std::max(1, most - voice - reserved);
    TrackLinePlan::Line first;
    std::vector<PartedLine> lines;
    if (timing.TicksPerQuarter > 0) lines = PartTrack(track.Events, timing, voices, rowsHoldOneRhythm, first, ties);
    const std::int32_t program = track.Program;
    track.Voice = voice + first.Voice;
    track.Melody = first.Melody;
    track.Part = part;
    track.Hand = first.Staff;
    int used = first.Voice;
    separated.push_back(std::move(track));
    for (PartedLine& line : lines) {
      ImportTrack& held = separated.emplace_back();
      held.Events = std::move(line.Ring);
      held.Program = program;
      held.Voice = voice + line.Place.Voice;
      held.Melody = line.Place.Melody;
      held.Part = part;
      held.Hand = line.Place.Staff;
      used = std::max(used, line.Place.Voice);
    }
    voice += used + 1;
    ++part;
  }
  tracks = std::move(separated);
}

}  // namespace lor
