/*
 * Sounds one score twice, plain and with a single mark clicked in, and compares the two note lists
 * pair by pair, for the exported file and for the player. The outer check goes through the tools,
 * melodies and sides and names the one note that may change. The score and settings are shared
 * globals, so each writing starts with the caller's fresh, and both readings are taken before its
 * done.
 */
#include "tests/playback/NoteMarkEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "midi/MidiExportTables.h"
#include "tests/playback/WrittenOnsets.h"

namespace lor::test {

namespace {

std::string TableWithVelocities(const std::vector<Onset>& notes) {
  std::ostringstream os;
  for (const Onset& n : notes) os << "\n  " << n << " velocity " << n.velocity;
  return os.str();
}

void ExpectOnlyTheMarkedNoteChanged(const char* what, const std::vector<Onset>& plain,
                                    const std::vector<Onset>& marked, const NoteMarkTool& tool, double start,
                                    int key, double lengthTolerance) {
  // Unequal counts fail at once, which also keeps marked[i] in range; the loop ends at the first
  // note that differs.
  bool same = plain.size() == marked.size();
  bool found = false;
  for (std::size_t i = 0; same && i < plain.size(); ++i) {
    const Onset& p = plain[i];
    const Onset& m = marked[i];
    // The player starts the music a moment after its clock does.
    const bool isMarked = p.key == key && std::abs(p.start - start) < 0.01;
    // Without this a wrong start or key would match no note, and a mark without effect would pass.
    found = found || isMarked;
    const double length = isMarked ? p.length * tool.length : p.length;
    const int velocity = isMarked ? RoundHalfEven(p.velocity * tool.velocity) : p.velocity;
    // One step of velocity is allowed for rounding: an accent turns 100 into 110, and 109 to 111
    // pass.
    same = m.key == p.key && std::abs(m.start - p.start) < 0.01 &&
           std::abs(m.length - length) <= lengthTolerance && std::abs(m.velocity - velocity) <= 1;
  }
  EXPECT_TRUE(same && found) << what << " sounds with " << tool.name << " on the note at " << start << " key " << key
                             << TableWithVelocities(marked) << "\nand without it" << TableWithVelocities(plain);
}

// A treble staff: the upper melody high, the lower one low, so that a mark
// three slots above or below a note is nearest to that note.
constexpr int kUpper = 2, kLower = 1;
// Slot numbers grow downwards, so a higher note has a smaller slot.
constexpr int kF5 = 19, kE5 = 20, kD5 = 21, kD4 = 28, kC4 = 29, kB3 = 30;
constexpr int E5 = 76, C4 = 60;
constexpr int kBarLineKey = 13;

}  // namespace

void ExpectTheMarkActsOnItsNoteAlone(const NoteMarkTool& tool, const std::function<void()>& write,
                                     const std::function<void()>& mark, double start, int key,
                                     const std::function<void()>& fresh, const std::function<void()>& done) {
  fresh();
  write();
  const std::vector<Onset> plainFile = FileOnsets();
  const std::vector<Onset> plainPlayed = PlayedOnsets();
  done();
  fresh();
  write();
  mark();
  const double tick = 1.0 / kExportTicksPerQuarter;
  // The clamp keeps the share between 1/8 and 1, so the division below is never by zero; 7 eighths
  // give 0.875.
  const double share = std::clamp(RoundHalfEven(Settings[si::NormalLengthEighths]), 1, 8) / 8.0;
  ExpectOnlyTheMarkedNoteChanged("the exported file", plainFile, FileOnsets(), tool, start, key, 2 * tick / share);
  // Quarters per millisecond: at tempo 100 one millisecond is 1/600 quarter, so four of them over
  // a ratio of 0.875 allow about 0.0076 quarter.
  const double ms = Settings[si::Tempo] / 60000.0;
  ExpectOnlyTheMarkedNoteChanged("the player", plainPlayed, PlayedOnsets(), tool, start, key,
                                 4 * ms / Settings[si::NormalLengthRatio]);
  done();
}

void ExpectEachMarkOnItsOwnMelodyNote(const TwoMelodyStaff& staff, const std::function<void()>& fresh,
                                      const std::function<void()>& done) {
  const auto write = [&staff] {
    staff.quarters(kUpper, 3, {kF5, kE5, kD5, kF5});
    staff.quarters(kLower, 3, {kD4, kC4, kB3, kD4});
    staff.click(kBarLineKey, 7, 30);
    staff.quarters(kUpper, 8, {kF5});
    staff.quarters(kLower, 8, {kD4});
  };
  struct Melody {
    const char* name;
    int slot, key;  // of its note in the marked column, the second
  };
  const Melody melodies[] = {{"the upper melody", kE5, E5}, {"the lower melody", kC4, C4}};
  const struct {
    const char* name;
    int offset;
  } places[] = {{"above", -3}, {"below", 3}};
  constexpr int kColumn = 4;
  for (const NoteMarkTool& tool : kNoteMarkTools) {
    for (const Melody& melody : melodies) {
      for (const auto& place : places) {
        SCOPED_TRACE(std::string(tool.name) + " " + place.name + " a note of " + melody.name);
        // Below the upper note is slot 20 + 3 = 23, three from E5 but six from C4 at 29; above the
        // lower note is 26, again three against six.
        const int slot = melody.slot + place.offset;
        const auto mark = [&] {
          staff.click(tool.key, kColumn, slot);
          // A failed assertion leaves only this lambda; the comparison after it still runs.
          ASSERT_EQ(ScoreGrid.Get(kColumn, slot, 0).SymbolCode, tool.code) << "the mark is written where clicked";
        };
        // Column 4 holds the second quarter of the bar, hence start 1.
        ExpectTheMarkActsOnItsNoteAlone(tool, write, mark, 1, melody.key, fresh, done);
      }
    }
  }
}

}  // namespace lor::test
