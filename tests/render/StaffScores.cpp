#include "tests/render/StaffScores.h"

#include <string>
#include <tuple>
#include <vector>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "marks/ArcTag.h"
#include "marks/KeyTables.h"
#include "render/PageOptions.h"
#include "render/staff/StaffChord.h"
#include "tests/render/ReferenceScores.h"

namespace lor::test {

namespace {

constexpr ArcShapeValues kSlurAbove{5.95, 0.38, 0.33, 0.38};
constexpr ArcShapeValues kSlurBelow{-5.95, 0.38, -0.33, 0.38};
constexpr ArcShapeValues kFlat{};

// One end of an arc as the arc tools leave it: in the text of the note
// clicked, or of an empty cell clicked beside it, which becomes an anchor.
void ArcEnd(int column, int slot, int row, const char* tag, int pair, const ArcShapeValues& s) {
  ScoreCell& cell = ScoreGrid.At(column, slot, row);
  if (cell.SymbolCode == 0) {
    CountPlaced(column, row);
    cell.SymbolCode = std::string(tag).find("头") != std::string::npos ? 30 : 31;
  }
  cell.CellText = SetArcItem(cell.CellText, tag, pair, "U", s.a1, s.l1, s.a2, s.l2);
}

}  // namespace

void NewStaffScore(int voices, bool mixed) {
  ResetScore();
  Settings[si::VoiceCount] = static_cast<float>(voices);
  ResetVoiceNotation(0);
  if (mixed) VoiceNotation[0] = 1;
  ShowBarNumbers = 0;
  Settings[si::MeterNumerator] = 4;
  Settings[si::MeterDenominator] = 4;
  SettingsSet[0].SetTempo = 96;
  for (int row = 0; row < 8; ++row)
    if (IsStaffLine(row) != 0) SetRowHead(row, 0, 0);
}

void SetRowHead(int row, int clef, int keySharps) {
  ScoreCell& head = ScoreGrid.At(FirstColumn, kHeadCellSlot, row);
  if (head.SymbolCode == 0) CountPlaced(FirstColumn, row);
  head.SymbolCode = kCodeKeySignature;
  head.DegreeBit = static_cast<std::uint8_t>(clef);
  head.AccidentalCode = static_cast<std::int16_t>(keySharps);
}

void PutStaffChord(int column, int row, std::initializer_list<StaffNote> notes) {
  int mode = 0;
  for (const StaffNote& n : notes) {
    ScoreCell& cell = ScoreGrid.At(column, n.slot, row);
    if (cell.SymbolCode == 0) CountPlaced(column, row);
    cell.SymbolCode = kCodeStaffNote;
    cell.NoteKind() = n.kind;
    cell.ValueCode = n.value;
    cell.DotCount = n.dots;
    cell.AccidentalCode = n.accidental;
    cell.VoiceMode = n.voiceMode;
    mode = n.voiceMode;
  }
  SetChordStemDirection(column, row, mode);
}

void BeamColumns(int row, std::initializer_list<int> columns, int voiceMode) {
  // One side for the group: down when its notes lie further above the
  // middle line than below it.
  int above = 0, below = 0;
  std::vector<std::pair<int, int>> heads;
  for (int c : columns)
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
      const ScoreCell& cell = ScoreGrid.Get(c, s, row);
      if (cell.SymbolCode != kCodeStaffNote || cell.VoiceMode != voiceMode) continue;
      heads.emplace_back(c, s);
      if (s <= 23) above += 23 - s;
      else below += s - 23;
    }
  const std::uint8_t down = voiceMode == 0 && below < above ? 1 : (voiceMode == 1 ? 1 : 0);
  const int first = *columns.begin();
  const int last = *(columns.end() - 1);
  bool lastTaken = false;
  for (const auto& [c, s] : heads) {
    ScoreCell& cell = ScoreGrid.At(c, s, row);
    cell.StemFlag = down;
    if (c == first) cell.BeamRole = 1;
    else if (c == last && !lastTaken) {
      cell.BeamRole = 3;
      lastTaken = true;
    } else {
      cell.BeamRole = 2;
    }
  }
}

