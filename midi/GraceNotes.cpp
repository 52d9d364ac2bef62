#include "midi/GraceNotes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

#include "midi/BarQuantising.h"
#include "midi/BarTuplets.h"
#include "midi/SoundingNotes.h"

namespace lor {

namespace {

class GraceFinder {
 public:
  GraceFinder(const ImportTiming& timing)
      : tolerance_(std::max<std::int64_t>(1, timing.TicksPerQuarter / 192)),
        thirtySecond_(timing.TicksPerQuarter / 8.0),
        sixteenth_(timing.TicksPerQuarter / 4.0) {}

  std::int64_t Tolerance() const { return tolerance_; }

  // A length one note value shows, with one dot at most.
  bool OneValue(std::int64_t length) const {
    for (double value = thirtySecond_; value <= 8 * sixteenth_ * 4; value *= 2)
      for (const double dotted : {value, 1.5 * value})
        if (std::abs(static_cast<double>(length) - dotted) <= static_cast<double>(tolerance_)) return true;
    return false;
  }

  // A part of a triplet: two thirds of a plain value, a thirty-second's at
  // the shortest.
  bool TripletPart(std::int64_t length) const {
    for (double value = thirtySecond_; value <= 8 * sixteenth_ * 4; value *= 2)
      if (std::abs(static_cast<double>(length) - value * 2 / 3) <= static_cast<double>(tolerance_)) return true;
    return false;
  }

  // A part of a tuplet of five to seven notes: four n-ths of a plain
  // value, a thirty-second's at the shortest (midi/BarTuplets.h).
  bool TupletPart(std::int64_t length) const {
    for (double value = thirtySecond_; value <= 8 * sixteenth_ * 4; value *= 2)
      for (int notes = kFewestTupletNotes; notes <= kMostTupletNotes; ++notes)
        if (std::abs(static_cast<double>(length) - value * 4 / notes) <= static_cast<double>(tolerance_)) return true;
    return false;
  }

  bool OnSixteenth(std::int64_t at) const {
    const double steps = static_cast<double>(at) / sixteenth_;
    return std::abs(static_cast<double>(at) - std::round(steps) * sixteenth_) <= static_cast<double>(tolerance_);
  }

  // On the grid of sixty-fourths, the finest a written note starts on.
  bool OnFinestGrid(std::int64_t at) const {
    const double finest = sixteenth_ / 4;
    return std::abs(static_cast<double>(at) - std::round(static_cast<double>(at) / finest) * finest) <=
           static_cast<double>(tolerance_);
  }

  bool Short(std::int64_t length) const { return static_cast<double>(length) <= thirtySecond_ + tolerance_; }
  double Sixteenth() const { return sixteenth_; }

