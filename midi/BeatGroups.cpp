// MIDI import, `MarkBarlineEvents` and `MarkBeatGroups`
// (midi/BarQuantising.h): the nodes a bar line follows, and the groups of
// short notes that are beamed together.
#include <cstdint>
#include <vector>

#include "midi/BarQuantising.h"

namespace lor {

namespace {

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
