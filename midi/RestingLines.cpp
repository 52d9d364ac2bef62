#include "midi/RestingLines.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>

#include "midi/MidiImportState.h"

namespace lor {

namespace {

// A chord joins notes an octave apart at most from the tones it joins.
constexpr int kFoldedChordReach = 12;
// What writing a note in a line of the other hand costs, in semitones of
// distance from the line's register: a hand's own line first.
constexpr int kOtherHandsLine = 12;

// The notes of one line that start together: they move as one.
struct Chord {
  std::int64_t on = 0, end = 0;
  int low = INT_MAX, high = INT_MIN;
  std::vector<std::size_t> notes;
};

class LineFolder {
 public:
  LineFolder(const std::vector<SoundingNote>& notes, const std::vector<std::int64_t>& ends, std::int64_t together,
             TrackLinePlan& plan)
      : notes_(notes),
        ends_(ends),
        together_(together),
        plan_(plan),
        members_(plan.Lines.size()),
        added_(plan.Lines.size()) {
    for (std::size_t i = 0; i < notes.size(); ++i) members_[plan.LineOf[i]].push_back(i);
  }

  void Run() {
    while (FoldOne()) {
    }
    Compact();
  }

 private:
  int Key(std::size_t note) const { return notes_[note].start->Key; }

  // The ticks the line sounds: its notes follow one another in the order
  // of their starts.
  std::int64_t Sounding(std::size_t line) const {
    std::int64_t total = 0, reached = INT64_MIN;
    for (const std::size_t i : members_[line]) {
      const std::int64_t from = std::max(notes_[i].on, reached);
      if (ends_[i] > from) total += ends_[i] - from;
      reached = std::max(reached, ends_[i]);
    }
    return total;
  }

  // Folds the line sounding least (of lines sounding as long, the one of
  // fewer notes) that fits into the others, never a hand's line sounding
  // longest, which the hand's music is read in; false where none does.
  bool FoldOne() {
    struct Candidate {
      std::int64_t sounding;
      std::size_t notes, line;
      bool operator<(const Candidate& o) const {
        return sounding != o.sounding ? sounding < o.sounding : notes != o.notes ? notes < o.notes : line > o.line;
      }
    };
    std::vector<Candidate> lines;
    for (std::size_t l = 0; l < members_.size(); ++l)
      if (!members_[l].empty()) lines.push_back({Sounding(l), members_[l].size(), l});
    std::sort(lines.begin(), lines.end());
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const int staff = plan_.Lines[lines[k].line].Staff;
      const bool longest = std::none_of(lines.begin() + static_cast<std::ptrdiff_t>(k) + 1, lines.end(),
                                        [&](const Candidate& c) { return plan_.Lines[c.line].Staff == staff; });
      if (!longest && Fold(lines[k].line)) return true;
    }
    return false;
  }

  // Whether the notes of `in` (in the order of their starts) leave room
  // for the chord: none sounds while it does but a chord of other keys
  // struck and let go with it, whose tones are counted into `tones` and
  // their keys into `low` and `high`.
  bool LeavesRoom(const std::vector<std::size_t>& in, const Chord& c, std::size_t& tones, int& low, int& high) const {
    const auto after = std::lower_bound(in.begin(), in.end(), c.end,
                                        [&](std::size_t i, std::int64_t at) { return notes_[i].on < at; });
    // A line's chords follow one another: once one has ended before the
    // chord starts, so have all before it.
    for (auto k = after; k != in.begin();) {
      const std::size_t i = *--k;
      if (ends_[i] + together_ <= c.on) break;
      if (ends_[i] <= c.on) continue;
      // Struck and let go with it, give or take a hundred-and-twenty-eighth
      // (a quarter of a chord's spread): the chord's length is theirs.
      const std::int64_t spread = together_ / 4;
      if (std::llabs(notes_[i].on - c.on) > spread || std::llabs(ends_[i] - c.end) > spread) return false;
      if (std::any_of(c.notes.begin(), c.notes.end(), [&](std::size_t n) { return Key(n) == Key(i); })) return false;
      ++tones;
      low = std::min(low, Key(i));
      high = std::max(high, Key(i));
    }
    return true;
  }

