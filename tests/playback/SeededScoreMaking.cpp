#include <algorithm>
#include <array>
#include <random>

#include "core/PageGeometry.h"
#include "tests/playback/SeededRoads.h"
#include "tests/playback/SeededScore.h"

namespace lor::test {

namespace {

// ---- the generator

class Generator {
 public:
  Generator(std::uint32_t seed, int numerator, int denominator, bool numberedVoices)
      : rng_(seed), numberedVoices_(numberedVoices) {
    s_.denominator = denominator;
    unit_ = 4.0 / denominator;
    Make(numerator);
  }
  SeededScore Score() { return s_; }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // A bar of `units` beats of the metre's note value for a voice.
  std::vector<SeededNote> Bar(int voice, int units, bool lastOfPiece) {
    std::vector<SeededNote> notes;
    const bool staff = s_.Staff(voice);
    const int home = staff ? 2 : 2 - 3 * voice;
    const auto tone = [&] { return home + Pick(8) - 2; };
    for (int u = 0; u < units;) {
      const int left = units - u;
      const int shape = Pick(10);
      SeededNote n;
      n.value = unit_;
      n.steps = {tone()};
      if (shape == 0 && unit_ <= 1) {
        n.steps.clear();  // a rest
      } else if (shape == 1 && !staff && voice == 0) {
        // A chord: a third and a fifth above a tone of the middle octave.
        const int root = Pick(3);
        n.steps = {root, root + 2, root + 4};
      } else if (shape == 1 && staff) {
        n.steps = {n.steps[0], n.steps[0] + 2};
      } else if (shape == 2 && left >= 2 && unit_ <= 2) {
        n.value = 2 * unit_;  // two beats as one note
        notes.push_back(n);
        u += 2;
        continue;
      } else if (shape == 3 && left >= 2 && unit_ <= 1 && unit_ >= 0.25) {
        // A dotted note and the half beat after it.
        n.dotted = true;
        notes.push_back(n);
        SeededNote after;
        after.value = unit_ / 2;
        after.steps = {tone()};
        notes.push_back(after);
        u += 2;
        continue;
      } else if (shape == 4 && unit_ >= 0.25 && unit_ <= 2) {
        // Three notes of half a beat in the time of one.
        for (int k = 1; k <= 3; ++k) {
          SeededNote t;
          t.value = unit_ / 2;
          t.steps = {tone()};
          t.triplet = k;
          notes.push_back(t);
        }
        ++u;
        continue;
      } else if (shape == 5 && (left >= 2 || !lastOfPiece)) {
        n.tiedToNext = true;  // into the next note, of the same tone
      }
      notes.push_back(n);
      ++u;
    }
    return notes;
  }

