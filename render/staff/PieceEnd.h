// The end of the piece on the page (PieceEnd): the first bar line after
// the score's last note, in the system that holds that note, or the last of
// the repeat and jump bar lines that follow the last note one after
// another (a repeat's end and a D.C. after it). In print and
// preview it is drawn as a final bar (thin and thick line) and the staff
// lines of that system stop there; bar lines further right in that system
// are left out. The program's screen shows no end: the empty bars after
// the last note stay drawn for the notes still to come.
#pragma once

#include <cstdint>

namespace lor {

// True where the screen picture stands for a printed page (the page
// pictures of renderpage): it then ends the piece as print does.
inline bool ScreenEndsPiece = false;

// The column of the piece's final bar on the row's system; 0 when the row
// lies in another system, the piece has no bar line after its last note,
// or the page is drawn on the program's screen.
int PieceEndColumn(int row);

// The code a bar cell is drawn with: a plain bar line at the piece's end
// becomes the final bar; other codes stay.
std::int16_t ShownBarCode(std::int16_t code, int column, int row);

// True for a bar cell right of the piece's end, which is not drawn.
bool BarPastPieceEnd(int column, int row);

// The rows up to the end of the system the piece ends in, wherever the
// page is drawn; 0 for a score without notes or a bar line after them.
int RowsThroughPieceEnd();

// True for a row of a system after the one the piece ends in, in print and
// preview: the printed page ends with the piece, without empty staves.
bool RowPastPieceEnd(int row);

}  // namespace lor
