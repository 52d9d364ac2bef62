// Staff rows built cell by cell for the player tests of both programs: the
// head cell with clef and key, staff notes and rests, bar cells with their
// bar numbers, and arc marks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "marks/ArcTag.h"
#include "marks/KeyTables.h"
#include "tests/playback/PlaybackFixture.h"

namespace lor::test {

// Treble-clef slots of the notes C4..C5.
inline constexpr int kC4 = 29, kD4 = 28, kE4 = 27, kF4 = 26, kG4 = 25, kA4 = 24, kB4 = 23, kC5 = 22;
// Value codes: whole, half, quarter, eighth.
inline constexpr std::uint8_t kWhole = 3, kHalf = 6, kQuarter = 12, kEighth = 24;

class StaffPlaybackTest : public PlaybackTest {
 public:
  // Every row a staff with the clef and key (sharps +, flats -).
  void MakeStaffScore(int voices, int systems, int clef = 0, int key = 0) {
    MakeScore(voices, systems);
    VoiceNotation.fill(2);
    for (int row = 0; row < voices * systems; ++row) {
      ScoreCell& head = Put(FirstColumn, kHeadCellSlot, row, kCodeKeySignature);
      head.NoteKind() = static_cast<std::uint8_t>(clef);
      head.AccidentalCode = static_cast<std::int16_t>(key);
    }
  }

  ScoreCell& StaffNote(int column, int row, int slot, std::uint8_t value = kQuarter, int voiceMode = 0) {
    ScoreCell& c = Put(column, slot, row, kCodeStaffNote);
    c.NoteKind() = 0;
    c.ValueCode = value;
    c.VoiceMode = static_cast<std::uint8_t>(voiceMode);
    return c;
  }

  ScoreCell& StaffRest(int column, int row, std::uint8_t value = kQuarter) {
    ScoreCell& c = StaffNote(column, row, 23, value);
    c.NoteKind() = 2;
    return c;
  }

  // A bar cell; its number selects the bar's settings set.
  ScoreCell& Bar(int column, int row, int code, int barNumber) {
    ScoreCell& c = Put(column, kSlotBarLine, row, static_cast<std::int16_t>(code));
    c.PlayLength = static_cast<float>(barNumber);
    return c;
  }

  static void AddArc(ScoreCell& cell, const char* tag, int pair) {
    cell.CellText += FormatArcTag(tag, pair, "", 0, 0, 0, 0);
  }

  // Settings set `bar` starts as a copy of the start values.
  SettingsSetEntry& BarSet(int bar) {
    SettingsSet[bar] = SettingsSet[0];
    SettingsSet[bar].SetActive = 1;
    return SettingsSet[bar];
  }
};

// One melody written on a staff: C D E F | G whole (tied over the bar line) G |
// a quarter rest, an eighth-note triplet E F G and a staccato chord C-E-G.
// Both programs must play it to the same events.
inline void WriteReferenceMelody(StaffPlaybackTest& t, int row) {
  int col = PlaybackTest::kFirstNote;
  for (int slot : {kC4, kD4, kE4, kF4}) t.StaffNote(col++, row, slot);
  t.Bar(col++, row, 4, 2);
  StaffPlaybackTest::AddArc(t.StaffNote(col++, row, kG4, kWhole), kTieHead, 1);
  t.Bar(col++, row, 4, 3);
  StaffPlaybackTest::AddArc(t.StaffNote(col++, row, kG4), kTieTail, 1);
  t.StaffRest(col++, row);
  ScoreCell& first = t.StaffNote(col, row, kE4, kEighth);
  first.TupletNumber = 3;
  StaffPlaybackTest::AddArc(first, kTupletHead, 2);
  ++col;
  t.StaffNote(col++, row, kF4, kEighth);
  StaffPlaybackTest::AddArc(t.StaffNote(col++, row, kG4, kEighth), kTupletTail, 2);
  t.Put(col, 10, row, 103);  // staccato, above the chord
  for (int slot : {kG4, kE4, kC4}) t.StaffNote(col, row, slot);
  ++col;
  t.Bar(col++, row, 4, 4);
}

// What the melody plays at tempo 100 with a normal length of 7/8 and a
// staccato length of 3/8: key, start and end in ms from the first note.
struct ExpectedNote {
  int key;
  double on, off;
};
inline const std::vector<ExpectedNote>& ReferenceMelodyNotes() {
  static const std::vector<ExpectedNote> notes = {
      {60, 0, 525},     {62, 600, 1125},  {64, 1200, 1725},
      {65, 1800, 2325}, {67, 2400, 5025},                    // whole tied to a quarter: 3000 ms long, sounding 2625
      {64, 6000, 6175}, {65, 6200, 6375}, {67, 6400, 6575},  // the triplet after the rest
      {67, 6600, 6825}, {64, 6600, 6825}, {60, 6600, 6825},  // the staccato chord
  };
  return notes;
}

// Checks the note-ons and note-offs the sink received against the notes,
// within `tolerance` ms of the first note-on.
inline void ExpectNotes(const SimulatedSink& sink, const std::vector<ExpectedNote>& notes, double tolerance) {
  const auto ons = sink.NoteOns();
  ASSERT_EQ(ons.size(), notes.size());
  const double t0 = ons.front().time;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(ons[i].data1, notes[i].key) << "note " << i;
    EXPECT_NEAR(ons[i].time - t0, notes[i].on, tolerance) << "note " << i << " on";
    const SentMessage* off = sink.NoteOffAfter(ons[i].Channel(), ons[i].data1, ons[i].time + 1);
    ASSERT_NE(off, nullptr) << "note " << i;
    EXPECT_NEAR(off->time - t0, notes[i].off, tolerance) << "note " << i << " off";
  }
}

}  // namespace lor::test
