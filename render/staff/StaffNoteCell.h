// Staff note cells (`DrawStaffNoteCell`): the chord of one voice in one
// column of a staff row with its heads or rests, heads a second apart set
// beside each other, ledger lines, and, for notes outside beam groups,
// stems, flags and the grace slash. Accidentals, dots, beams and arcs are
// drawn by the page redraw and the other drawers.
#pragma once

#include <cstdint>
#include <vector>

namespace lor {

struct ScoreCell;

// A head of a chord as it is laid out: its slot, whether it is a note (not
// a rest), of the chord's own voice mode (not a head of mode 5 that the
// chord shares), in a beam group, and set beside the stem (-1 left of a
// down stem, +1 right of an up stem) because a head a second away keeps
// the stem's side.
struct ChordHead {
  int slot = 0;
  bool note = true;
  bool own = true;
  bool beamed = false;
  int shift = 0;
};

// The heads of the chord of a voice mode in a column, top to bottom.
std::vector<ChordHead> LayOutChord(int column, int row, int voiceMode);

// The head or rest glyph of a staff note (`SelectNoteHeadGlyph`): by note
// kind (1 note, or 0 left by an older entry; 2 rest; 3..9 percussion
// heads) and ValueCode.
std::int32_t NoteHeadGlyph(const ScoreCell& cell);

// The number of halvings, 1..10, that bring v below 1 (`RestGlyphStep`).
int RestGlyphStep(double v);

// The ledger lines a head at the slot needs: slots 17 and up above the
// staff (its lines are the odd slots 19..27), 29 and down below it; none
// inside. Nothing on rows that are not staves. The main window draws them
// under the tool cursor.
void DrawLedgerLines(int column, int slot, int row, int displayRow);

// Draws the chord of the cell's voice mode in the cell's column. The page
// redraw calls it for every staff-note cell; each voice's chord is drawn
// at the visit of its first cell, so a chord is drawn once per redraw.
// Grace chords (voice mode 3) are drawn at 0.65 size.
void DrawStaffNoteCell(int displayRow, int column, int slot, int row);

}  // namespace lor
