// Growing the score downwards, keeping its contents.
#pragma once

namespace lor {

// Makes the score end at `row`: LastRow := row, the score scroll bar's
// maximum := LastRow - 1, grid rows -15..row + 16. Throws
// std::out_of_range beyond kMaxLastRow.
void GrowScoreToRow(float row);

// The same for music an edit moves or writes past the score's last
// system: every row added takes the row head (clef and key) of its
// voice's row in the system before, so the music keeps its pitches there.
// The head cells written are recorded for undo.
void GrowScoreForMovedMusic(float row);

// The score scroll bar passed the last page: LastRow grows by 16, the
// scroll bar's maximum becomes LastRow + 1 and the grid reaches that
// maximum + 16. False, and nothing changed, when the score cannot grow.
bool GrowScoreBy16Rows();

}  // namespace lor
