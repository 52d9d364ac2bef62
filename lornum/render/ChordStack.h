// The digits of a numbered chord stand stacked over (and under) the main
// note, a note slot (six slots) apart. Where octave dots stand between two
// stacked digits, the outer digit moves away by as far as those dots reach
// beyond the digits' ink, so the blank between a dot and the other digit
// stays as wide as between plain stacked digits and every dot reads as its
// own digit's. The notes and their octave marks are drawn moved; the score
// keeps its slots.
#pragma once

#include <cstdint>

namespace lor::lornum {

// Twips the numbered note on a note slot of a column is drawn away from
// its slot's place: upwards (a positive value, to be subtracted from y) for
// the notes over the main note, downwards (negative) for those under it.
// 0 for the main note, for staff rows and for notes without dots between.
double StackShift(std::int32_t column, std::int32_t slot, std::int32_t row);

// How far the ink of a row's numbered notes reaches above and below its
// note line, twips: digits (chord stacks moved as drawn), octave dots and
// underlines.
struct NotesReach {
  double above = 0;
  double below = 0;
  bool stacked = false;  // a chord has a note over the main one
};
NotesReach RowNotesReach(std::int32_t row);
// The same for the columns from `from` to `to`.
NotesReach ColumnsNotesReach(std::int32_t from, std::int32_t to, std::int32_t row);

// Twips the note line of the numbered row `lower` stands at least under
// that of `upper` for the notes of the two rows to keep `clear` between
// them where they stand over each other: a chord stacked over `lower` may
// rise beside the digits of `upper`, never into the ink under them nor into
// the duration lines that run on between them.
double InterlockedRowsStep(std::int32_t upper, std::int32_t lower, double clear);

}  // namespace lor::lornum