  void Make(int numerator) {
    s_.voices = 1 + Pick(2);
    if (numberedVoices_) {
      // A numbered score, its lower voice now and then on a staff.
      if (s_.voices == 2 && Pick(3) == 0) s_.staffVoices = 2;
    } else {
      s_.staffVoices = (1u << s_.voices) - 1;
    }
    constexpr std::array kKeyIndices{2, 9, 7, 4};
    s_.keyIndex = kKeyIndices[static_cast<std::size_t>(Pick(4))];
    s_.sharps = Pick(5) - 2;
    // A bar of two voices stays on a row (a triplet takes three columns for
    // a beat); a single voice's may run on.
    const int rowColumns = ColumnCount - FirstNoteColumn - 2;
    SeededNote beat;
    beat.value = unit_;
    int widest = 0;
    for (int v = 0; v < s_.voices; ++v) widest = std::max(widest, 3 * numerator * NoteColumns(beat, s_.Staff(v)) + 1);
    if (s_.voices == 2 && widest > rowColumns) {
      s_.voices = 1;
      s_.staffVoices &= 1u;
    }
    const SeededRoad road = PickRoad(Pick(13), numerator, rng_);
    s_.boundaries = road.boundaries;
    s_.endings = road.endings;
    s_.road = road.road;
    s_.what = road.what;
    s_.changeAt = road.changeAt;
    s_.pickup = road.pickupUnits > 0;
    const int bars = static_cast<int>(s_.boundaries.size()) - 1;
    // Now and then the metre changes, from a bar of a piece without a
    // pickup on.
    if (s_.changeAt < 0 && !s_.pickup && Pick(4) == 0) {
      s_.changeAt = 1 + Pick(bars - 1);
      s_.what += ", a metre change";
    }
    const int changed = std::max(1, numerator + (numerator > 2 ? -1 : 1));
    for (int bar = 0; bar < bars; ++bar) {
      int units = s_.changeAt >= 0 && bar >= s_.changeAt ? changed : numerator;
      s_.numerators.push_back(units);
      if (s_.pickup && bar == 0) units = road.pickupUnits;
      if (s_.pickup && bar == road.pickupRestBar) units = numerator - road.pickupUnits;
      std::vector<std::vector<SeededNote>> voices;
      for (int v = 0; v < s_.voices; ++v) voices.push_back(Bar(v, units, bar + 1 == bars));
      s_.bars.push_back(voices);
    }
    shortBar_ = -1;
    if (!s_.pickup && Pick(2) == 0) ShortBar(1 + Pick(bars - 1));
    // Now and then the key changes where a bar starts a system.
    if (Pick(3) == 0) {
      s_.keyChangeAt = 1 + Pick(bars - 1);
      const auto old = std::find(kKeyIndices.begin(), kKeyIndices.end(), s_.keyIndex) - kKeyIndices.begin();
      s_.newKeyIndex = kKeyIndices[static_cast<std::size_t>(old + 1 + Pick(3)) % kKeyIndices.size()];
      s_.newSharps = s_.sharps + (s_.sharps < 2 ? 1 + Pick(2) : -1 - Pick(2));
      s_.what += ", a key change";
    }
    s_.numberedTiesAtOnce = Pick(2) == 0;
    Ties();
    OctaveLine();
    Graces();
  }

  // A bar short of its metre: its last notes erased, silent for the rest,
  // in every voice or in the first only. Not a triplet's.
  void ShortBar(int bar) {
    const bool all = Pick(2) == 0;
    const int drop = 1 + Pick(2);
    bool shortened = false;
    for (int v = 0; v < (all ? s_.voices : 1); ++v) {
      std::vector<SeededNote>& notes = s_.bars[static_cast<std::size_t>(bar)][static_cast<std::size_t>(v)];
      for (int k = 0; k < drop && notes.size() > 1 && notes.back().triplet == 0; ++k) {
        notes.pop_back();
        shortened = true;
      }
    }
    if (!shortened) return;
    shortBar_ = bar;
    s_.what += ", a short bar";
  }

  // True where the road always goes on from the bar into the next over a
  // plain bar line in the same metre and key: a tie may lead over it.
  bool AlwaysGoesOn(int bar) const {
    if (bar + 1 >= static_cast<int>(s_.bars.size()) || s_.changeAt == bar + 1 || s_.keyChangeAt == bar + 1 ||
        bar == shortBar_)
      return false;
    if (s_.boundaries[static_cast<std::size_t>(bar + 1)].keys != std::vector<int>{kBar}) return false;
    for (std::size_t r = 0; r < s_.road.size(); ++r)
      if (s_.road[r] == bar && (r + 1 >= s_.road.size() || s_.road[r + 1] != bar + 1)) return false;
    return true;
  }

  std::vector<SeededNote>& Notes(std::size_t bar, int v) { return s_.bars[bar][static_cast<std::size_t>(v)]; }

  // The note after (bar, i) that a tie from it may lead into, over the bar
  // line where the road always goes on; nullptr where there is none.
  SeededNote* NextOf(std::size_t bar, int v, std::size_t i) {
    std::vector<SeededNote>& notes = Notes(bar, v);
    if (i + 1 < notes.size()) return &notes[i + 1];
    if (AlwaysGoesOn(static_cast<int>(bar)) && !Notes(bar + 1, v).empty()) return &Notes(bar + 1, v).front();
    return nullptr;
  }