void BuildTrebleInGMajor() {
  NewStaffScore();
  SetRowHead(0, 0, 1);
  SetRowHead(1, 0, 1);
  // C4 and A5, each with one ledger line; the scale turns its stems at the
  // middle line.
  PutStaffChord(4, 0, {{29}});
  PutStaffChord(6, 0, {{28}});
  PutStaffChord(8, 0, {{27}});
  PutStaffChord(10, 0, {{26}});
  PutBar(12, 0);
  PutStaffChord(14, 0, {{25}});
  PutStaffChord(16, 0, {{24}});
  PutStaffChord(18, 0, {{23}});
  PutStaffChord(20, 0, {{22}});
  PutBar(22, 0);
  PutStaffChord(24, 0, {{21}});
  PutStaffChord(26, 0, {{20}});
  PutStaffChord(28, 0, {{19}});
  PutStaffChord(30, 0, {{17}});
  PutBar(32, 0);
  // Half notes both ways, a dotted quarter and an eighth with its flag.
  PutStaffChord(34, 0, {{25, 6}});
  PutStaffChord(38, 0, {{20, 6}});
  PutBar(42, 0);
  PutStaffChord(44, 0, {{26, 12, 1}});
  PutStaffChord(47, 0, {{18, 24}});
  PutStaffChord(49, 0, {{28, 24}});
  PutStaffChord(51, 0, {{23, 12, 0, 0, 2}});
  PutBar(54, 0);
  // Row 1: a whole note, the rests, and the sharp of G major on F.
  PutStaffChord(4, 1, {{25, 3}});
  PutBar(10, 1);
  PutStaffChord(12, 1, {{23, 3, 0, 0, 2}});
  PutStaffChord(16, 1, {{23, 6, 0, 0, 2}});
  PutStaffChord(19, 1, {{23, 24, 0, 0, 2}});
  PutStaffChord(21, 1, {{23, 48, 0, 0, 2}});
  PutStaffChord(23, 1, {{26, 12, 0, 1}});
  PutBar(25, 1);
  PutStaffChord(27, 1, {{15, 12}});
  PutStaffChord(29, 1, {{31, 12}});
  PutStaffChord(31, 1, {{13, 48}});
  PutStaffChord(33, 1, {{33, 96}});
  PutStaffChord(35, 1, {{23, 192}});
  PutBar(38, 1);
}

