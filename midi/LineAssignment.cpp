#include "midi/LineAssignment.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

namespace lor {

namespace {

// A chord joins notes an octave apart at most, from one to the next: two
// hands of a piano in one rhythm stay two lines.
constexpr int kChordReach = 12;
// What leaving a line that has just ended without a note costs, in
// semitones of distance: a melody goes on rather than rest while the
// chord below it takes its note.
constexpr double kLineLeftResting = 7;
// Notes that start and end together less than a fifth apart cost so much
// less than a fifth, in semitones of distance, to part into two lines.
constexpr int kCloseInAChord = 7;
// What a note twice or half as long as the chord its line played last
// costs, in semitones of distance: a held bass goes on under chords
// that reach down to it, a line of quarters under a held note.
constexpr double kLengthWeight = 1.5;
// What a note joining a chord that ends elsewhere costs besides, where no
// line may begin: more than the way to any free line, since the note then
// loses its length; and what leaving a note to be placed alone then
// costs: far more, since it must then join or cut a line anyway.
constexpr double kJoinedAtItsEnd = 48;
constexpr double kLeftAlone = 100;
// The most notes starting at one time whose lines are chosen together; a
// larger crowd is placed note by note.
constexpr std::size_t kMostAtOnce = 16;

// A line's register is the keys of its last few notes: a run or a
// broken chord keeps the ground it has covered, not only its last note.
constexpr std::size_t kRegisterNotes = 8;

// Sorts the few lines or notes of one start, keeping the order of equals,
// without the buffer a stable sort takes.
template <typename Before>
void SortFew(std::vector<std::size_t>& items, Before before) {
  for (std::size_t i = 1; i < items.size(); ++i)
    for (std::size_t j = i; j > 0 && before(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
}

struct NoteLine {
  std::int64_t chordStart = 0;
  std::int64_t chordEnd = 0;
  std::vector<std::size_t> chord;
  int low = 0, high = 0;  // of the chord sounding last
  std::array<int, kRegisterNotes> recent{};
  std::size_t heard = 0;  // notes taken, the last kRegisterNotes of them in `recent`
  // The chord that went on top of the line's held notes last (GoOnTop):
  // where it starts and ends; no start before one has.
  std::int64_t topStart = -1, topEnd = 0;

  // How far the key lies from the line's register: from the nearest of
  // its last notes.
  int Distance(int key) const {
    int nearest = INT_MAX;
    for (std::size_t k = 0; k < std::min(heard, kRegisterNotes); ++k)
      nearest = std::min(nearest, std::abs(key - recent[k]));
    return nearest;
  }
  // How far the key lies from the chord sounding last.
  int ChordDistance(int key) const { return key < low ? low - key : key > high ? key - high : 0; }
  double Middle() const {
    const std::size_t n = std::min(heard, kRegisterNotes);
    double sum = 0;
    for (std::size_t k = 0; k < n; ++k) sum += recent[k];
    return n == 0 ? 0 : sum / static_cast<double>(n);
  }
  void Begin(std::int64_t on, std::int64_t end) {
    chordStart = on;
    chordEnd = end;
    chord.clear();
    topStart = -1;
  }
  void Take(std::size_t note, int key) {
    if (chord.empty()) low = high = key;
    chord.push_back(note);
    low = std::min(low, key);
    high = std::max(high, key);
    recent[heard++ % kRegisterNotes] = key;
  }
};

class LineAssigner {
 public:
  LineAssigner(const std::vector<SoundingNote>& notes, std::vector<std::int64_t>& ends, const LineLimits& limits,
               LineTieOvers* ties)
      : notes_(notes), ends_(ends), limits_(limits), ties_(ties), lineOf_(notes.size(), 0) {}

  std::vector<std::size_t> Run() {
    std::vector<std::size_t>& order = order_;
    order.resize(notes_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // At one start the note that ends first, the highest first, chooses
    // first: the line that moves on stays the track's, the held notes go
    // below it.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      if (notes_[a].on != notes_[b].on) return notes_[a].on < notes_[b].on;
      if (ends_[a] != ends_[b]) return ends_[a] < ends_[b];
      return Key(a) > Key(b);
    });
    for (std::size_t first = 0; first < order.size();) {
      std::size_t last = first;
      while (last < order.size() && notes_[order[last]].on == notes_[order[first]].on) ++last;
      PlaceOnset(first, last, notes_[order[first]].on);
      first = last;
    }
    return lineOf_;
  }

 private:
  int Key(std::size_t note) const { return notes_[note].start->Key; }

  bool Free(const NoteLine& l, std::int64_t on) const { return l.chordEnd <= on; }
  bool BegunWith(const NoteLine& l, std::int64_t on) const {
    return on - l.chordStart <= limits_.Together && l.chordEnd > on;
  }
  // The note may join the line's chord: begun with it, ending with it,
  // within reach.
  bool Joins(const NoteLine& l, std::size_t note, std::int64_t on) const {
    return BegunWith(l, on) && std::llabs(ends_[note] - l.chordEnd) <= limits_.Together &&
           l.ChordDistance(Key(note)) <= kChordReach && l.chord.size() < limits_.MostChordTones;
  }

  void Put(std::size_t note, std::size_t line) {
    lines_[line].Take(note, Key(note));
    lineOf_[note] = line;
  }

  // The notes starting at `on`, in the order they choose, given lines
  // together: highest note to highest line, each line free then taking a
  // chord of notes that end together, each chord begun just before
  // taking notes that end with it, at the least distance between the
  // notes and their lines' registers. A note too far from every line,
  // and the notes of a crowd, are placed one by one after. The group is
  // order_[first, last).
  void PlaceOnset(std::size_t first, std::size_t last, std::int64_t on) {
    const auto from = order_.begin() + static_cast<std::ptrdiff_t>(first);
    const auto to = order_.begin() + static_cast<std::ptrdiff_t>(last);
    nextStart_ = last < order_.size() ? notes_[order_[last]].on : INT64_MAX;
    std::vector<std::size_t>& targets = targets_;
    targets.clear();
    for (std::size_t l = 0; l < lines_.size(); ++l)
      if (Free(lines_[l], on) || BegunWith(lines_[l], on)) targets.push_back(l);
    std::vector<std::size_t>& left = left_;
    left.clear();
    if (targets.empty() || last - first > kMostAtOnce) {
      left.assign(from, to);
    } else {
      middles_.resize(lines_.size());
      for (const std::size_t l : targets) middles_[l] = lines_[l].Middle();
      SortFew(targets, [&](std::size_t a, std::size_t b) { return middles_[a] > middles_[b]; });
      std::vector<std::size_t>& high = high_;
      high.assign(from, to);
      SortFew(high, [&](std::size_t a, std::size_t b) { return Key(a) > Key(b); });
      const std::vector<int>& chosen = ChooseTogether(high, targets, on);
      std::vector<bool>& begun = begun_;
      begun.assign(lines_.size(), false);
      for (std::size_t i = 0; i < high.size(); ++i) {
        if (chosen[i] < 0) continue;
        const std::size_t line = targets[static_cast<std::size_t>(chosen[i])];
        if (Free(lines_[line], on) && !begun[line]) {
          lines_[line].Begin(on, ends_[high[i]]);
          begun[line] = true;
        }
        // A note joined to a chord that ends elsewhere ends with it.
        if (std::llabs(ends_[high[i]] - lines_[line].chordEnd) > limits_.Together)
          ends_[high[i]] = lines_[line].chordEnd;
        Put(high[i], line);
      }
      for (auto note = from; note != to; ++note) {
        const auto at = std::find(high.begin(), high.end(), *note);
        if (chosen[static_cast<std::size_t>(at - high.begin())] < 0) left.push_back(*note);
      }
    }
    for (const std::size_t note : left) PlaceAlone(note, on);
  }

  // For each note of `high` (highest first), the index in `targets`
  // (highest line first) of its line, or -1 for a note left to be placed
  // alone: the lines never cross, a free line's notes lie within reach of
  // each other and end together, unless no line is left for a note, and
  // the choice costs least. Kept in chosen_ until the next choice.
  const std::vector<int>& ChooseTogether(const std::vector<std::size_t>& high, const std::vector<std::size_t>& targets,
                                  std::int64_t on) {
    const std::size_t k = high.size(), m = targets.size();
    // What a line that takes none of the notes costs.
    std::vector<double>& resting = resting_;
    resting.assign(m + 1, 0);
    for (std::size_t t = 0; t < m; ++t) {
      const NoteLine& l = lines_[targets[t]];
      const bool justEnded = Free(l, on) && l.chordEnd >= on - limits_.Together;
      resting[t + 1] = resting[t] + (justEnded ? kLineLeftResting : 0);
    }
    const auto restingBetween = [&](int from, int to) {  // targets after `from` and before `to`
      return resting[static_cast<std::size_t>(to)] - resting[static_cast<std::size_t>(from + 1)];
    };
    constexpr double kNone = std::numeric_limits<double>::infinity();
    const auto lengthMiss = [](std::int64_t a, std::int64_t b) {
      return kLengthWeight * std::fabs(std::log2(static_cast<double>(std::max<std::int64_t>(1, a)) /
                                                 static_cast<double>(std::max<std::int64_t>(1, b))));
    };
    const auto distance = [&](std::size_t t, std::size_t i) {
      const NoteLine& l = lines_[targets[t]];
      return l.Distance(Key(high[i])) + lengthMiss(ends_[high[i]] - on, l.chordEnd - l.chordStart);
    };
    // Where no line may begin, a note may take the end of the chord it
    // joins; where lines tie over, it is placed alone, to keep its end.
    const bool full = lines_.size() >= limits_.MostLines;
    const auto endMiss = [&](std::size_t i, std::int64_t chordEnd) {
      if (std::llabs(ends_[high[i]] - chordEnd) <= limits_.Together) return 0.0;
      return full && !limits_.TieOver ? kJoinedAtItsEnd + lengthMiss(ends_[high[i]] - on, chordEnd - on) : kNone;
    };
    // What giving the note the line costs as the first note the line
    // takes, and as a later one after `last`, the line's chord ending
    // with `first`; kNone where it may not.
    // The tones a line's chord holds with the note, `given` of them given
    // it here, at most.
    const auto roomFor = [&](std::size_t t, std::size_t given) {
      const NoteLine& l = lines_[targets[t]];
      return (Free(l, on) ? 0 : l.chord.size()) + given <= limits_.MostChordTones;
    };
    const auto start = [&](std::size_t t, std::size_t i) {
      const NoteLine& l = lines_[targets[t]];
      if (Free(l, on)) return distance(t, i);
      if (l.ChordDistance(Key(high[i])) > kChordReach || !roomFor(t, 1)) return kNone;
      return distance(t, i) + endMiss(i, l.chordEnd);
    };
    const auto goOn = [&](std::size_t t, std::size_t first, std::size_t last, std::size_t i) {
      if (!roomFor(t, i - first + 1)) return kNone;
      if (!Free(lines_[targets[t]], on)) return start(t, i);
      if (Key(high[last]) - Key(high[i]) > kChordReach) return kNone;
      return distance(t, i) + endMiss(i, ends_[high[first]]);
    };
    const double skip = full ? kLeftAlone : limits_.FarFromLine;
    // A state after some notes: the last line given a note (-1 none), the
    // first and the last note it was given.
    const std::size_t states = 1 + m * k * k;
    const auto encode = [&](int t, std::size_t first, std::size_t last) {
      return t < 0 ? std::size_t{0} : 1 + (static_cast<std::size_t>(t) * k + first) * k + last;
    };
    std::vector<double>& cost = cost_;
    std::vector<double>& next = next_;
    cost.assign(states, kNone);
    next.assign(states, kNone);
    // Per note and state: the state before and the line chosen (-1 none).
    std::vector<std::pair<std::size_t, int>>& back = back_;
    back.assign((k + 1) * states, {0, -1});
    cost[0] = 0;
    for (std::size_t i = 0; i < k; ++i) {
      std::fill(next.begin(), next.end(), kNone);
      const auto offer = [&](std::size_t to, double c, std::size_t from, int line) {
        if (c < next[to]) {
          next[to] = c;
          back[(i + 1) * states + to] = {from, line};
        }
      };
      for (std::size_t s = 0; s < states; ++s) {
        if (cost[s] == kNone) continue;
        int t = -1;
        std::size_t first = 0, last = 0;
        if (s > 0) {
          t = static_cast<int>((s - 1) / (k * k));
          first = (s - 1) / k % k;
          last = (s - 1) % k;
        }
        offer(s, cost[s] + skip, s, -1);
        if (t >= 0)
          if (const double c = goOn(static_cast<std::size_t>(t), first, last, i); c < kNone)
            offer(encode(t, first, i), cost[s] + c, s, t);
        const double split = t >= 0 ? ChordSplit(high[last], high[i]) : 0;
        for (std::size_t u = static_cast<std::size_t>(t + 1); u < m; ++u)
          if (const double c = start(u, i); c < kNone)
            offer(encode(static_cast<int>(u), i, i), cost[s] + c + split + restingBetween(t, static_cast<int>(u)), s,
                  static_cast<int>(u));
      }
      cost.swap(next);
    }
    std::size_t best = 0;
    double least = kNone;
    for (std::size_t s = 0; s < states; ++s) {
      if (cost[s] == kNone) continue;
      const int t = s == 0 ? -1 : static_cast<int>((s - 1) / (k * k));
      const double total = cost[s] + restingBetween(t, static_cast<int>(m));
      if (total < least) {
        least = total;
        best = s;
      }
    }
    std::vector<int>& chosen = chosen_;
    chosen.assign(k, -1);
    for (std::size_t i = k; i-- > 0;) {
      const auto [from, line] = back[(i + 1) * states + best];
      chosen[i] = line;
      best = from;
    }
    return chosen;
  }

  // What parting two notes that start and end together, `upper` above
  // `lower`, into two lines costs: a chord's close notes stay together,
  // and where no line may begin and lines tie over so does a chord within
  // an octave while another note of the track comes in under it, which
  // then finds a line free rather than tie (an octave held in the bass
  // under chords struck off the beat).
  double ChordSplit(std::size_t upper, std::size_t lower) const {
    if (std::llabs(ends_[upper] - ends_[lower]) > limits_.Together) return 0;
    const int apart = Key(upper) - Key(lower);
    if (apart <= kChordReach && limits_.TieOver && lines_.size() >= limits_.MostLines &&
        nextStart_ < std::min(ends_[upper], ends_[lower]) - limits_.Together)
      return kLineLeftResting + kCloseInAChord;
    return std::max(0, kCloseInAChord - apart);
  }

  // One note on its own: into a chord begun with it that ends with it,
  // else a line of its own while one may begin, else the nearest free
  // line, else the chord begun with it within reach that ends nearest its
  // end, else the line that ends first (of lines that end together the one
  // begun last), cut short where the note starts.
  void PlaceAlone(std::size_t note, std::int64_t on) {
    const int key = Key(note);
    const auto nearest = [&](auto fits) {
      std::size_t best = lines_.size();
      for (std::size_t l = 0; l < lines_.size(); ++l)
        if (fits(lines_[l]) && (best == lines_.size() || lines_[l].Distance(key) < lines_[best].Distance(key)))
          best = l;
      return best;
    };
    if (const std::size_t l = nearest([&](const NoteLine& line) { return Joins(line, note, on); }); l < lines_.size()) {
      Put(note, l);
      return;
    }
    if (lines_.size() < limits_.MostLines) {
      lines_.emplace_back().Begin(on, ends_[note]);
      Put(note, lines_.size() - 1);
      return;
    }
    if (const std::size_t l = nearest([&](const NoteLine& line) { return Free(line, on); }); l < lines_.size()) {
      lines_[l].Begin(on, ends_[note]);
      Put(note, l);
      return;
    }
    if (limits_.TieOver && ties_ != nullptr && (JoinTop(note, on) || GoOnTop(note, on) || TakeLineTiedAway(note, on))) {
      ties_->Any = true;
      return;
    }
    // A chord with room for the note first, then one within reach, then
    // the end nearest the note's.
    std::size_t with = lines_.size();
    const auto better = [&](std::size_t l, std::size_t than) {
      const bool room = lines_[l].chord.size() < limits_.MostChordTones;
      const bool roomThan = lines_[than].chord.size() < limits_.MostChordTones;
      if (room != roomThan) return room;
      const bool reach = lines_[l].ChordDistance(key) <= kChordReach;
      const bool reachThan = lines_[than].ChordDistance(key) <= kChordReach;
      if (reach != reachThan) return reach;
      const std::int64_t miss = std::llabs(ends_[note] - lines_[l].chordEnd);
      const std::int64_t missThan = std::llabs(ends_[note] - lines_[than].chordEnd);
      return miss < missThan || (miss == missThan && lines_[l].Distance(key) < lines_[than].Distance(key));
    };
    for (std::size_t l = 0; l < lines_.size(); ++l)
      if (BegunWith(lines_[l], on) && (with == lines_.size() || better(l, with))) with = l;
    if (with < lines_.size()) {
      // Where lines tie over, the note keeps its end: the line holds it,
      // or the chord's longer notes, on, tied, in the chords it takes next.
      if (limits_.TieOver && ties_ != nullptr)
        ties_->Any = ties_->Any || ends_[note] != lines_[with].chordEnd;
      else
        ends_[note] = lines_[with].chordEnd;
      Put(note, with);
      return;
    }
    // Of lines that end together, the one begun last: a note held under
    // the notes that came in over it keeps its length.
    NoteLine& first = *std::min_element(lines_.begin(), lines_.end(), [&](const NoteLine& a, const NoteLine& b) {
      if (std::llabs(a.chordEnd - b.chordEnd) > limits_.Together) return a.chordEnd < b.chordEnd;
      return a.chordStart > b.chordStart;
    });
    for (const std::size_t k : first.chord) ends_[k] = std::min(ends_[k], on);
    first.Begin(on, ends_[note]);
    Put(note, static_cast<std::size_t>(&first - lines_.data()));
  }

  // The line's notes sounding at `on`, all begun more than a chord's
  // spread before it, so that they go on tied from there: how many, and
  // the highest key among them; none (0) where some note sounding then
  // was begun with the note at hand or the line is free.
  struct HeldOver {
    std::size_t count = 0;
    int highest = -1;
  };
  HeldOver HeldOverAt(const NoteLine& l, std::int64_t on) const {
    HeldOver held;
    for (const std::size_t k : l.chord) {
      if (ends_[k] <= on) continue;
      if (on - notes_[k].on <= limits_.Together) return {};
      ++held.count;
      held.highest = std::max(held.highest, Key(k));
    }
    return held;
  }

  // The note goes on top of a line whose notes sounding at `on` were all
  // begun before and lie below it, the one whose top note lies nearest
  // below, so that the lines do not cross: it is the chord's top note,
  // which the chord sounds as, and they go on tied under it. False where
  // no line is so.
  bool GoOnTop(std::size_t note, std::int64_t on) {
    const int key = Key(note);
    std::size_t into = lines_.size();
    int under = -1;  // the highest note held over in the line chosen
    for (std::size_t l = 0; l < lines_.size(); ++l) {
      const HeldOver held = HeldOverAt(lines_[l], on);
      if (held.count == 0 || held.highest >= key || held.count + 1 > limits_.MostChordTones) continue;
      if (into == lines_.size() || held.highest > under ||
          (held.highest == under && lines_[l].Distance(key) < lines_[into].Distance(key))) {
        into = l;
        under = held.highest;
      }
    }
    if (into == lines_.size()) return false;
    lines_[into].chordEnd = std::max(lines_[into].chordEnd, ends_[note]);
    lines_[into].topStart = on;
    lines_[into].topEnd = ends_[note];
    Put(note, into);
    return true;
  }

  // The note joins the chord that went on top of a line's held notes with
  // it, ending with it and within reach: the tones struck together over a
  // held note stay one chord.
  bool JoinTop(std::size_t note, std::int64_t on) {
    for (NoteLine& l : lines_) {
      if (l.topStart < 0 || on - l.topStart > limits_.Together || std::llabs(ends_[note] - l.topEnd) > limits_.Together ||
          l.ChordDistance(Key(note)) > kChordReach || l.chord.size() >= limits_.MostChordTones)
        continue;
      l.chordEnd = std::max(l.chordEnd, ends_[note]);
      Put(note, static_cast<std::size_t>(&l - lines_.data()));
      return true;
    }
    return false;
  }

  // The nearest line whose notes sounding at `on` were all begun before
  // goes on, tied, in another such line, where they sound tied on with
  // its notes; the note takes the line. False where no two lines are so.
  bool TakeLineTiedAway(std::size_t note, std::int64_t on) {
    const int key = Key(note);
    std::vector<HeldOver> held(lines_.size());
    for (std::size_t l = 0; l < lines_.size(); ++l) held[l] = HeldOverAt(lines_[l], on);
    std::size_t away = lines_.size();
    for (std::size_t l = 0; l < lines_.size(); ++l)
      if (held[l].count > 0 && (away == lines_.size() || lines_[l].Distance(key) < lines_[away].Distance(key)))
        away = l;
    if (away == lines_.size()) return false;
    std::size_t into = lines_.size();
    const double middle = lines_[away].Middle();
    for (std::size_t l = 0; l < lines_.size(); ++l) {
      if (l == away || held[l].count == 0 || held[l].count + held[away].count > limits_.MostChordTones) continue;
      if (into == lines_.size() || std::fabs(lines_[l].Middle() - middle) < std::fabs(lines_[into].Middle() - middle))
        into = l;
    }
    if (into == lines_.size()) return false;
    NoteLine& from = lines_[away];
    NoteLine& to = lines_[into];
    for (const std::size_t k : from.chord) {
      if (ends_[k] <= on) continue;
      ties_->Moves.push_back({k, on, into});
      to.Take(k, Key(k));
      to.chordEnd = std::max(to.chordEnd, ends_[k]);
    }
    from.Begin(on, ends_[note]);
    Put(note, away);
    return true;
  }

  const std::vector<SoundingNote>& notes_;
  std::vector<std::int64_t>& ends_;
  const LineLimits& limits_;
  LineTieOvers* ties_;
  std::vector<NoteLine> lines_;
  std::vector<std::size_t> lineOf_;
  // Kept from one start to the next, so that a choice allocates nothing.
  std::vector<std::size_t> order_, targets_, high_, left_;
  std::vector<bool> begun_;
  std::vector<double> resting_, cost_, next_, middles_;
  std::vector<std::pair<std::size_t, int>> back_;
  std::vector<int> chosen_;
  // Where the next notes after those being placed start.
  std::int64_t nextStart_ = INT64_MAX;
};

}  // namespace

std::vector<std::size_t> AssignLines(const std::vector<SoundingNote>& notes, std::vector<std::int64_t>& ends,
                                     const LineLimits& limits, LineTieOvers* ties) {
  return LineAssigner(notes, ends, limits, ties).Run();
}

std::vector<std::vector<TiedPart>> TiedPartsOfLines(const std::vector<SoundingNote>& notes,
                                                    const std::vector<std::int64_t>& ends,
                                                    const std::vector<std::size_t>& lineOf,
                                                    const std::vector<LineMove>& moves, std::int64_t together) {
  const std::size_t n = notes.size();
  std::vector<std::vector<TiedPart>> parts(n);
  if (n == 0) return parts;
  // Per note, where it goes on in another line, in the order of the moves.
  std::vector<std::vector<TiedPart>> moved(n);
  for (const LineMove& m : moves) moved[m.Note].push_back({m.At, m.Line});
  // Each stretch of a note in one line: from, to, line, note.
  struct Stretch {
    std::int64_t from, to;
    std::size_t line, note;
  };
  std::vector<Stretch> stretches;
  std::size_t lines = 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::int64_t from = notes[i].on;
    std::size_t line = lineOf[i];
    for (const TiedPart& m : moved[i]) {
      stretches.push_back({from, m.At, line, i});
      from = m.At;
      line = m.Line;
    }
    stretches.push_back({from, ends[i], line, i});
  }
  for (const Stretch& st : stretches) lines = std::max(lines, st.line + 1);
  // Per line, the starts and ends of its stretches in rising order.
  std::vector<std::vector<std::int64_t>> times(lines);
  for (const Stretch& st : stretches) {
    if (ends[st.note] - notes[st.note].on <= together) continue;
    times[st.line].push_back(st.from);
    times[st.line].push_back(st.to);
  }
  for (std::vector<std::int64_t>& t : times) {
    std::sort(t.begin(), t.end());
    t.erase(std::unique(t.begin(), t.end()), t.end());
  }
  for (const Stretch& st : stretches) {
    std::vector<TiedPart>& p = parts[st.note];
    if (st.from != notes[st.note].on) p.push_back({st.from, st.line});
    const std::vector<std::int64_t>& t = times[st.line];
    // A part is cut off only where it is longer than a chord's spread.
    const std::int64_t first = st.from + (st.from == notes[st.note].on ? together : 0);
    const std::int64_t last = st.to - (st.to == ends[st.note] ? together : 0);
    for (auto at = std::upper_bound(t.begin(), t.end(), first); at != t.end() && *at < last; ++at)
      if (*at > st.from) p.push_back({*at, st.line});
  }
  return parts;
}

}  // namespace lor