 private:
  std::int64_t tolerance_;
  double thirtySecond_;
  double sixteenth_;
};

// Where the last note or rest before notes[first] began, in its line:
// that note's start, or its end when a rest lies between. A silence
// shorter than a sixty-fourth, the finest value written, is no rest: the
// note was played a little short, or the next a little late. Notes still
// sounding when notes[first] starts are another line's, held under it;
// a few are looked past, and where only such notes come before, the line
// began with the track.
std::int64_t LastEventStart(const std::vector<SoundingNote>& notes, const std::vector<std::int64_t>& ends,
                            std::size_t first, const GraceFinder& finder) {
  constexpr std::size_t kHeldLookedPast = 8;
  const std::int64_t on = notes[first].on;
  for (std::size_t k = first, looked = 0; k-- > 0 && looked <= kHeldLookedPast; ++looked) {
    if (ends[k] > on + finder.Tolerance() || notes[k].on + finder.Tolerance() >= on) continue;
    const double rest = std::max(static_cast<double>(finder.Tolerance()), finder.Sixteenth() / 4);
    return static_cast<double>(on - ends[k]) > rest ? ends[k] : notes[k].on;
  }
  return 0;
}

// Unlinks a note's start and end, giving their ticks to the nodes before them.
void TakeOut(MidiEventRing& track, const SoundingNote& note) {
  for (MidiEventNode* node : {note.start, note.end}) {
    node->Prev->Ticks += node->Ticks;
    track.Remove(*node);
  }
}

// The index of the track's first note that is not a grace note leading
// into the notes after it: short, and followed by the next note as it ends.
std::size_t FirstNoteAfterLeadingGraces(const std::vector<SoundingNote>& notes, const GraceFinder& finder) {
  std::size_t k = 0;
  while (k < notes.size() && k + 1 < notes.size() && finder.Short(notes[k].off - notes[k].on) &&
         notes[k + 1].on <= notes[k].off + finder.Tolerance())
    ++k;
  return k;
}

// Takes `ticks` away from the time before `node`, from the nodes just
// before it backwards.
void ShortenTimeBefore(MidiEventNode& node, std::int64_t ticks) {
  for (MidiEventNode* n = node.Prev; ticks > 0; n = n->Prev) {
    const std::int64_t taken = std::min<std::int64_t>(ticks, n->Ticks);
    n->Ticks -= static_cast<std::int32_t>(taken);
    ticks -= taken;
    if (n->IsHead()) break;
  }
}

// How many notes of the tracks start on the grid most of the music stands
// on, counted from `from` ticks after the tracks' start: on the
// sixteenths, and then on the sixths of a beat that triplets stand on; a
// finer grid would find a piece shifted by a time near a sixty-fourth on
// it either way, and a piece shifted by a sixth of a beat stands on the
// sixths either way.
std::pair<std::size_t, std::size_t> NotesOnGridAfter(const std::vector<ImportTrack>& tracks, std::int64_t from,
                                                     const GraceFinder& finder) {
  const double tol = static_cast<double>(finder.Tolerance());
  const auto on = [&](double x, double step) { return std::abs(x - std::round(x / step) * step) <= tol; };
  std::pair<std::size_t, std::size_t> count{0, 0};
  for (const ImportTrack& track : tracks) {
    std::int64_t at = track.Events.Head().Ticks - from;
    for (const MidiEventNode* c = track.Events.Head().Next; !c->IsHead(); at += c->Ticks, c = c->Next) {
      if (c->Kind != kMidiNote) continue;
      const auto x = static_cast<double>(at);
      count.first += on(x, finder.Sixteenth());
      count.second += on(x, finder.Sixteenth() * 2 / 3);
    }
  }
  return count;
}

}  // namespace

namespace {

// The leading grace notes of the tracks: per track its notes of the first
// beat and the index of the note the grace notes before it lead to; the
// time of the music's first beat, 0 where the file does not start so
// (TakeOutLeadingGraceNotes).
struct LeadingGraces {
  std::vector<std::vector<SoundingNote>> notes;
  std::vector<std::size_t> mains;
  std::int64_t start = 0;
};

LeadingGraces FindLeadingGraces(std::vector<ImportTrack>& tracks, const ImportTiming& timing) {
  LeadingGraces found;
  if (timing.TicksPerQuarter <= 0) return found;
  const GraceFinder finder(timing);
  const std::int64_t tol = finder.Tolerance();
  std::vector<std::vector<SoundingNote>>& notes = found.notes;
  std::vector<std::size_t>& mains = found.mains;
  std::int64_t start = -1;
  bool graces = false;
  // The notes of each track's first beat can be leading grace notes, with
  // the note they lead to: a run of them, however many, stands before the
  // first downbeat.
  const auto lead = static_cast<std::int64_t>(4 * finder.Sixteenth()) + tol;
  for (ImportTrack& track : tracks) {
    notes.push_back(SoundingNotesOf(track.Events, lead));
    mains.push_back(FirstNoteAfterLeadingGraces(notes.back(), finder));
    if (mains.back() >= notes.back().size()) continue;
    graces = graces || mains.back() > 0;
    const std::int64_t on = notes.back()[mains.back()].on;
    start = start < 0 ? on : std::min(start, on);
  }
  // The music's first beat stands where the graces lead to: a time no
  // note value makes.
  if (!graces || start <= 0 || start > lead) return found;
  // A start that a written value makes exactly (a pickup of a
  // thirty-second after a sixty-fourth) is the music's own.
  if ((16 * start) % timing.TicksPerQuarter == 0) return found;
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    if (mains[t] >= notes[t].size()) continue;
    const SoundingNote& main = notes[t][mains[t]];
    if (mains[t] > 0 ? std::abs(main.on - start) > tol : main.on < start) return found;
  }
  // The file plays the whole piece that much later only where its notes
  // stand on the grid of written values from there; where they stand on
  // it from the file's start, the grace notes were played on the beat and
  // took their time from their note, and every note keeps its time.
  if (NotesOnGridAfter(tracks, start, finder) <= NotesOnGridAfter(tracks, 0, finder)) return found;
  found.start = start;
  return found;
}

}  // namespace

