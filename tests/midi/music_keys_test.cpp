// The key the music is in, bar by bar, against the key signature the
// import keeps: a passage that plainly lies in another key moves to it, a
// chromatic bar or a short turn does not, and music whose notes all fit
// the signature's scale never leaves its key.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "midi/MusicKeys.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

// A bar's notes as pitch classes (0 C .. 11 B) and how many beats each sounds.
BarPitchClasses Bar(std::initializer_list<std::pair<int, double>> notes) {
  BarPitchClasses bar{};
  for (const auto& [pitchClass, beats] : notes) bar[static_cast<std::size_t>(pitchClass)] += beats;
  return bar;
}

std::vector<BarPitchClasses> Repeat(const BarPitchClasses& bar, int times) { return std::vector<BarPitchClasses>(static_cast<std::size_t>(times), bar); }

std::vector<BarPitchClasses> Then(std::vector<BarPitchClasses> first, const std::vector<BarPitchClasses>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The keys as "sharps" and "m" for minor, one a bar: "-1m -1m 2m".
std::string Names(const std::vector<MusicKey>& keys) {
  std::string out;
  for (const MusicKey& k : keys) out += (out.empty() ? "" : " ") + std::to_string(k.sharps) + (k.minor ? "m" : "");
  return out;
}

std::string Times(const std::string& name, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += (out.empty() ? "" : " ") + name;
  return out;
}

TEST(MusicKeys, APassageMovesToTheKeyItPlainlyLiesIn) {
  // D minor: D F A, C-sharp to D, B-flat; D major: D F-sharp A, C-sharp;
  // B minor: B D F-sharp, A-sharp, G-sharp and E; E major and C minor; C major with D-sharp passing; the
  // notes B C D, which fit G major as well as C major.
  const BarPitchClasses dMinor = Bar({{2, 1.5}, {5, 1}, {9, 1}, {1, 0.25}, {10, 0.25}});
  const BarPitchClasses bMinor = Bar({{11, 1.5}, {2, 1}, {6, 1}, {10, 0.25}, {8, 0.25}});
  const BarPitchClasses dMajor = Bar({{2, 1.5}, {6, 1}, {9, 1}, {1, 0.5}});
  const BarPitchClasses eMajor = Bar({{4, 1.5}, {8, 1}, {11, 1}, {3, 0.5}});
  const BarPitchClasses cMinor = Bar({{0, 1.5}, {3, 1}, {7, 1}, {8, 0.25}, {11, 0.25}});
  const BarPitchClasses cMajor = Bar({{0, 1.5}, {4, 1}, {7, 1}, {2, 0.5}});
  const BarPitchClasses chromatic = Bar({{2, 1}, {3, 1}, {4, 1}, {7, 1}});
  const struct {
    const char* what;
    std::vector<BarPitchClasses> bars;
    MusicKey kept;
    std::string keys;
  } cases[] = {
      {"D minor, then B minor to the end", Then(Repeat(dMinor, 8), Repeat(bMinor, 8)), {-1, true},
       Times("-1m", 8) + " " + Times("2m", 8)},
      {"E major, then C minor to the end", Then(Repeat(eMajor, 6), Repeat(cMinor, 6)), {4, false},
       Times("4", 6) + " " + Times("-3m", 6)},
      {"four bars of B minor, the relative minor, in D major",
       Then(Then(Repeat(dMajor, 4), Repeat(bMinor, 4)), Repeat(dMajor, 4)), {2, false},
       Times("2", 4) + " " + Times("2m", 4) + " " + Times("2", 4)},
      {"two bars of B minor in D minor", Then(Then(Repeat(dMinor, 4), Repeat(bMinor, 2)), Repeat(dMinor, 4)), {-1, true},
       Times("-1m", 10)},
      {"a chromatic bar in C major", Then(Then(Repeat(cMajor, 3), Repeat(chromatic, 1)), Repeat(cMajor, 3)), {0, false},
       Times("0", 7)},
      {"B C D throughout, in C major's scale", Repeat(Bar({{11, 1}, {0, 1}, {2, 2}}), 30), {0, false}, Times("0", 30)},
      {"F major with G-sharp and A-flat, whose notes C minor's scale holds too",
       Repeat(Bar({{5, 1}, {7, 1}, {8, 1}, {9, 1}, {0, 2}, {10, 1}}), 8), {-1, false}, Times("-1", 8)},
      {"no bars", {}, {2, false}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Names(KeysOfBars(c.bars, c.kept)), c.keys) << c.what;
}

}  // namespace
}  // namespace lor