void BuildBeamedRhythms() {
  NewStaffScore();
  Settings[si::TieStyle] = 0;
  // Eighths, two to a beat: rising, falling, level and high (stems down).
  const int pairs[4][2] = {{27, 25}, {24, 26}, {23, 23}, {18, 20}};
  int c = 4;
  for (const auto& p : pairs) {
    PutStaffChord(c, 0, {{p[0], 24}});
    PutStaffChord(c + 2, 0, {{p[1], 24}});
    BeamColumns(0, {c, c + 2});
    c += 5;
  }
  PutBar(c, 0);
  c += 2;
  // Dotted eighth and sixteenth: a partial beam on the sixteenth.
  PutStaffChord(c, 0, {{25, 24, 1}});
  PutStaffChord(c + 3, 0, {{24, 48}});
  BeamColumns(0, {c, c + 3});
  c += 5;
  // Sixteenth and dotted eighth: the partial beam on the first note.
  PutStaffChord(c, 0, {{21, 48}});
  PutStaffChord(c + 2, 0, {{22, 24, 1}});
  BeamColumns(0, {c, c + 2});
  c += 5;
  // Four sixteenths.
  for (int k = 0; k < 4; ++k) PutStaffChord(c + 2 * k, 0, {{24 - k, 48}});
  BeamColumns(0, {c, c + 2, c + 4, c + 6});
  c += 9;
  PutBar(c, 0);
  // Row 1: horizontal style is a layout option; here sloped. Eighth,
  // sixteenth, eighth; a thirty-second pair; a beamed chord pair.
  c = 4;
  PutStaffChord(c, 1, {{26, 24}});
  PutStaffChord(c + 2, 1, {{25, 48}});
  PutStaffChord(c + 4, 1, {{24, 24}});
  BeamColumns(1, {c, c + 2, c + 4});
  c += 7;
  PutStaffChord(c, 1, {{21, 96}});
  PutStaffChord(c + 2, 1, {{22, 48}});
  BeamColumns(1, {c, c + 2});
  c += 5;
  PutStaffChord(c, 1, {{27, 24}, {25, 24}});
  PutStaffChord(c + 3, 1, {{26, 24}, {24, 24}});
  BeamColumns(1, {c, c + 3});
  c += 6;
  PutBar(c, 1);
  c += 2;
  // An eighth alone, and eighths whose group a bar line cuts: each keeps
  // its own stem and flag.
  PutStaffChord(c, 1, {{20, 24}});
  c += 3;
  PutStaffChord(c, 1, {{25, 24}});
  PutBar(c + 2, 1);
  PutStaffChord(c + 4, 1, {{24, 24}});
  BeamColumns(1, {c, c + 4});
}

void BuildChordsWithSeconds() {
  NewStaffScore();
  // Seconds in stem-up chords (the upper head goes right) and stem-down
  // chords (the lower head goes left); a triad; a cluster of three.
  PutStaffChord(4, 0, {{26, 12}, {25, 12}});
  PutStaffChord(7, 0, {{19, 12}, {18, 12}});
  PutStaffChord(10, 0, {{27, 6}, {25, 6}, {23, 6}});
  PutStaffChord(13, 0, {{24, 12}, {25, 12}, {26, 12}});
  PutStaffChord(16, 0, {{17, 12}, {18, 12}, {19, 12}});
  PutStaffChord(19, 0, {{30, 12}, {29, 12}});
  PutStaffChord(22, 0, {{16, 3}, {15, 3}});
  PutBar(25, 0);
  // Two melodies on one staff: the upper with stems up, the lower down.
  for (int k = 0; k < 4; ++k) {
    PutStaffChord(27 + 3 * k, 0, {{20 + (k % 2), 12, 0, 0, 1, 2}});
    PutStaffChord(27 + 3 * k, 0, {{26 - k, 12, 0, 0, 1, 1}});
  }
  PutBar(40, 0);
}

void BuildBassWithGraceNotes() {
  NewStaffScore();
  SetRowHead(0, 2, -2);
  SetRowHead(1, 2, -2);
  PutStaffChord(5, 0, {{25, 12}});
  PutStaffChord(8, 0, {{24, 12}});
  PutStaffChord(11, 0, {{22, 12}});
  PutStaffChord(14, 0, {{21, 12}});
  PutBar(16, 0);
  // A grace group before a note (two digits with an underline) and one
  // after a note.
  ScoreGrid.At(21, 20, 0).SymbolCode = 93;
  CountPlaced(21, 0);
  ScoreGrid.At(21, 21, 0).SymbolCode = 64;
  for (const auto& [c, degree] : {std::pair{20, 4}, std::pair{22, 8}}) {
    ScoreCell& digit = ScoreGrid.At(c, 21, 0);
    digit.SymbolCode = -1;
    digit.DegreeBit = static_cast<std::uint8_t>(degree);
    CountPlaced(c, 0);
  }
  PutStaffChord(21, 0, {{23, 6}});
  PutStaffChord(28, 0, {{26, 6}});
  ScoreGrid.At(28, 20, 0).SymbolCode = 92;
  CountPlaced(28, 0);
  ScoreCell& after = ScoreGrid.At(27, 21, 0);
  after.SymbolCode = -1;
  after.DegreeBit = 16;
  CountPlaced(27, 0);
  PutBar(33, 0);
  // Grace notes on the staff: a small beamed pair before a note.
  PutStaffChord(36, 0, {{20, 48, 0, 0, 1, 3}});
  PutStaffChord(37, 0, {{21, 48, 0, 0, 1, 3}});
  BeamColumns(0, {36, 37}, 3);
  PutStaffChord(38, 0, {{22, 12}});
  PutStaffChord(41, 0, {{19, 24, 0, 0, 1, 3}});
  PutStaffChord(42, 0, {{21, 12}});
  PutBar(45, 0);
}

