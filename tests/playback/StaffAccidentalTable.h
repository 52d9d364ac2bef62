// Written staff notes against the MIDI keys they must sound, in every key
// signature from seven flats to seven sharps: a note without accidental
// plays its letter as the key alters it, a natural the unaltered letter, a
// sharp or flat a semitone off the unaltered letter (so a sharp the key
// already has is the key's note), and an accidental holds for later notes
// of its slot until the bar line. The player of both programs and the MIDI
// export are held to the same table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ScoreCell.h"
#include "marks/KeyTables.h"
#include "tests/playback/PlaybackFixture.h"

namespace lor::test {

struct StaffAccidentalBar {
  std::string what;
  int keySharps = 0;  // flats negative
  int slot = 0;       // treble clef
  // One note each, in the order written; a bar line stands before the
  // note at barLineBefore (none when it is -1).
  std::vector<std::int16_t> accidentals;
  int barLineBefore = -1;
  std::vector<int> keys;
};

inline std::vector<StaffAccidentalBar> StaffAccidentalBars() {
  std::vector<StaffAccidentalBar> bars = {
      {"F sharp in G major is the key's F sharp", 1, 26, {kNoteSharp}, -1, {66}},
      {"F natural in G major, held to the bar line", 1, 26, {kNoteNatural, 0, 0}, 2, {65, 65, 66}},
      {"B natural in F major", -1, 23, {kNoteNatural}, -1, {71}},
      {"E flat in E flat major is the key's E flat", -3, 27, {kNoteFlat}, -1, {63}},
      {"a sharp after a natural in D major", 2, 29, {kNoteNatural, kNoteSharp, 0}, -1, {60, 61, 61}},
      {"C flat major: C sounds B", -7, 29, {0}, -1, {59}},
      {"C sharp major: B sounds C", 7, 23, {0}, -1, {72}},
  };
  // Every letter C4..B4 in every key: plain, natural, plain, sharp, plain,
  // flat, plain, double sharp, double flat, plain | plain.
  struct Letter {
    int slot, natural;
    int sharpOrder, flatOrder;  // place in the order sharps and flats are added
  };
  constexpr std::array<Letter, 7> kLetters{{
      {29, 60, 1, 5}, {28, 62, 3, 3}, {27, 64, 5, 1}, {26, 65, 0, 6},
      {25, 67, 2, 4}, {24, 69, 4, 2}, {23, 71, 6, 0},
  }};
  for (int key = -7; key <= 7; ++key)
    for (const Letter& l : kLetters) {
      const int n = l.natural;
      const int a = key > 0 ? (l.sharpOrder < key ? 1 : 0) : (l.flatOrder < -key ? -1 : 0);
      bars.push_back({"key " + std::to_string(key) + ", slot " + std::to_string(l.slot),
                      key,
                      l.slot,
                      {0, kNoteNatural, 0, kNoteSharp, 0, kNoteFlat, 0, kNoteDoubleSharp, kNoteDoubleFlat, 0, 0},
                      10,
                      {n + a, n, n, n + 1, n + 1, n - 1, n - 1, n + 2, n - 2, n - 2, n + a}});
    }
  return bars;
}

// Writes the bar into row 0 of a one-voice score the fixture has made: the
// head cell with treble clef and the key, the notes from the first note
// column on. Returns the columns of the notes.
inline std::vector<int> WriteStaffAccidentalBar(PlaybackTest& t, const StaffAccidentalBar& bar) {
  ScoreCell& head = t.Put(FirstColumn, kHeadCellSlot, 0, kCodeKeySignature);
  head.DegreeBit = 0;
  head.AccidentalCode = static_cast<std::int16_t>(bar.keySharps);
  std::vector<int> columns;
  int column = PlaybackTest::kFirstNote;
  for (std::size_t i = 0; i < bar.accidentals.size(); ++i) {
    if (static_cast<int>(i) == bar.barLineBefore) t.Put(column++, kSlotBarLine, 0, kCodeBarLine);
    ScoreCell& note = t.Put(column, bar.slot, 0, kCodeStaffNote);
    note.ValueCode = 12;
    note.AccidentalCode = bar.accidentals[i];
    columns.push_back(column++);
  }
  return columns;
}

}  // namespace lor::test
