#include "midi/GraceNotes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "midi/SoundingNotes.h"

namespace lor {

namespace {

constexpr std::size_t kMostGraces = 4;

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

// Where the last note or rest before notes[first] began: that note's start,
// or its end when a rest lies between. A silence shorter than a
// sixty-fourth, the finest value written, is no rest: the note was played
// a little short, or the next a little late.
std::int64_t LastEventStart(const std::vector<SoundingNote>& notes, std::size_t first, const GraceFinder& finder) {
  if (first == 0) return 0;
  const SoundingNote& before = notes[first - 1];
  const double rest = std::max(static_cast<double>(finder.Tolerance()), finder.Sixteenth() / 4);
  return static_cast<double>(notes[first].on - before.off) > rest ? before.off : before.on;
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
  while (k < notes.size() && k < kMostGraces && k + 1 < notes.size() && finder.Short(notes[k].off - notes[k].on) &&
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

}  // namespace

std::int64_t TakeOutLeadingGraceNotes(std::vector<ImportTrack>& tracks, const ImportTiming& timing) {
  if (timing.TicksPerQuarter <= 0) return 0;
  const GraceFinder finder(timing);
  const std::int64_t tol = finder.Tolerance();
  std::vector<std::vector<SoundingNote>> notes;
  std::vector<std::size_t> mains;
  std::int64_t start = -1;
  bool graces = false;
  // Only the notes of each track's first sixteenth can be leading grace
  // notes, with the note they lead to.
  const auto lead = static_cast<std::int64_t>(finder.Sixteenth()) + tol;
  for (ImportTrack& track : tracks) {
    notes.push_back(SoundingNotesOf(track.Events, lead));
    mains.push_back(FirstNoteAfterLeadingGraces(notes.back(), finder));
    if (mains.back() >= notes.back().size()) continue;
    graces = graces || mains.back() > 0;
    const std::int64_t on = notes.back()[mains.back()].on;
    start = start < 0 ? on : std::min(start, on);
  }
  // The music's first beat stands where the graces lead to: a time no
  // note value makes, a sixteenth at most after the start.
  if (!graces || start <= 0 || static_cast<double>(start) > finder.Sixteenth() + static_cast<double>(tol)) return 0;
  const double finest = timing.TicksPerQuarter / 16.0;
  if (std::abs(static_cast<double>(start) - std::round(static_cast<double>(start) / finest) * finest) <= static_cast<double>(tol))
    return 0;
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    if (mains[t] >= notes[t].size()) continue;
    const SoundingNote& main = notes[t][mains[t]];
    if (mains[t] > 0 ? std::abs(main.on - start) > tol : main.on < start) return 0;
  }
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    if (mains[t] >= notes[t].size()) continue;
    MidiEventNode& main = *notes[t][mains[t]].start;
    for (std::size_t k = 0; k < mains[t]; ++k) {
      main.Graces[main.GraceCount++] = notes[t][k].start->Key;
      TakeOut(tracks[t].Events, notes[t][k]);
    }
    ShortenTimeBefore(main, start);
  }
  return start;
}

void TakeOutGraceNotes(MidiEventRing& track, const ImportTiming& timing) {
  if (timing.TicksPerQuarter <= 0) return;
  const GraceFinder finder(timing);
  const std::int64_t tol = finder.Tolerance();
  const std::vector<SoundingNote> notes = SoundingNotesOf(track);
  // Where the track ends, times counted as SoundingNotesOf counts them.
  std::int64_t trackEnd = track.Head().Ticks;
  for (const MidiEventNode* c = track.Head().Next; !c->IsHead(); c = c->Next) trackEnd += c->Ticks;
  auto alone = [&](std::size_t k) {
    return (k == 0 || notes[k - 1].on + tol < notes[k].on) && (k + 1 == notes.size() || notes[k].on + tol < notes[k + 1].on);
  };
  for (std::size_t first = 0; first < notes.size(); ++first) {
    // A run of short single notes, each ending by the next one's start.
    std::size_t main = first;
    while (main < notes.size() && main - first < kMostGraces && alone(main) && finder.Short(notes[main].off - notes[main].on) &&
           main + 1 < notes.size() && notes[main + 1].on - notes[main].on <= notes[main].off - notes[main].on + tol &&
           finder.Short(notes[main + 1].on - notes[main].on))
      ++main;
    if (main == first || main >= notes.size()) continue;
    const SoundingNote& lead = notes[main];
    const std::int64_t graces = lead.on - notes[first].on;
    const std::int64_t mainLength = lead.off - lead.on;
    if (static_cast<double>(graces) > finder.Sixteenth() + tol || mainLength < 2 * graces) continue;
    const std::int64_t before = notes[first].on - LastEventStart(notes, first, finder);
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
    const std::int64_t room = (main + 1 < notes.size() ? notes[main + 1].on : trackEnd) - lead.on;
    const auto tookTime = [&](std::int64_t length) { return !finder.OneValue(length) && finder.OneValue(length + graces); };
    const bool onBeat = !beforeBeat && finder.OnSixteenth(notes[first].on) &&
                        (tookTime(mainLength) || (room > mainLength + tol && tookTime(room)));
    if (!beforeBeat && !onBeat) continue;
    MidiEventNode& target = *lead.start;
    for (std::size_t k = first; k < main; ++k) target.Graces[target.GraceCount++] = notes[k].start->Key;
    // Played on the beat, the note takes the graces' time: it starts where
    // they did and ends where it did.
    const std::int64_t graceTicks = graces;
    for (std::size_t k = first; k < main; ++k) TakeOut(track, notes[k]);
    if (onBeat && target.Prev->Ticks >= graceTicks) {
      target.Prev->Ticks -= static_cast<std::int32_t>(graceTicks);
      target.Ticks += static_cast<std::int32_t>(graceTicks);
    }
    first = main;
  }
}

void TakeOutCrowdedNotes(MidiEventRing& track, const ImportTiming& timing) {
  const double finest = timing.TicksPerQuarter / (4.0 * std::max(1, timing.FinestPerSixteenth));
  if (finest <= 0) return;
  std::int64_t at = 0;
  MidiEventNode* last = nullptr;  // the last note, when it is a single note
  std::int64_t lastPoint = 0;     // where it stands on the finest grid
  for (MidiEventNode* c = track.Head().Next; !c->IsHead(); c = c->Next) {
    const std::int64_t onset = at;
    at += c->Ticks;
    // Chord tones stand with the note after them.
    if (c->Kind != kMidiNote || c->Ticks == 0) continue;
    const std::int64_t point = std::llround(static_cast<double>(onset) / finest);
    const bool chord = c->Prev->Kind == kMidiNote && c->Prev->Ticks == 0;
    if (last != nullptr && point == lastPoint && last->GraceCount + 1 + c->GraceCount <= static_cast<int>(kMostGraces)) {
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
  }
}

}  // namespace lor