void BuildMixedScore() {
  NewStaffScore(2, true);
  SetRowHead(1, 0, 0);
  SetRowHead(3, 0, 0);
  const std::uint8_t tune[] = {1, 2, 3, 5, 5, 3, 2, 1};
  const int slots[] = {29, 28, 27, 25, 25, 27, 28, 29};
  for (int i = 0; i < 8; ++i) {
    PutNote(4 + 3 * i, 0, {tune[i], 12});
    PutStaffChord(4 + 3 * i, 1, {{slots[i], 12}});
    if (i == 3) {
      PutBar(15, 0);
      PutBar(15, 1);
    }
  }
  PutBar(28, 0);
  PutBar(28, 1);
  PutNote(30, 0, {6, 24, 0, 0, 1});
  PutNote(31, 0, {5, 24, 0, 0, 3});
  PutStaffChord(30, 1, {{24, 24}});
  PutStaffChord(31, 1, {{25, 24}});
  BeamColumns(1, {30, 31});
}

void BuildMixedScoreWithOctaveMarks() {
  BuildMixedScore();
  for (const auto& [column, from, to, code] : {std::tuple{4, 29, 21, kCodeOctaveUpMark},
                                               std::tuple{19, 27, 31, kCodeOctaveDownMark}}) {
    ScoreGrid.At(column, from, 1) = ScoreCell{};
    ScoreGrid.At(column, kSlotOccupancy, 1).SymbolCode -= 1;
    PutStaffChord(column, 1, {{to, 12}});
    ScoreGrid.At(column, to - 2, 1).SymbolCode = code;
    CountPlaced(column, 1);
  }
}

void BuildTiesAndSlurs() {
  NewStaffScore();
  Settings[si::TieStyle] = 0;
  // A half note tied over the bar line to a quarter.
  PutStaffChord(4, 0, {{25, 6}});
  PutBar(8, 0);
  PutStaffChord(10, 0, {{25, 12}});
  ArcEnd(4, 25, 0, kTieHead, 1, kFlat);
  ArcEnd(10, 25, 0, kTieTail, 1, kFlat);
  // Slurs over beamed eighths: below low notes (stems up), above high ones.
  const int low[] = {26, 25, 24, 23};
  for (int k = 0; k < 4; ++k) PutStaffChord(13 + 2 * k, 0, {{low[k], 24}});
  BeamColumns(0, {13, 15, 17, 19});
  ArcEnd(13, 28, 0, kSlurHead, 2, kFlat);
  ArcEnd(19, 25, 0, kSlurTail, 2, kSlurBelow);
  PutBar(21, 0);
  const int high[] = {18, 19, 17, 16};
  for (int k = 0; k < 4; ++k) PutStaffChord(23 + 2 * k, 0, {{high[k], 24}});
  BeamColumns(0, {23, 25, 27, 29});
  ArcEnd(23, 16, 0, kSlurHead, 3, kFlat);
  ArcEnd(29, 14, 0, kSlurTail, 3, kSlurAbove);
  PutBar(31, 0);
  // A slur holding a tie.
  PutStaffChord(33, 0, {{22, 12}});
  PutStaffChord(36, 0, {{21, 12}});
  PutStaffChord(39, 0, {{21, 12}});
  PutStaffChord(42, 0, {{20, 12}});
  ArcEnd(33, 20, 0, kSlurHead, 4, kFlat);
  ArcEnd(42, 18, 0, kSlurTail, 4, kSlurAbove);
  ArcEnd(36, 21, 0, kTieHead, 5, kFlat);
  ArcEnd(39, 21, 0, kTieTail, 5, kFlat);
  PutBar(44, 0);
  // A triplet of eighths, then a quarter tied across the row break.
  for (int k = 0; k < 3; ++k) PutStaffChord(46 + 2 * k, 0, {{24 - k, 24}});
  BeamColumns(0, {46, 48, 50});
  ArcEnd(46, 21, 0, kTupletHead, 6, kFlat);
  ArcEnd(50, 19, 0, kTupletTail, 6, kFlat);
  PutStaffChord(53, 0, {{27, 12}});
  ArcEnd(53, 27, 0, kTieHead, 7, kFlat);
  PutStaffChord(4, 1, {{27, 12}});
  ArcEnd(4, 27, 1, kTieTail, 7, kFlat);
  PutStaffChord(7, 1, {{25, 3}});
  PutBar(12, 1);
}

