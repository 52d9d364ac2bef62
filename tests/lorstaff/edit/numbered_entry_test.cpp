// Lorstaff's numbered-row entry: the octave mark above and the duration
// lines below a degree, the chord kept highest first, a tone the chord
// holds refused before it is written, a rest that sounds nothing and a
// percussion voice that sounds its own key.
#include <cstdint>
#include <vector>

#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "tests/edit/EditFixture.h"

namespace lor {
namespace {

class StaffNumberedEntryTest : public EditTest {
 protected:
  static const ScoreCell& At(int column, int slot) { return ScoreGrid.Get(column, slot, 0); }
  std::vector<std::vector<std::uint8_t>> NoteOns() const {
    std::vector<std::vector<std::uint8_t>> ons;
    for (const auto& m : NoteMessages())
      if ((m[0] & 0xF0) == 0x90) ons.push_back(m);
    return ons;
  }
};

TEST_F(StaffNumberedEntryTest, ADegreeTakesItsOctaveMarkAndDurationLinesAndIsHeard) {
  Key(31);  // do
  Key(7);   // one octave up
  Key(82);  // one dash
  ASSERT_TRUE(EnterNote(10, 23, 0));
  EXPECT_EQ(At(10, 23).SymbolCode, kCodeNumberedNote);
  EXPECT_EQ(At(10, 23).DegreeBit, 1);
  EXPECT_EQ(At(10, 22).SymbolCode, 60);
  EXPECT_EQ(At(10, 24).SymbolCode, 67);
  EXPECT_EQ(At(10, 23).ValueCode, 0) << "a numbered note's length is its duration lines";
  ASSERT_FALSE(NoteOns().empty());
  EXPECT_EQ(NoteOns().back()[1], 72);

  Key(82);  // lines off
  Key(7);   // octave off
  ASSERT_TRUE(EnterNote(11, 23, 0));
  EXPECT_EQ(At(11, 22).SymbolCode, 0);
  EXPECT_EQ(At(11, 24).SymbolCode, 0);
  EXPECT_EQ(NoteOns().back()[1], 60);
}

TEST_F(StaffNumberedEntryTest, TheChordStandsHighestFirstAndRefusesATone) {
  Key(33);  // mi
  Key(7);
  ASSERT_TRUE(EnterNote(10, 23, 0));
  Key(7);
  Key(31);  // do, no octave mark, written above the high mi
  ASSERT_TRUE(EnterNote(10, 17, 0));
  EXPECT_EQ(At(10, 17).DegreeBit, 4) << "the higher mi moves to the top";
  EXPECT_EQ(At(10, 16).SymbolCode, 60);
  EXPECT_EQ(At(10, 23).DegreeBit, 1);
  EXPECT_EQ(At(10, 22).SymbolCode, 0);

  const ScoreCell before = At(10, 11);
  const std::size_t sounded = NoteOns().size();
  EXPECT_FALSE(EnterNote(10, 11, 0)) << "do is in the chord already";
  EXPECT_EQ(At(10, 11), before);
  EXPECT_EQ(NoteOns().size(), sounded);
  // The refused tone took no earlier entry with it.
  EXPECT_EQ(At(10, 23).DegreeBit, 1);
  EXPECT_EQ(At(10, 17).DegreeBit, 4);
}

TEST_F(StaffNumberedEntryTest, ARestIsWrittenAndSoundsNothing) {
  Key(37);
  ASSERT_TRUE(EnterNote(10, 23, 0));
  EXPECT_EQ(At(10, 23).DegreeBit, 128);
  EXPECT_TRUE(NoteOns().empty());
}

TEST_F(StaffNumberedEntryTest, APercussionVoiceSoundsItsOwnKeyAfterSilencingTheLastOne) {
  Settings[si::VoiceIsDrum] = 1;
  Settings[si::VoiceProgram] = 38;
  Settings[si::AuditionPitch] = 42;
  Key(87);  // the percussion note
  EXPECT_FALSE(EnterNote(10, 23, 0)) << "the click goes on as for a symbol";
  EXPECT_EQ(At(10, 23).SymbolCode, kCodeNumberedNote);
  const auto ons = NoteOns();
  ASSERT_EQ(ons.size(), 2u);
  EXPECT_EQ(ons[0][1], 42);
  EXPECT_EQ(ons[0][2], 0);
  EXPECT_EQ(ons[1][1], 38);
  EXPECT_EQ(ons[1][2], 0x77);
  EXPECT_EQ(Settings.Int(si::AuditionPitch), 38);
}

TEST_F(StaffNumberedEntryTest, NothingIsWrittenOffTheChordSlotsOrWithThePlainCursor) {
  Key(31);
  EXPECT_FALSE(EnterNote(10, 20, 0));
  EXPECT_EQ(At(10, 20).SymbolCode, 0);
  CursorId = 120;
  EXPECT_FALSE(EnterNote(10, 23, 0));
  EXPECT_EQ(At(10, 23).SymbolCode, 0);
}

}  // namespace
}  // namespace lor
