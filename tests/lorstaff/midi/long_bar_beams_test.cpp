// The beams of imported bars of short notes as drawn: every eighth and
// sixteenth is beamed with notes of the beat it falls on, also in a bar
// longer than a system, whose parts stand on rows of their own.
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "tests/lorstaff/core/staff_score_support.h"
#include "tests/midi/LongBarBeams.h"

namespace lor {
namespace {

class LongBarBeams : public StaffScoreTest {
 protected:
  void SetUp() override {
    StaffScoreTest::SetUp();
    ShowMidiImportOptions = nullptr;
  }
};

TEST_F(LongBarBeams, EveryShortNoteIsBeamedWithItsBeatOnEveryRowOfItsBar) {
  test::ExpectLongBarsBeamedByBeats(Path("run.mid"), [](const std::string& file) { return ReadMidiFile(file); });
}

}  // namespace
}  // namespace lor