namespace {

// A start or end cell of a two-point mark.
void PutSpanCell(int column, int slot, int row, std::int16_t code, const std::string& text = {}) {
  ScoreCell& cell = ScoreGrid.At(column, slot, row);
  if (cell.SymbolCode == 0) CountPlaced(column, row);
  cell.SymbolCode = code;
  cell.CellText = text;
}

}  // namespace

void BuildSpanMarks() {
  NewStaffScore(2, true);
  ShowBarNumbers = 1;
  for (int row : {0, 2}) {
    for (int c = 4, k = 0; c < ColumnCount - 2; c += 2, ++k) {
      if (c % 12 == 10) {
        PutBar(c, row);
        PutBar(c, row + 1);
        continue;
      }
      PutNote(c, row, {static_cast<std::uint8_t>(1 + (c / 2 + row) % 7), 12});
      PutStaffChord(c, row + 1, {{20 + (c / 2 + row) % 8, 12}});
    }
    LyricsOfRow(row + 1) = "  一  二  三  四  五  六  七  八  九  十";
  }
  // A triplet over three numbered notes, then a tie going on note by note.
  PutSpanCell(28, 17, 0, kCodeTupletStart);
  PutSpanCell(32, 17, 0, kCodeTupletEnd);
  ScoreGrid.At(12, 23, 0).CellText = "延音头";
  ScoreGrid.At(12, 23, 0).DegreeBit = ScoreGrid.At(14, 23, 0).DegreeBit = ScoreGrid.At(16, 23, 0).DegreeBit;
  ScoreGrid.At(16, 23, 0).CellText = "延音尾";
  // First and second endings; the second goes on into the next row.
  PutSpanCell(36, 13, 1, kCodeJumpMark, "1.");
  PutSpanCell(44, 13, 1, kCodeJumpTarget);
  PutSpanCell(48, 13, 1, kCodeJumpMark, "2.");
  PutSpanCell(8, 13, 3, kCodeJumpTarget);
  // A crescendo from the first row into the second, a diminuendo after it.
  PutSpanCell(40, 33, 1, kCodeOpeningWedgeStart);
  PutSpanCell(12, 35, 3, kCodeOpeningWedgeEnd);
  PutSpanCell(16, 35, 3, kCodeClosingWedgeStart);
  PutSpanCell(26, 33, 3, kCodeClosingWedgeEnd);
  // An octave line over four notes, and one from the end of the first row
  // into the second.
  PutSpanCell(31, 16, 3, 129);
  PutSpanCell(40, 16, 3, 129);
  PutSpanCell(50, 16, 1, 129);
  PutSpanCell(6, 16, 3, 127);
}

