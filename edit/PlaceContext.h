// The values one call of the placement routine (PlaceSymbolAtPoint) hands
// from stage to stage: the frame, the two-click marks, the tool cases and
// the common ending; and what the two programs' routines differ in.
#pragma once

#include "core/ScoreCell.h"

namespace lor {

struct PlaceEdition {
  // Twips from ScoreTop to the top of the slot grid.
  double (*gridTopOffset)();
  // Height of the score picture in twips; 0 when unknown.
  double (*pictureHeight)();
  // Rows whose marks, dots, accidentals and two-click marks are numbered
  // ones (Lornum's numbered rows); the others take the staff forms.
  bool (*numberedMarks)(int row);
  // Slot 0 is a slot like any other (the coordinates say "no hit" apart);
  // false: a click at slot 0 does nothing.
  bool slotZeroTakesSymbols;
  // The line tools 30..40 of the drawing toolbar.
  bool lineTools;
  // Mark and palette tools leave a note head alone.
  bool keepNoteHeads;
  // A refused paste says why.
  bool explainRefusedPaste;
  // The note tool follows the notation of the row clicked (FitNoteToolToRow).
  bool noteToolFollowsRow;
};

struct PlaceContext {
  const PlaceEdition* edition = nullptr;
  int column = 0;
  int slot = 0;
  int row = 0;
  int displayRow = 0;
  int stackedFromSlot = 0;
  bool stacked = false;
  bool redrawAtEnd = false;
  // The clicked cell as the tool cases found it, so that the common ending
  // stamps a glyph only where something was written.
  ScoreCell before;
  bool wrote = false;

  bool NumberedMarks() const { return edition->numberedMarks(row); }
};

// How a stage lets the routine go on.
enum class PlaceNext { Stop, On, Ending };

// The shared routine; each program's PlaceSymbolAtPoint runs it with its
// own edition.
void PlaceAtPoint(int stackChords, const PlaceEdition& edition);

// Region modes of the frame (insert, delete, paste, copy, manual grouping).
PlaceNext PlaceRegionModes(PlaceContext& ctx);
// The mark eraser (tool 54).
void EraseMarksAt(const PlaceContext& ctx);
// Manual grouping clicks.
PlaceNext PlaceManualGroup(PlaceContext& ctx);
// A second click of a tuplet, tie, volta or numbered-row slur takes the
// first click's slot.
void SecondClickSlot(PlaceContext& ctx);
// Whether the click would end an ending in the column of its start, where
// its start mark stands in every row of the system.
bool EndingEndsOnItsStart(const PlaceContext& ctx);
// Whether the click would write an ending's mark, which goes into every
// row of the system, or an octave line's mark above the notes into the
// cell where the other kind stands; the user is told so and nothing is
// written. Asked once the tool's slot is settled.
bool EndingMeetsOctaveLine(const PlaceContext& ctx);
// Line tools, ties, slurs, tuplets, voltas and hairpins.
PlaceNext PlaceTwoClickMarks(PlaceContext& ctx);
// The dispatch on CurrentTool and the common ending.
void PlaceTool(PlaceContext& ctx);
void CommonEnding(PlaceContext& ctx);

// Corners in reading order: true when the stored start (column c1, row r1)
// comes at or after the click.
inline bool StartComesAfter(int c1, int r1, int column, int row) { return r1 > row || (r1 == row && c1 >= column); }

bool AnyTwoClickMode();
int EditScope(int index);

}  // namespace lor
