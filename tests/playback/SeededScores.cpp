/*
 * Runs one generated score per metre through a full round trip: generate, lay out, write through
 * the entry, save, reload, then compare. The comparison comes after the reload, so the page and
 * the playback are both judged on what the file brought back. The same score object supplies the
 * expected notes throughout, in the form LayOut left it.
 */
#include "tests/playback/SeededScores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "core/GridGrowth.h"
#include "core/ScoreFile.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "tests/TempFolder.h"
#include "tests/playback/SeededScore.h"
#include "tests/playback/SeededScorePage.h"
#include "tests/playback/SeededScoreWriting.h"
#include "tests/playback/WrittenOnsets.h"

namespace lor::test {

namespace {

constexpr int kDenominators[] = {1, 2, 4, 8, 16};

// The page's notes against the written ones, voice by voice, from the
// first that differs.
void ExpectPageAsWritten(const SeededScore& s) {
  // Both lists have one element per voice of the score, so one index serves both.
  const std::vector<std::vector<PageNote>> page = ReadPage(s), written = WrittenPage(s);
  for (std::size_t v = 0; v < written.size(); ++v) {
    const std::vector<PageNote>& got = page[v];
    const std::vector<PageNote>& want = written[v];
    std::size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
    if (i == got.size() && i == want.size()) continue;
    std::ostringstream out;
    // Shows at most six notes. If the lists differ from note 10 and hold 12 and 14, notes 10 to 13
    // are printed, the shorter side blank for the last two.
    for (std::size_t k = i; k < std::min(i + 6, std::max(got.size(), want.size())); ++k) {
      out << "\n  " << k << ": page ";
      if (k < got.size()) out << got[k];
      out << ", written ";
      if (k < want.size()) out << want[k];
    }
    // This failure does not stop the test, so the other voices are still compared.
    ADD_FAILURE() << "the page of voice " << v << " from note " << i << " of " << want.size() << out.str();
  }
}

}  // namespace

void ExpectSeededScoresPlayedAsWritten(const SeededEntry& entry, std::uint32_t seed) {
  const TempFolder folder("lor_seeded_scores");
  std::vector<std::pair<int, int>> metres;
  for (const int denominator : kDenominators)
    for (int numerator = 1; numerator <= 16; ++numerator) metres.push_back({numerator, denominator});
  for (const auto& metre : {std::pair{18, 16}, std::pair{21, 16}, std::pair{25, 16}, std::pair{40, 8}}) metres.push_back(metre);
  std::uint32_t n = seed;
  for (const auto& [numerator, denominator] : metres) {
    SeededScore score = MakeSeededScore(n++, numerator, denominator, entry.numberedVoices);
    entry.fresh(score.voices, score.staffVoices);
    // Grows the score until its last row is at least 96, or until growing is refused.
    while (Settings.Int(si::LastRow) < 6 * 16 && GrowScoreBy16Rows()) {
    }
    Settings[si::MeterNumerator] = static_cast<float>(numerator);
    Settings[si::MeterDenominator] = static_cast<float>(denominator);
    // Set 0 must hold the metre before writing, since a metre change starts as a copy of it.
    SettingsSet[0].SetMeterNumerator = numerator;
    SettingsSet[0].SetMeterDenominator = denominator;
    // LayOut may drop ties, grace notes and octave lines from the score, so it must run before the
    // score is described, written or used as the expectation.
    const Layout layout = LayOut(score);
    std::ostringstream what;
    what << numerator << "/" << denominator << ", " << score.voices << " voice(s)"
         << (score.staffVoices != 0 && entry.numberedVoices ? ", the lower on a staff" : "") << ", " << score.what
         << (score.numberedTiesAtOnce ? ", numbered ties at once" : "") << " (seed " << n - 1 << ")" << Describe(score);
    SCOPED_TRACE(what.str());
    WriteSeededScore(score, layout, entry);
    const std::string path = (folder.path() / ("score" + entry.extension)).string();
    ASSERT_TRUE(SaveScoreFile(path));
    entry.done();
    // A new one-voice score replaces the written one before loading.
    entry.fresh(1, 0);
    ASSERT_TRUE(LoadScoreFile(path));
    PlayAsTheWindowSetsItUp();
    ExpectPageAsWritten(score);
    const RoadSound road = RoadSounds(score);
    ExpectPlayedAsWritten(road.notes, road.end);
    entry.done();
  }
}

}  // namespace lor::test