std::int64_t LeadingGraceShift(std::vector<ImportTrack>& tracks, const ImportTiming& timing) {
  return FindLeadingGraces(tracks, timing).start;
}

std::int64_t TakeOutLeadingGraceNotes(std::vector<ImportTrack>& tracks, const ImportTiming& timing) {
  LeadingGraces found = FindLeadingGraces(tracks, timing);
  if (found.start == 0) return 0;
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    std::vector<SoundingNote>& notes = found.notes[t];
    const std::size_t main = found.mains[t];
    if (main >= notes.size()) continue;
    MidiEventNode& note = *notes[main].start;
    // The note keeps the last of a longer run of grace notes as its own.
    for (std::size_t k = 0; k < main; ++k) {
      if (k + kMostGraces >= main) note.Graces[note.GraceCount++] = notes[k].start->Key;
      TakeOut(tracks[t].Events, notes[k]);
    }
    ShortenTimeBefore(note, found.start);
  }
  return found.start;
}

std::vector<GraceRun> FindGraceRuns(const std::vector<SoundingNote>& notes, const std::vector<std::int64_t>& ends,
                                   std::int64_t trackEnd, const ImportTiming& timing) {
  std::vector<GraceRun> runs;
  if (timing.TicksPerQuarter <= 0) return runs;
  const GraceFinder finder(timing);
  const std::int64_t tol = finder.Tolerance();
  const std::size_t n = notes.size();
  auto isShort = [&](std::size_t k) { return finder.Short(ends[k] - notes[k].on); };
  // Per note: the first note that starts later than it and the notes
  // starting with it, and how many short notes start with it (itself
  // among them); one walk each.
  std::vector<std::size_t> later(n);
  std::vector<std::size_t> shortsTogether(n, 0);
  for (std::size_t k = 0, from = 0, to = 0, shorts = 0; k < n; ++k) {
    while (to < n && notes[to].on <= notes[k].on + tol) shorts += isShort(to++);
    while (notes[from].on + tol < notes[k].on) shorts -= isShort(from++);
    later[k] = to;
    shortsTogether[k] = shorts;
  }
  // A grace note is a short note that no other short note starts with: a
  // note starting with it and held past it is another line's.
  auto alone = [&](std::size_t k) { return isShort(k) && shortsTogether[k] == 1; };
  for (std::size_t first = 0; first < n; ++first) {
    // A run of short single notes, each ending by the next one's start.
    GraceRun run;
    std::size_t main = first;
    while (run.Count < kMostGraces && alone(main) && later[main] < n) {
      const std::int64_t gap = notes[later[main]].on - notes[main].on;
      if (gap > ends[main] - notes[main].on + tol || !finder.Short(gap)) break;
      run.Graces[run.Count++] = main;
      main = later[main];
    }
    if (run.Count == 0) continue;
    // A run of equal short notes of one note value (a slide or a trill's
    // end written in thirty-seconds, a triplet of thirty-seconds), or the
    // last notes of such a run, are notes: a grace note is a lone short
    // note before its note.
    const auto length = [&](std::size_t k) { return ends[k] - notes[k].on; };
    const auto equalValue = [&](std::size_t a, std::size_t b) {
      return std::llabs(length(a) - length(b)) <= tol && (finder.OneValue(length(a)) || finder.TripletPart(length(a)) || finder.TupletPart(length(a)));
    };
    bool written = false;
    for (std::size_t k = 1; k < run.Count && !written; ++k) written = equalValue(run.Graces[0], run.Graces[k]);
    if (!written && first > 0 && alone(first - 1) && std::llabs(ends[first - 1] - notes[first].on) <= tol)
      written = equalValue(first - 1, first);
    if (written) continue;
    const SoundingNote& lead = notes[main];
    const std::int64_t graces = lead.on - notes[first].on;
    const std::int64_t mainLength = ends[main] - lead.on;
    if (static_cast<double>(graces) > finder.Sixteenth() + tol || mainLength < 2 * graces) continue;
    const std::int64_t before = notes[first].on - LastEventStart(notes, ends, first, finder);
    // Before the beat, the graces took their time from what sounded before
    // them: that no longer has one value's length, or, longer than a
    // sixteenth, ends off the grid every written note starts on (a note
    // tied over three beats and a half had no one value's length before).
    const bool beforeBeat = finder.OnSixteenth(lead.on) && before > 0 &&
                            ((!finder.OneValue(before) && finder.OneValue(before + graces)) ||
                             (static_cast<double>(before) >= finder.Sixteenth() && !finder.OnFinestGrid(notes[first].on)));
    // On the beat, the note took its time from the graces: its length, or
    // in a part played detached its room up to the next note, no longer has
    // one value's length and has it with the graces' time.
    const std::int64_t room = (later[main] < n ? notes[later[main]].on : trackEnd) - lead.on;
    const auto tookTime = [&](std::int64_t length) { return !finder.OneValue(length) && finder.OneValue(length + graces); };
    run.OnBeat = !beforeBeat && finder.OnSixteenth(notes[first].on) &&
                 (tookTime(mainLength) || (room > mainLength + tol && tookTime(room)));
    if (!beforeBeat && !run.OnBeat) continue;
    run.Main = main;
    runs.push_back(run);
    first = main;
  }
  return runs;
}