  // A tie leads into a note of the same tone, and on from it, now and
  // then, into the next: one tone held over several notes.
  void Ties() {
    // The last note of every voice is tied into nothing.
    for (auto& voice : s_.bars.back())
      if (!voice.empty()) voice.back().tiedToNext = false;
    for (std::size_t bar = 0; bar < s_.bars.size(); ++bar)
      for (int v = 0; v < s_.voices; ++v) {
        std::vector<SeededNote>& notes = Notes(bar, v);
        for (std::size_t i = 0; i < notes.size(); ++i) {
          SeededNote& n = notes[i];
          if (!n.tiedToNext) continue;
          SeededNote* next = NextOf(bar, v, i);
          if (next == nullptr || next->steps.size() != 1 || n.steps.size() != 1 || next->triplet != 0 ||
              n.triplet != 0 || n.dotted || next->dotted) {
            n.tiedToNext = false;
            continue;
          }
          next->steps = n.steps;
          if (Pick(2) == 0) next->tiedToNext = true;
        }
      }
    for (auto& voice : s_.bars.back())
      if (!voice.empty()) voice.back().tiedToNext = false;
  }

  bool TiedInto(std::size_t bar, int v, std::size_t i) {
    if (i > 0) return Notes(bar, v)[i - 1].tiedToNext;
    return bar > 0 && !Notes(bar - 1, v).empty() && Notes(bar - 1, v).back().tiedToNext;
  }

  // An octave line over a bar of a voice, up or down, from a single note
  // on to the end of the bar, now and then: never where a tie leads into
  // or out of it (a tie joins one pitch), nor up from where an ending's
  // start or end mark may stand (the program keeps the two apart).
  void OctaveLine() {
    if (Pick(3) != 0) return;
    const std::size_t bar = static_cast<std::size_t>(Pick(static_cast<int>(s_.bars.size())));
    const int v = Pick(s_.voices);
    std::vector<SeededNote>& notes = Notes(bar, v);
    if (notes.empty()) return;
    const std::size_t from = static_cast<std::size_t>(Pick(static_cast<int>(notes.size())));
    const int line = Pick(2) == 0 ? 1 : -1;
    const bool endingMark = std::any_of(s_.endings.begin(), s_.endings.end(), [&](const Ending& e) {
      return (from == 0 && e.firstBar == static_cast<int>(bar)) ||
             (from + 1 == notes.size() && e.lastBar == static_cast<int>(bar));
    });
    if (notes[from].steps.size() != 1 || TiedInto(bar, v, from) || notes.back().tiedToNext ||
        (line > 0 && endingMark))
      return;
    notes[from].octaveLine = line;
    s_.what += line > 0 ? ", an octave line up" : ", an octave line down";
  }

  // Grace notes now and then before a note that is struck (no rest, no
  // triplet's, none a tie leads into): one or two a step or two off it on a
  // numbered row, one on a staff.
  void Graces() {
    if (Pick(3) != 0) return;
    bool any = false;
    for (std::size_t bar = 0; bar < s_.bars.size(); ++bar)
      for (int v = 0; v < s_.voices; ++v) {
        std::vector<SeededNote>& notes = Notes(bar, v);
        for (std::size_t i = 0; i < notes.size(); ++i) {
          SeededNote& n = notes[i];
          if (n.steps.empty() || n.triplet != 0 || TiedInto(bar, v, i) || Pick(6) != 0) continue;
          const int count = s_.Staff(v) ? 1 : 1 + Pick(2);
          for (int k = 0; k < count; ++k) n.graces.push_back(n.steps.front() + (Pick(2) == 0 ? 1 : -1) * (1 + Pick(2)));
          any = true;
        }
      }
    if (any) s_.what += ", grace notes";
  }

  std::mt19937 rng_;
  bool numberedVoices_;
  SeededScore s_;
  double unit_ = 1;
  int shortBar_ = -1;
};

}  // namespace

SeededScore MakeSeededScore(std::uint32_t seed, int numerator, int denominator, bool numberedVoices) {
  return Generator(seed, numerator, denominator, numberedVoices).Score();
}

}  // namespace lor::test
