// MIDI import, numbered rows: a system shows the rows that hold notes in
// it. Every line of a track takes a row in every system, and a line that
// rests through a whole system (an inner part that plays in a few bars, a
// hand's second row) would fill a row of rests there: its row is hidden in
// that system (RowKind 1, saved with the score), as engravers leave out a
// resting staff, and the system stands shorter on its page. A system whose
// rows all rest shows its first; the systems after the piece's last note
// keep all their rows.
#pragma once

namespace lor::lornum {

void HideRestingRows();

}  // namespace lor::lornum
