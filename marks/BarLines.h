// Bar lines as cells: slot 45 of a column holds the bar code in every row
// of the system.
//
//   4   plain bar line            245 D.S.          250 heavy opening line
//   241 repeat start              246 D.C.          251 final bar line
//   242 repeat end                247 segno         252 system start (drawn)
//   243 jump mark                 248 double line   253 start of the piece
//   244 FINE                      249 repeat end and start
#pragma once

#include <cstdint>

namespace lor {


// Writes plain bar lines into the empty rows of the score: every system
// gets them until a row with any symbol is met. The spacing follows the
// option BarsPerLine (Settings 1136), or the score's metre after
// FitEmptyRowsToMetre: 0 -> 18 columns, 1 -> 14, 2 -> 9; -1 adds none. The
// spacing used is kept in BarColumnStep for the re-layout.
void AddBarLines();
// Empty rows follow the metre: a metre of 4, 3 or 2 quarter beats spaces
// the score's bars as the options 0, 1 or 2 would; any other metre gives
// each bar a column for every sixteenth it holds and its bar line, the
// line shared evenly by as many such bars as it holds, or a bar longer
// than a line spread over the lines it needs, its bar line closing the
// last of them. Every row holding nothing but plain bar lines gets them
// afresh. The option itself stays as the user chose it (the next score
// starts from it); a choice of the option made later takes over. Nothing
// changes while bar lines are not added (BarsPerLine -1).
void FitEmptyRowsToMetre();
// A new score: the bars go back to the spacing of the option.
void ForgetMetreSpacing();
// Empties both undo rings and removes every bar cell of rows 0..LastRow.
void ResetUndoAndBarCells();

// Numbers the bars of the score in reading order into the PlayLength of
// their bar cells (the last voice of each system carries the count) and
// records each bar's cell and the settings entry in force in SettingsSet;
// bars numbered beyond the table's last entry select none. The caller sets
// BarCounter (Settings 1137) to 0 first. Run by the page redraw before any
// bar is drawn and by the MIDI-file export.
void NumberBars();

// ScoreModified := 1, and the block marks go when a block was marked.
void MarkScoreChanged();

}  // namespace lor