void TakeOutGraceNotes(MidiEventRing& track, const ImportTiming& timing) {
  const std::vector<SoundingNote> notes = SoundingNotesOf(track);
  std::vector<std::int64_t> ends(notes.size());
  for (std::size_t k = 0; k < notes.size(); ++k) ends[k] = notes[k].off;
  // Where the track ends, times counted as SoundingNotesOf counts them.
  std::int64_t trackEnd = track.Head().Ticks;
  for (const MidiEventNode* c = track.Head().Next; !c->IsHead(); c = c->Next) trackEnd += c->Ticks;
  for (const GraceRun& run : FindGraceRuns(notes, ends, trackEnd, timing)) {
    MidiEventNode& target = *notes[run.Main].start;
    for (std::size_t k = 0; k < run.Count; ++k) target.Graces[target.GraceCount++] = notes[run.Graces[k]].start->Key;
    // Played on the beat, the note takes the graces' time: it starts where
    // they did and ends where it did.
    const std::int64_t graceTicks = notes[run.Main].on - notes[run.Graces[0]].on;
    for (std::size_t k = 0; k < run.Count; ++k) TakeOut(track, notes[run.Graces[k]]);
    if (run.OnBeat && target.Prev->Ticks >= graceTicks) {
      target.Prev->Ticks -= static_cast<std::int32_t>(graceTicks);
      target.Ticks += static_cast<std::int32_t>(graceTicks);
    }
  }
}