  // What writing the chord in the line costs, or nothing where it does not
  // fit: the line rests while the chord sounds, or what sounds in it then
  // is a chord struck and let go with it, with room and within reach.
  std::optional<double> Cost(const Chord& c, std::size_t line, int staff) const {
    std::size_t tones = 0;
    int low = INT_MAX, high = INT_MIN;
    if (!LeavesRoom(members_[line], c, tones, low, high) || !LeavesRoom(added_[line], c, tones, low, high))
      return std::nullopt;
    if (tones > 0) {
      if (tones + c.notes.size() > static_cast<std::size_t>(kNumberedChordTones)) return std::nullopt;
      if (c.low < low - kFoldedChordReach || c.high > high + kFoldedChordReach) return std::nullopt;
    }
    // The line's register about the chord: its notes just before and after.
    const std::vector<std::size_t>& in = members_[line];
    const double middle = (c.low + c.high) / 2.0;
    double distance = tones > 0 ? 0 : std::numeric_limits<double>::infinity();
    const auto at = std::lower_bound(in.begin(), in.end(), c.on,
                                     [&](std::size_t i, std::int64_t on) { return notes_[i].on < on; });
    if (at != in.end()) distance = std::min(distance, std::abs(Key(*at) - middle));
    if (at != in.begin()) distance = std::min(distance, std::abs(Key(*std::prev(at)) - middle));
    if (!added_[line].empty()) distance = std::min(distance, std::abs(Key(added_[line].back()) - middle));
    if (plan_.Lines[line].Staff != staff) distance += kOtherHandsLine;
    return distance;
  }

  // The line where the chord costs least; none where it fits in none.
  std::optional<std::size_t> Host(const Chord& c, std::size_t line) const {
    std::optional<double> least;
    std::optional<std::size_t> into;
    for (std::size_t l = 0; l < members_.size(); ++l) {
      if (l == line || members_[l].empty()) continue;
      const std::optional<double> cost = Cost(c, l, plan_.Lines[line].Staff);
      if (cost && (!least || *cost < *least)) {
        least = cost;
        into = l;
      }
    }
    return into;
  }

  // Writes each chord of the line, in the order of their starts, in the
  // line where it costs least; false, with nothing moved, where some chord
  // fits in none. The chords taken wait in added_ till all have a place.
  bool Fold(std::size_t line) {
    const std::vector<std::size_t>& own = members_[line];
    Chord c;
    for (std::size_t k = 0; k < own.size();) {
      c.on = notes_[own[k]].on;
      c.end = 0;
      c.low = INT_MAX;
      c.high = INT_MIN;
      c.notes.clear();
      for (; k < own.size() && notes_[own[k]].on == c.on; ++k) {
        c.end = std::max(c.end, ends_[own[k]]);
        c.low = std::min(c.low, Key(own[k]));
        c.high = std::max(c.high, Key(own[k]));
        c.notes.push_back(own[k]);
      }
      // A grace note or a run of them stays with the note it leads to.
      const std::optional<std::size_t> into = c.end - c.on < together_ ? std::nullopt : Host(c, line);
      if (!into) {
        for (std::vector<std::size_t>& a : added_) a.clear();
        return false;
      }
      added_[*into].insert(added_[*into].end(), c.notes.begin(), c.notes.end());
    }
    const auto byStart = [&](std::size_t a, std::size_t b) { return notes_[a].on < notes_[b].on; };
    for (std::size_t l = 0; l < members_.size(); ++l) {
      if (added_[l].empty()) continue;
      std::vector<std::size_t> merged;
      merged.reserve(members_[l].size() + added_[l].size());
      std::merge(members_[l].begin(), members_[l].end(), added_[l].begin(), added_[l].end(),
                 std::back_inserter(merged), byStart);
      members_[l] = std::move(merged);
      added_[l].clear();
    }
    members_[line].clear();
    return true;
  }

  // The lines left, in their order, a voice each.
  void Compact() {
    std::vector<TrackLinePlan::Line> kept;
    for (std::size_t l = 0; l < members_.size(); ++l) {
      if (members_[l].empty()) continue;
      TrackLinePlan::Line place = plan_.Lines[l];
      place.Voice = static_cast<int>(kept.size());
      for (const std::size_t i : members_[l]) plan_.LineOf[i] = kept.size();
      kept.push_back(place);
    }
    plan_.Lines = std::move(kept);
  }

  const std::vector<SoundingNote>& notes_;
  const std::vector<std::int64_t>& ends_;
  const std::int64_t together_;
  TrackLinePlan& plan_;
  // Per line, its notes in the order of their starts, and those a fold
  // would give it.
  std::vector<std::vector<std::size_t>> members_, added_;
};

}  // namespace

std::int64_t SoundingTicks(std::vector<std::pair<std::int64_t, std::int64_t>> spans) {
  std::sort(spans.begin(), spans.end());
  std::int64_t total = 0, reached = INT64_MIN;
  for (const auto& [on, end] : spans) {
    const std::int64_t from = std::max(on, reached);
    if (end > from) total += end - from;
    reached = std::max(reached, end);
  }
  return total;
}

void FoldLinesOfRests(const std::vector<SoundingNote>& notes, const std::vector<std::int64_t>& ends,
                      std::int64_t together, TrackLinePlan& plan) {
  if (plan.Lines.size() < 2 || !plan.Moves.empty()) return;
  LineFolder(notes, ends, together, plan).Run();
}

}  // namespace lor
