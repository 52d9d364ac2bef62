#include "tests/playback/SeededScore.h"

#include <algorithm>
#include <array>
#include <random>
#include <sstream>

#include "core/PageGeometry.h"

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
    s_.keyIndex = std::array{2, 9, 7, 4}[static_cast<std::size_t>(Pick(4))];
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
    Road(numerator);
  }

  // True where the road always goes on from the bar into the next over a
  // plain bar line in the same metre: a tie may lead over it.
  bool AlwaysGoesOn(int bar) const {
    if (bar + 1 >= static_cast<int>(s_.bars.size()) || s_.changeAt == bar + 1) return false;
    if (s_.boundaries[static_cast<std::size_t>(bar + 1)].keys != std::vector<int>{kBar}) return false;
    for (std::size_t r = 0; r < s_.road.size(); ++r)
      if (s_.road[r] == bar && (r + 1 >= s_.road.size() || s_.road[r + 1] != bar + 1)) return false;
    return true;
  }

  // The bars, the bar lines between them and the road through them, in
  // one of the arrangements a musician meets.
  void Road(int numerator) {
    const int shape = Pick(11);
    std::vector<Boundary>& b = s_.boundaries;
    int bars = 0;
    const auto boundaries = [&](int count) {
      bars = count;
      b.assign(static_cast<std::size_t>(count + 1), Boundary{{kBar}});
      b.front().keys.clear();
    };
    const auto road = [&](std::initializer_list<int> order) { s_.road = order; };
    switch (shape) {
      case 0:  // A B C D, the metre changing for the last two
        boundaries(4);
        road({0, 1, 2, 3});
        s_.changeAt = 2;
        s_.what = "bars";
        break;
      case 1:  // A |: B :| C
        boundaries(3);
        b[1].keys = {kRepeatStart};
        b[2].keys = {kRepeatEnd};
        road({0, 1, 1, 2});
        s_.what = "a repeat";
        break;
      case 2:  // |: A :| B, from the start
        boundaries(2);
        b[0].keys = {kRepeatStart};
        b[1].keys = {kRepeatEnd};
        road({0, 0, 1});
        s_.what = "a repeat from the start";
        break;
      case 3:  // A :| B, back to the start
        boundaries(2);
        b[1].keys = {kRepeatEnd};
        road({0, 0, 1});
        s_.what = "a repeat's end alone";
        break;
      case 4:  // A |: B [1. C :| [2. D ] E
        boundaries(5);
        b[1].keys = {kRepeatStart};
        b[3].keys = {kRepeatEnd};
        s_.endings = {{"1.", 2, 2, Pick(2) == 0}, {"2.", 3, 3, true}};
        road({0, 1, 2, 1, 3, 4});
        s_.what = "first and second endings";
        break;
      case 5:  // A FINE B D.C.
        boundaries(2);
        b[1].keys = {kFine};
        b[2].keys = {kDaCapo};
        road({0, 1, 0});
        s_.what = "D.C. al Fine";
        break;
      case 6:  // A SEGNO B FINE C D.S.
        boundaries(3);
        b[1].keys = {kSegno};
        b[2].keys = {kFine};
        b[3].keys = {kDalSegno};
        road({0, 1, 2, 1});
        s_.what = "D.S. al Fine";
        break;
      case 7:  // A FINE |: B [1. C :|] D.C.
        boundaries(3);
        b[1].keys = {kFine, kRepeatStart};
        b[3].keys = {kRepeatEnd, kDaCapo};
        s_.endings = {{"1.", 2, 2, Pick(2) == 0}};
        road({0, 1, 2, 1, 0});
        s_.what = "a D.C. after the repeat that closes a first ending";
        break;
      case 8:  // |: A [1. B :|] D.C. C
        boundaries(3);
        b[0].keys = {kRepeatStart};
        b[2].keys = {kRepeatEnd, kDaCapo};
        s_.endings = {{"1.", 1, 1, Pick(2) == 0}};
        road({0, 1, 0, 0, 2});
        s_.what = "a D.C. after a first ending, the music going on";
        break;
      case 9:  // A |: B :|: C :| D
        boundaries(4);
        b[1].keys = {kRepeatStart};
        b[2].keys = {kEndAndStart};
        b[3].keys = {kRepeatEnd};
        road({0, 1, 1, 2, 2, 3});
        s_.what = "a repeat's end and start in one bar line";
        break;
      default:  // A |: B :| C D.C.: the repeat once only
        boundaries(3);
        b[1].keys = {kRepeatStart};
        b[2].keys = {kRepeatEnd};
        b[3].keys = {kDaCapo};
        road({0, 1, 1, 2, 0, 1, 2});
        s_.what = "a D.C. after a repeat";
        break;
    }
    const int changed = std::max(1, numerator + (numerator > 2 ? -1 : 1));
    for (int bar = 0; bar < bars; ++bar) {
      s_.numerators.push_back(s_.changeAt >= 0 && bar >= s_.changeAt ? changed : numerator);
      std::vector<std::vector<SeededNote>> voices;
      for (int v = 0; v < s_.voices; ++v) voices.push_back(Bar(v, s_.numerators.back(), bar + 1 == bars));
      s_.bars.push_back(voices);
    }
    // A bar in the middle short of its metre now and then: its last note
    // erased, silent for the rest. Not one a tie or a triplet runs over,
    // nor one whose bar line jumps.
    if (bars >= 3 && Pick(3) == 0 && b[2].keys == std::vector<int>{kBar}) {
      std::vector<SeededNote>& notes = s_.bars[1][0];
      if (notes.size() > 1 && notes.back().triplet == 0 && !notes[notes.size() - 2].tiedToNext) notes.pop_back();
      s_.what += ", a short bar";
    }
    // The last note of every voice is tied into nothing.
    for (auto& voice : s_.bars.back())
      if (!voice.empty()) voice.back().tiedToNext = false;
    // A tie leads into a note of the same tones; one over a bar line where
    // the bar after is no other branch of the road.
    for (std::size_t bar = 0; bar < s_.bars.size(); ++bar)
      for (int v = 0; v < s_.voices; ++v) {
        std::vector<SeededNote>& notes = s_.bars[bar][static_cast<std::size_t>(v)];
        for (std::size_t i = 0; i < notes.size(); ++i) {
          if (!notes[i].tiedToNext) continue;
          // A note holds one tie's mark: a tie leads into no note that is
          // tied on.
          const bool tiedInto = i > 0 ? notes[i - 1].tiedToNext
                                      : bar > 0 && !s_.bars[bar - 1][static_cast<std::size_t>(v)].empty() &&
                                            s_.bars[bar - 1][static_cast<std::size_t>(v)].back().tiedToNext;
          if (tiedInto) {
            notes[i].tiedToNext = false;
            continue;
          }
          SeededNote* next = i + 1 < notes.size() ? &notes[i + 1] : nullptr;
          if (next == nullptr && AlwaysGoesOn(static_cast<int>(bar)) && !s_.bars[bar + 1][static_cast<std::size_t>(v)].empty())
            next = &s_.bars[bar + 1][static_cast<std::size_t>(v)].front();
          if (next == nullptr || next->steps.size() != 1 || notes[i].steps.size() != 1 || next->triplet != 0 ||
              notes[i].triplet != 0 || notes[i].dotted || next->dotted) {
            notes[i].tiedToNext = false;
            continue;
          }
          next->steps = notes[i].steps;
        }
      }
    // An octave line over the second bar of the first voice, from a note
    // on to the end of the bar, now and then.
    if (s_.bars.size() >= 2 && Pick(3) == 0) {
      std::vector<SeededNote>& notes = s_.bars[1][0];
      const std::size_t from = static_cast<std::size_t>(Pick(static_cast<int>(notes.size())));
      // Over a single note; a chord's tones stand where the line's mark goes,
      // an ending's start mark at its first note.
      const bool endingStarts = std::any_of(s_.endings.begin(), s_.endings.end(),
                                            [](const Ending& e) { return e.firstBar == 1; });
      if (notes[from].steps.size() == 1 && !(from == 0 && endingStarts)) {
        notes[from].octaveLine = 1;
        s_.what += ", an octave line";
      }
    }
  }

  std::mt19937 rng_;
  bool numberedVoices_;
  SeededScore s_;
  double unit_ = 1;
};

}  // namespace