void TakeOutCrowdedNotes(MidiEventRing& track, const ImportTiming& timing) {
  const double finest = timing.TicksPerQuarter / (4.0 * std::max(1, timing.FinestPerSixteenth));
  if (finest <= 0) return;
  // The parts of the shortest triplets the metre is searched for may stand
  // closer than the finest grid: notes on their thirds keep their places.
  const double third = static_cast<double>(ShortestTripletSpan(timing)) / 3;
  const auto thirdPoint = [&](std::int64_t onset) -> std::int64_t {
    if (third <= 0 || third >= finest) return -1;
    const double steps = static_cast<double>(onset) / third;
    return std::fabs(steps - std::round(steps)) * 8 <= 1 ? std::llround(steps) : -1;
  };
  // So may the notes of the shortest tuplets of five to seven: a note on
  // an n-th of that span and the note before it on the n-th before keep
  // theirs, where a note starts on every n-th of the span (a tuplet whose
  // note is held over parts is none the score holds). A file rounds such
  // places to its ticks, so a note a tick off one stands on it; a note on
  // the grid of sixty-fourths near one does not.
  const double tupletSpan = static_cast<double>(ShortestTupletSpan(timing));
  std::vector<std::int64_t> onsets;
  if (tupletSpan > 0) {
    std::int64_t tick = 0;
    for (const MidiEventNode* c = track.Head().Next; !c->IsHead(); tick += c->Ticks, c = c->Next)
      if (c->Kind == kMidiNote && c->Ticks > 0) onsets.push_back(tick);
  }
  const auto struckAt = [&](double place) {
    const auto near = std::lower_bound(onsets.begin(), onsets.end(), static_cast<std::int64_t>(std::floor(place - 1)));
    return near != onsets.end() && std::fabs(static_cast<double>(*near) - place) <= 1;
  };
  const auto tupletPoint = [&](std::int64_t onset, int notes) -> std::int64_t {
    const double part = tupletSpan / notes;
    if (part <= 0 || part >= finest) return -1;
    const double steps = static_cast<double>(onset) / part;
    return std::fabs(steps - std::round(steps)) * part <= 1 ? std::llround(steps) : -1;
  };
  const auto wholeTuplet = [&](std::int64_t point, int notes) {
    const std::int64_t first = point / notes * notes;
    for (std::int64_t p = first; p < first + notes; ++p)
      if (!struckAt(static_cast<double>(p) * tupletSpan / notes)) return false;
    return true;
  };
  std::int64_t lastOnset = -1;
  std::int64_t at = 0;
  MidiEventNode* last = nullptr;  // the last note, when it is a single note
  std::int64_t lastPoint = 0;     // where it stands on the finest grid
  std::int64_t lastThird = -1;    // and on the thirds of a triplet's span
  for (MidiEventNode* c = track.Head().Next; !c->IsHead(); c = c->Next) {
    const std::int64_t onset = at;
    at += c->Ticks;
    // Chord tones stand with the note after them.
    if (c->Kind != kMidiNote || c->Ticks == 0) continue;
    const std::int64_t point = std::llround(static_cast<double>(onset) / finest);
    const std::int64_t onThird = thirdPoint(onset);
    bool apart = onThird >= 0 && lastThird >= 0 && onThird != lastThird;
    for (int notes = kFewestTupletNotes; notes <= kMostTupletNotes && !apart && lastOnset >= 0; ++notes) {
      const std::int64_t here = tupletPoint(onset, notes), before = tupletPoint(lastOnset, notes);
      apart = here >= 0 && before >= 0 && here == before + 1 && here / notes == before / notes && wholeTuplet(here, notes);
    }
    const bool chord = c->Prev->Kind == kMidiNote && c->Prev->Ticks == 0;
    if (last != nullptr && point == lastPoint && !apart &&
        last->GraceCount + 1 + c->GraceCount <= static_cast<int>(kMostGraces)) {
      // In the order played: the earlier note's grace notes, that note, this one's.
      std::array<std::uint8_t, 4> graces{};
      std::size_t n = 0;
      for (std::uint8_t k = 0; k < last->GraceCount; ++k) graces[n++] = last->Graces[k];
      graces[n++] = last->Key;
      for (std::uint8_t k = 0; k < c->GraceCount; ++k) graces[n++] = c->Graces[k];
      c->Graces = graces;
      c->GraceCount = static_cast<std::uint8_t>(n);
      last->Prev->Ticks += last->Ticks;
      track.Remove(*last);
    }
    last = chord ? nullptr : c;
    lastPoint = point;
    lastThird = onThird;
    lastOnset = onset;
  }
}

}  // namespace lor
