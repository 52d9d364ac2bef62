// Bars that take their time: a bar of a voice lasts as long as the
// longest voice of its system holds it, and never less than its metre, so
// the voices keep together as the page shows them and a bar short of its
// metre (a note deleted, say) is silent for the rest; an empty bar (no
// note, no rest) lasts as silence too. A pickup at the start keeps its
// length, with the bar that ends its repeat, and the bars after the last
// note of every voice add nothing. The performance compiler and the
// MIDI-file export compiler measure every bar as they walk it; the player
// and the export take an empty bar's silence where the bar starts (at the
// bar line before it, or at the first column of the voice's first row)
// and a short bar's at its own bar line. Repeats and jumps land there, so
// a silence is heard each time the road passes it.
#pragma once

#include <vector>

#include "core/ScorePlace.h"

namespace lor {

// A compile starts: the bars of the last one are forgotten.
void BeginBarMeasures();
// A note or rest of the row is timed at the column.
void MeasureNote(int column, int row);
// A bar line at (column, row) closes a bar that held `quarters` of music
// (0: nothing), under the metre and tempo then in force.
void MeasureBar(int column, int row, double quarters);
// Every voice is compiled: each empty or short bar followed by music
// takes its silence.
void SettleBarSilences();

// True when the last compile took the first bar as a pickup: it holds
// music, and less than its metre in every voice (a first bar may run on
// past its row's end).
bool FirstBarTakenAsPickup();

// The bar lines closing the voices' first bars that hold music, but less
// than another voice's first bar holds.
const std::vector<ScorePlace>& FirstBarsShorterThanAnother();

struct BarSilence {
  double Quarters = 0;
  double Ms = 0;         // at the tempo of the bar
  int Column = 0;        // where the play cursor stands meanwhile
  int Row = 0;
  bool FullBar = false;  // an empty bar that lasts the metre's whole bar
};
// The silence that follows the column at (column, row): of the empty bar
// that starts there, of the short bar whose bar line it is, or of both;
// none where music follows neither.
BarSilence SilenceAfter(int column, int row);

// The bar of the row closed at the column lasts `quarters` longer, at its
// own tempo, where it takes silence; a bar that takes none stays as it is.
void LengthenBarSilence(int column, int row, double quarters);

// The bars that take silence, by the bar line that closes them.
struct EmptyBar {
  int Column = 0;
  int Row = 0;
  BarSilence Silence;
};
std::vector<EmptyBar> SilentBars();

}  // namespace lor