SeededScore MakeSeededScore(std::uint32_t seed, int numerator, int denominator, bool numberedVoices) {
  return Generator(seed, numerator, denominator, numberedVoices).Score();
}

// The score in short, for a failure's message: each bar's notes by voice,
// a note as its steps from middle C and its value, with its marks.
std::string Describe(const SeededScore& s) {
  std::ostringstream out;
  for (std::size_t bar = 0; bar < s.bars.size(); ++bar) {
    for (const int key : s.boundaries[bar].keys) out << " [" << key << "]";
    out << "\n  bar " << bar << " (" << s.numerators[bar] << "/" << s.denominator << "):";
    for (int v = 0; v < s.voices; ++v) {
      out << (v > 0 ? " ||" : "");
      for (const SeededNote& n : s.bars[bar][static_cast<std::size_t>(v)]) {
        out << " ";
        if (n.steps.empty()) out << "r";
        for (std::size_t k = 0; k < n.steps.size(); ++k) out << (k > 0 ? "+" : "") << n.steps[k];
        out << "/" << n.value << (n.dotted ? "." : "") << (n.tiedToNext ? "~" : "") << (n.triplet != 0 ? "t" : "")
            << (n.octaveLine != 0 ? "^" : "");
      }
    }
  }
  for (const int key : s.boundaries.back().keys) out << " [" << key << "]";
  out << "\n  road:";
  for (const int bar : s.road) out << " " << bar;
  return out.str();
}

