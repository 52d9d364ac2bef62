// What the road through a seeded score sounds, and the score in short for
// a failure's message.
#include <algorithm>
#include <sstream>

#include "tests/playback/SeededScore.h"

namespace lor::test {

namespace {

bool LeadsBack(const SeededScore& s, int bar) {
  const std::vector<int>& keys = s.boundaries[static_cast<std::size_t>(bar + 1)].keys;
  return std::any_of(keys.begin(), keys.end(),
                     [](int key) { return key == kRepeatEnd || key == kEndAndStart || key == kDaCapo; });
}

const std::vector<SeededNote>& NotesOf(const SeededScore& s, std::size_t bar, int voice) {
  return s.bars[bar][static_cast<std::size_t>(voice)];
}

void DescribeNote(std::ostringstream& out, const SeededNote& n) {
  out << " ";
  if (!n.graces.empty()) {
    out << "g";
    for (const int step : n.graces) out << step << ",";
  }
  if (n.steps.empty()) out << "r";
  for (std::size_t k = 0; k < n.steps.size(); ++k) out << (k > 0 ? "+" : "") << n.steps[k];
  out << "/" << n.value << (n.dotted ? "." : "") << (n.tiedToNext ? "~" : "") << (n.triplet != 0 ? "t" : "")
      << (n.octaveLine > 0 ? "^" : n.octaveLine < 0 ? "_" : "");
}

}  // namespace

double MusicOf(const std::vector<SeededNote>& notes) {
  double quarters = 0;
  for (const SeededNote& n : notes) quarters += n.Sounds();
  return quarters;
}

double BarQuarters(const SeededScore& s, int bar) {
  double longest = 0;
  for (int v = 0; v < s.voices; ++v) longest = std::max(longest, MusicOf(NotesOf(s, static_cast<std::size_t>(bar), v)));
  const double metre = 4.0 * s.numerators[static_cast<std::size_t>(bar)] / s.denominator;
  const bool keepsItsLength = s.pickup && (bar == 0 || LeadsBack(s, bar));
  return keepsItsLength && longest > 0 ? longest : std::max(longest, metre);
}

// The score in short: each bar's notes by voice, a note as its steps from
// middle C and its value, with its marks, grace notes first.
std::string Describe(const SeededScore& s) {
  std::ostringstream out;
  for (std::size_t bar = 0; bar < s.bars.size(); ++bar) {
    for (const int key : s.boundaries[bar].keys) out << " [" << key << "]";
    out << "\n  bar " << bar << " (" << s.numerators[bar] << "/" << s.denominator << ", key index "
        << s.KeyIndexAt(static_cast<int>(bar)) << ", sharps " << s.SharpsAt(static_cast<int>(bar)) << "):";
    for (int v = 0; v < s.voices; ++v) {
      out << (v > 0 ? " ||" : "");
      for (const SeededNote& n : NotesOf(s, bar, v)) DescribeNote(out, n);
    }
  }
  for (const int key : s.boundaries.back().keys) out << " [" << key << "]";
  out << "\n  road:";
  for (const int bar : s.road) out << " " << bar;
  return out.str();
}

// The notes the road sounds, a tie's notes as one; an octave line lasts to
// the end of its bar.
RoadSound RoadSounds(const SeededScore& s) {
  RoadSound road;
  double at = 0;
  for (std::size_t r = 0; r < s.road.size(); ++r) {
    const int bar = s.road[r];
    const std::size_t b0 = static_cast<std::size_t>(bar);
    for (int v = 0; v < s.voices; ++v) {
      int shift = 0;
      double t = at;
      const std::vector<SeededNote>& notes = NotesOf(s, b0, v);
      for (std::size_t i = 0; i < notes.size(); ++i) {
        const SeededNote& n = notes[i];
        if (n.octaveLine != 0) shift = n.octaveLine;
        const bool continues = i > 0 && notes[i - 1].tiedToNext;
        const bool fromBarBefore = i == 0 && r > 0 && s.road[r - 1] + 1 == bar && !NotesOf(s, b0 - 1, v).empty() &&
                                   NotesOf(s, b0 - 1, v).back().tiedToNext;
        if (!continues && !fromBarBefore && !n.steps.empty()) {
          // The tie's notes that follow, over bar lines too.
          double length = n.Sounds();
          std::size_t k = i, b = b0;
          while (NotesOf(s, b, v)[k].tiedToNext) {
            if (k + 1 < NotesOf(s, b, v).size()) {
              ++k;
            } else {
              ++b;
              k = 0;
            }
            length += NotesOf(s, b, v)[k].Sounds();
          }
          for (const int step : n.steps) road.notes.push_back({t, length, KeyOfStep(s, bar, v, step, shift)});
        }
        t += n.Sounds();
        road.end = std::max(road.end, t);
      }
    }
    at += BarQuarters(s, bar);
  }
  return road;
}

}  // namespace lor::test
