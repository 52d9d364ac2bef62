// The grace-note group of a note on a numbered row: up to four small notes
// in the columns beside it (c-1 and c+1, slots 18..21), the underline mark
// of each pair in column c and the group's mark in (c, 20). The target
// column and row are GraceTargetCell. Every edit writes the grid at once and
// joins the undo step the placement opened, so undoing the placement also
// takes the group away.
#pragma once

#include <cstdint>

#include "core/ScoreCell.h"

namespace lor {

// What the next entered note will be. Kept from one opening of the grace
// window to the next.
struct GraceChoice {
  int GraceDegree = 0;  // 0 or a DegreeBit: 1 do .. 64 si, 128 rest
  int GraceOctave = 0;  // 0 none, 1..6 as the editor's octave modes
  int GraceLines = 0;   // 0 keep, 1..3 underlines of the note's pair
};
inline GraceChoice GraceChoices;

// Codes of the group's mark in (c, 20).
inline constexpr std::int16_t kGraceBefore = kCodeGraceBefore;
inline constexpr std::int16_t kGraceAfter = kCodeGraceAfter;

// The octave mark code of GraceOctave 1..6; 0 for any other value.
std::int16_t GraceOctaveCode(int octave);

// Writes note k (1..4) of the group from GraceChoices.
void EnterGraceNote(int k);

// Removes notes 1 and 2 with their octave marks, the first pair's line
// mark and the group's mark.
void ClearGraceFirstPair();

// Removes note k (2..4) with its octave mark and its pair's line mark.
void ClearGraceNote(int k);

// Sets the group's mark to kGraceBefore or kGraceAfter.
void SetGraceMark(std::int16_t code);

// A group is begun with its first note: the window closed without note 1
// removes what the first pair holds.
void DropGroupWithoutFirstNote();

}  // namespace lor