// ---- the road and what it sounds

// The notes the road sounds, a tie's notes as one, each bar lasting its
// metre. An octave line lasts to the end of its bar.
RoadSound RoadSounds(const SeededScore& s) {
  RoadSound road;
  std::vector<Onset>& sounds = road.notes;
  double at = 0;
  for (std::size_t r = 0; r < s.road.size(); ++r) {
    const int bar = s.road[r];
    for (int v = 0; v < s.voices; ++v) {
      int shift = 0;
      double t = at;
      const std::vector<SeededNote>& notes = s.bars[static_cast<std::size_t>(bar)][static_cast<std::size_t>(v)];
      for (std::size_t i = 0; i < notes.size(); ++i) {
        const SeededNote& n = notes[i];
        if (n.octaveLine != 0) shift = n.octaveLine > 0 ? 1 : 0;
        const bool continues = i > 0 && notes[i - 1].tiedToNext;
        const bool fromBarBefore = i == 0 && r > 0 && s.road[r - 1] + 1 == bar &&
                                   !s.bars[static_cast<std::size_t>(bar - 1)][static_cast<std::size_t>(v)].empty() &&
                                   s.bars[static_cast<std::size_t>(bar - 1)][static_cast<std::size_t>(v)].back().tiedToNext;
        if (!continues && !fromBarBefore && !n.steps.empty()) {
          // The tie's notes that follow, over the bar line too.
          double length = n.Sounds();
          std::size_t k = i, b = static_cast<std::size_t>(bar);
          while (s.bars[b][static_cast<std::size_t>(v)][k].tiedToNext) {
            if (k + 1 < s.bars[b][static_cast<std::size_t>(v)].size()) {
              ++k;
            } else {
              ++b;
              k = 0;
            }
            length += s.bars[b][static_cast<std::size_t>(v)][k].Sounds();
          }
          for (const int step : n.steps) sounds.push_back({t, length, KeyOfStep(s, v, step, shift)});
        }
        t += n.Sounds();
        road.end = std::max(road.end, t);
      }
    }
    at += 4.0 * s.numerators[static_cast<std::size_t>(bar)] / s.denominator;
  }
  return road;
}

}  // namespace lor::test