void BuildDenseStaffPage(int rows) {
  NewStaffScore();
  for (int row = 0; row < rows; ++row) {
    SetRowHead(row, row % 2 == 0 ? 0 : 2, row % 3 - 1);
    for (int c = FirstNoteColumn + 1; c + 1 < ColumnCount - 1; c += 2) {
      if ((c - FirstNoteColumn) % 9 == 0) {
        PutBar(c, row);
        continue;
      }
      const int s = 18 + (c + row) % 12;
      if (c % 4 == 0)
        PutStaffChord(c, row, {{s, 24}, {s - 2, 24}, {s - 4, 24, 0, 1}});
      else
        PutStaffChord(c, row, {{s, 24}});
    }
    for (int c = FirstNoteColumn + 1; c + 2 < ColumnCount - 1; c += 4)
      if (ScoreGrid.Get(c, kSlotBarLine, row).SymbolCode == 0 && ScoreGrid.Get(c + 2, kSlotBarLine, row).SymbolCode == 0)
        BeamColumns(row, {c, c + 2});
  }
}

const std::vector<int>& HymnNoteColumns() {
  static const std::vector<int> columns{4, 6, 8, 10, 14, 16, 18, 20, 24, 26, 28, 30, 34, 38};
  return columns;
}

std::string HymnVerse() {
  static const char* const kSyllables[] = {"天", "上", "星", "光", "照", "耀", "四",
                                           "方", "山", "川", "同", "声", "颂", "扬"};
  // A Chinese syllable takes a column and a blank half of one.
  std::string verse;
  int column = FirstNoteColumn;
  for (std::size_t i = 0; i < HymnNoteColumns().size(); ++i) {
    for (; column < HymnNoteColumns()[i]; ++column) verse += "  ";
    verse += kSyllables[i];
    ++column;
  }
  return verse;
}

void BuildHymn() {
  NewStaffScore(2);
  constexpr int kLower = 1, kUpper = 2;
  constexpr std::uint8_t kQuarter = 12, kHalf = 6;
  // Per note: soprano, alto on the treble staff; tenor, bass on the bass
  // staff (slot 23 the middle line of each).
  struct Chord {
    int soprano, alto, tenor, bass;
  };
  static constexpr Chord kChords[] = {{25, 27, 19, 24}, {25, 27, 19, 24}, {24, 26, 18, 23}, {23, 26, 18, 21},
                                      {22, 27, 17, 24}, {23, 26, 18, 21}, {24, 26, 19, 22}, {25, 27, 20, 24},
                                      {24, 26, 18, 23}, {24, 27, 19, 22}, {23, 27, 18, 23}, {24, 28, 19, 27},
                                      {25, 27, 20, 24}, {25, 29, 17, 27}};
  for (int system = 0; system < 2; ++system) {
    const int treble = 2 * system, bass = treble + 1;
    SetRowHead(bass, 2, 0);
    for (std::size_t i = 0; i < HymnNoteColumns().size(); ++i) {
      const int c = HymnNoteColumns()[i];
      const std::uint8_t value = i >= 12 ? kHalf : kQuarter;
      const Chord& n = kChords[i];
      PutStaffChord(c, treble, {{n.soprano, value, 0, 0, 1, kUpper}});
      PutStaffChord(c, treble, {{n.alto, value, 0, 0, 1, kLower}});
      PutStaffChord(c, bass, {{n.tenor, value, 0, 0, 1, kUpper}});
      PutStaffChord(c, bass, {{n.bass, value, 0, 0, 1, kLower}});
    }
    // Fermatas under the alto at the ends of the two phrases, below its
    // stems.
    for (const auto& [c, slot] : {std::pair{20, 36}, std::pair{38, 38}}) {
      ScoreGrid.At(c, slot, treble).SymbolCode = 141;
      CountPlaced(c, treble);
    }
    for (int c : {12, 22, 32, 42}) {
      PutBar(c, treble);
      PutBar(c, bass);
    }
    LyricsOfRow(treble) = HymnVerse();
  }
}

}  // namespace lor::test
