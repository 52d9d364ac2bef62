/*
 * Checks the conversions between key signatures, staff slots and pitches, and the starting drum
 * map. Slots count downwards, so a higher pitch has a smaller slot, and slot 23 is the middle line
 * in each clef. SlotToPitch and PitchToSlot also depend on the OctaveBase setting, while
 * KeyAlteration reads a table built beforehand for one clef and key. The spelling case runs these
 * against each other: a pitch is spelled on the staff, then its sound is worked out again from
 * slot, key and accidental.
 */
#include <optional>
#include <string>
#include <vector>

#include "MarksFixture.h"
#include "core/ScoreTables.h"
#include "marks/BarLines.h"
#include "marks/KeyTables.h"
#include "marks/StaffPitchTables.h"
#include "playback/PerformanceCompiler.h"

namespace lor {
namespace {

using KeyTablesTest = MarksTest;

TEST_F(KeyTablesTest, KeyEncodingsAgree) {
  struct Case {
    int sharps;
    int tonic;
    const char* text;
  };
  const Case cases[] = {{0, 0, "1=C"},  {1, 7, "1=G"},  {3, 9, "1=A"},   {5, -1, "1=B"},
                        {7, 1, "1=#C"}, {-1, 5, "1=F"}, {-2, -2, "1=bB"}, {-4, 8, "1=bA"}};
  for (const Case& k : cases) {
    // The tonic is in semitones from C, kept within -2..9: 3 sharps are 21 semitones of fifths,
    // less 12 gives 9 (A); 5 sharps give 35, less 36 gives -1 (B). Adding 2 turns it into the key
    // index 0..11.
    EXPECT_EQ(TonicFromKeySharps(k.sharps), k.tonic) << k.sharps;
    // Index 3 is shared by C sharp and D flat; the index reads as D flat.
    if (k.sharps != 7) {
      EXPECT_EQ(KeyTextFromKeyIndex(k.tonic + 2), std::string(k.text)) << k.sharps;
    }
  }
  EXPECT_EQ(TonicFromKeySharps(8), std::nullopt);
  EXPECT_EQ(KeyTextFromKeyIndex(12), std::nullopt);
  EXPECT_EQ(KeyTextFromKeyIndex(-1), std::nullopt);
  EXPECT_EQ(KeyNameToTonic("bB"), -2);
  EXPECT_EQ(KeyNameToTonic("#F"), 6);
  EXPECT_EQ(KeyNameToTonic("B"), -1);
  // An unknown name gives 0, the same answer as C, so the result alone cannot tell them apart.
  EXPECT_EQ(KeyNameToTonic("H"), 0);
}

TEST_F(KeyTablesTest, StaffSlotsToPitches) {
  struct Case {
    int clef, sharps;
    double slot;
    float octaveBase;
    int pitch;
  };
  // Slot 19 is four steps above B4, so F5 (77), raised by one sharp to 78. Slot 44 is 21 steps
  // below, three whole octaves: 71 - 36 = 35. One unit of octaveBase adds 12.
  const Case cases[] = {
      {0, 0, 23, 0, 71},   // treble middle line B4
      {2, 0, 23, 0, 50},   // bass middle line D3
      {1, 0, 23, 0, 60},   // alto C4
      {4, 0, 23, 0, 57},   {5, 0, 23, 0, 64},  {3, 0, 23, 0, 69},
      {0, 1, 19, 0, 78},   // F sharp on the top line
      {0, 0, 27, 0, 64},   {0, 0, 25, 0, 67},  {0, 0, 21, 0, 74},
      {0, -1, 23, 0, 70},  // B flat
      {0, 0, 23, 1, 83},   // an octave higher
      {0, 0, 44, 0, 35},   {0, 0, -3, 0, 115},
  };
  for (const Case& k : cases) {
    Settings[si::OctaveBase] = k.octaveBase;
    EXPECT_EQ(SlotToPitch(k.clef, k.sharps, k.slot, 0), k.pitch) << "clef " << k.clef << " slot " << k.slot;
  }
  Settings[si::OctaveBase] = 0;
  EXPECT_EQ(SlotToPitch(0, 0, 23, 5), 76);
}

TEST_F(KeyTablesTest, PitchesToStaffSlots) {
  struct Case {
    int clef, sharps, pitch, slot, flat;
  };
  // The flat result is added to the slot's pitch in the key: 61 is slot 28 (D, 62) with -1. Slots
  // at the edges do not always lead back to the pitch: 1 is returned for 108 but also for 20 and
  // 0.
  const Case cases[] = {
      {0, 0, 71, 23, 0},  {0, 0, 60, 29, 0},  {0, 0, 61, 28, -1}, {2, 0, 50, 23, 0},
      {0, 1, 78, 19, 0},  {0, 1, 77, 19, -1},  // F is not on the staff in G major
      {0, 0, 34, 44, -1}, {0, 0, 20, 1, -1},  {0, 0, 0, 1, 0},
      {0, 0, 115, -1, 0}, {0, 0, 113, -1, 0}, // slots -3 and -2 come back as -1
      {0, 0, 108, 1, 0},                       // the pitch really on slot 1
      {0, 0, 120, -1, -1},                     // above the staff
  };
  for (const Case& k : cases) {
    // No case expects 7, so a call that leaves flat unwritten fails.
    int flat = 7;
    EXPECT_EQ(PitchToSlot(k.clef, k.sharps, k.pitch, flat), k.slot) << "pitch " << k.pitch;
    EXPECT_EQ(flat, k.flat) << "pitch " << k.pitch;
  }
}

// Written the way a pitch is spelled, every pitch of the staff plays back
// as itself; only a pitch outside the key takes an accidental.
TEST_F(KeyTablesTest, SpelledPitchesSoundThemselvesInEveryKey) {
  struct Case {
    const char* what;
    int sharps, pitch, slot, accidental;
  };
  const Case cases[] = {
      {"F natural in G major", 1, 65, 26, kNoteNatural},
      {"F sharp in G major", 1, 66, 26, 0},
      {"D natural in D flat major", -5, 62, 28, kNoteNatural},
      {"C sharp in C major", 0, 61, 29, kNoteSharp},
      {"E natural in B flat major", -2, 64, 27, kNoteNatural},
      {"C in C sharp major is B sharp", 7, 72, 23, 0},
  };
  for (const Case& c : cases) {
    const auto written = StaffSpellingOfPitch(0, c.sharps, c.pitch);
    ASSERT_TRUE(written) << c.what;
    EXPECT_EQ(written->slot, c.slot) << c.what;
    EXPECT_EQ(written->accidental, c.accidental) << c.what;
  }
  struct Range {
    int clef, low, high;
  };
  for (const Range& r : {Range{0, 40, 96}, Range{2, 24, 76}})
    for (int sharps = -7; sharps <= 7; ++sharps)
      for (int pitch = r.low; pitch <= r.high; ++pitch) {
        const int clef = r.clef;
        SCOPED_TRACE("clef " + std::to_string(clef) + " key " + std::to_string(sharps) + " pitch " +
                     std::to_string(pitch));
        const auto written = StaffSpellingOfPitch(clef, sharps, pitch);
        ASSERT_TRUE(written);
        const int keyed = SlotToPitch(clef, sharps, written->slot, 0);
        // KeyAlteration takes only a slot, so it relies on the calls above having set the table
        // for this clef and key. F natural in G major: slot 26 is keyed 66, less the alteration 1
        // gives 65, which the natural sign sounds.
        const int alteration = KeyAlteration(written->slot);
        const int natural = keyed - alteration;
        const int sounds = written->accidental == 0              ? keyed
                           : written->accidental == kNoteNatural ? natural
                           : written->accidental == kNoteSharp   ? natural + 1
                                                                 : natural - 1;
        EXPECT_EQ(sounds, pitch);
        // Holds in both directions: no accidental is missing and none is written needlessly.
        EXPECT_EQ(written->accidental != 0, keyed != pitch);
      }
}

TEST_F(KeyTablesTest, ExtremeOctaveBasesStayInsideTheTables) {
  for (float base : {-1e9f, -12.0f, 6.0f, 40.0f, 1e9f}) {
    Settings[si::OctaveBase] = base;
    // The results are not compared; the calls only have to get through. At 1e9 octaves, the 12
    // semitones apiece would overflow a 32-bit int.
    for (int slot = -3; slot <= 44; ++slot) SlotToPitch(0, 7, slot, 0);
    for (int pitch : {-300, -1, 0, 60, 127, 128, 151, 5000}) {
      int flat = 0;
      const int slot = PitchToSlot(2, -7, pitch, flat);
      EXPECT_GE(slot, -1) << base << " " << pitch;
      EXPECT_LE(slot, 44) << base << " " << pitch;
    }
  }
}

TEST_F(KeyTablesTest, KeyAlterationsFollowTheClef) {
  auto altered = [] {
    std::vector<int> slots;
    // Multiplying by the alteration puts the sign into the list: a sharpened slot 12 appears as
    // 12, a flattened one as -12.
    for (int s = -3; s <= 46; ++s)
      if (KeyAlteration(s) != 0) slots.push_back(s * KeyAlteration(s));
    return slots;
  };
  BuildKeyAlterations(0, 3);
  // F, C and G, each in three octaves. The key reaches no further: F also lies on slots 5 and 33,
  // and these stay unaltered.
  EXPECT_EQ(altered(), (std::vector<int>{12, 15, 18, 19, 22, 25, 26, 29, 32}));
  BuildKeyAlterations(0, -6);  // B E A D G C flattened, F not
  for (int s : {12, 19, 26}) EXPECT_EQ(KeyAlteration(s), 0) << s;
  BuildKeyAlterations(0, -7);
  for (int s : {12, 19, 26}) EXPECT_EQ(KeyAlteration(s), -1) << s;
  BuildKeyAlterations(2, 1);  // bass clef: F on slot 21
  EXPECT_EQ(KeyAlteration(21), 1);
  // Slot 19 is F in the treble clef but A here, so nothing of the earlier clef may remain in the
  // table.
  EXPECT_EQ(KeyAlteration(19), 0);
}

TEST_F(KeyTablesTest, PercussionVoicesStartWithTheDrumSetMap) {
  DrumMapAt(3, 22) = 99;
  DrumMapAt(18, 22) = 77;
  InitDrumMap();
  const int middle[] = {49, 59, 51, 42, 50, 48, 47, 38, 45, 43, 41, 36, 44, 77, 56, 33, 57};
  for (int voice : {0, 3, 16}) {
    for (int slot = -3; slot <= 44; ++slot) {
      const int expected = slot >= 15 && slot <= 31 ? middle[slot - 15] : 35;
      EXPECT_EQ(DrumMapAt(voice, slot), expected) << voice << " " << slot;
    }
  }
  // Voice 18 lies outside what InitDrumMap fills and keeps its value, whereas the 99 put into
  // voice 3 is overwritten with 38.
  EXPECT_EQ(DrumMapAt(18, 22), 77);
}

}  // namespace
}  // namespace lor
