// The new-score wizard's templates on a Lorstaff score: staves, clefs and
// bar lines through the system, however often a template is clicked.
#include "core/ScoreCell.h"
#include "dialogs/wizard/WizardTemplates.h"
#include "marks/KeyTables.h"
#include "render/staff/RowStartSymbols.h"
#include "tests/lorstaff/core/staff_score_support.h"

namespace lor {
namespace {

class StaffWizardTest : public StaffScoreTest {};

TEST_F(StaffWizardTest, TemplatesShapeTheStavesAndTheirBarLines) {
  struct Case {
    int index, voices;
    float barlinesJoined;
    int lowVoice, lowClef;  // the voice whose staves get another clef
  };
  for (const Case& c : {Case{kPiano, 2, 1, 1, clef::kBass}, Case{kTwoParts, 2, 0, -1, 0},
                        Case{kFourWithDrums, 4, 0, 3, clef::kPercussion}, Case{kPiano, 2, 1, 1, clef::kBass},
                        Case{kThreeWithPiano, 3, 1, 2, clef::kBass}, Case{kSingleStaff, 1, 0, -1, 0}}) {
    ApplyWizardTemplate(c.index);
    EXPECT_EQ(Settings.Int(si::VoiceCount), c.voices) << c.index;
    EXPECT_EQ(Settings[si::BarlinesJoined], c.barlinesJoined) << c.index;
    const int last = Settings.Int(si::LastRow);
    for (int row = 0; row <= last; ++row) {
      const ScoreCell& head = ScoreGrid.Get(FirstColumn, 5, row);
      EXPECT_EQ(head.SymbolCode, kCodeKeySignature) << c.index << " row " << row;
      const bool low = c.lowVoice >= 0 && row % c.voices == c.lowVoice;
      EXPECT_EQ(head.DegreeBit, low ? c.lowClef : clef::kTreble) << c.index << " row " << row;
      // Clicking again does not count the head twice.
      EXPECT_EQ(ScoreGrid.Get(FirstColumn, kSlotOccupancy, row).SymbolCode, 1) << c.index << " row " << row;
    }
  }
}

}  // namespace
}  // namespace lor
