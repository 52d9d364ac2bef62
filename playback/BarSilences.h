// Empty bars: a bar of a voice that holds nothing to play (no note, no
// rest) still lasts its time, as silence, while music follows it in any
// voice, so the voices keep together as the page shows them; the empty
// bars after the last note of every voice add nothing. The performance
// compiler and the MIDI-file export compiler measure every bar as they
// walk it; the player and the export take a bar's silence where the bar
// starts: at the bar line before it, or at the first column of the
// voice's first row. Repeats and jumps land there, so an empty bar is
// heard each time the road passes it.
#pragma once

#include <vector>

namespace lor {

// A compile starts: the bars of the last one are forgotten.
void BeginBarMeasures();
// A note or rest of the row is timed at the column.
void MeasureNote(int column, int row);
// A bar line at (column, row) closes a bar that held `quarters` of music
// (0: nothing), under the metre and tempo then in force.
void MeasureBar(int column, int row, double quarters);
// Every voice is compiled: each empty bar followed by music takes the
// length its bar has in the other voices of its system, or, where none
// holds music there, the length of the metre.
void SettleBarSilences();

struct BarSilence {
  double Quarters = 0;
  double Ms = 0;         // at the tempo of the bar
  int Column = 0;        // where the play cursor stands meanwhile
  int Row = 0;
  bool FullBar = false;  // it lasts the metre's whole bar
};
// The silence of the empty bar that starts at (column, row); none where no
// such bar starts or no music follows it.
BarSilence SilenceAfter(int column, int row);

// The empty bars that take time, by the bar line that closes them.
struct EmptyBar {
  int Column = 0;
  int Row = 0;
  BarSilence Silence;
};
std::vector<EmptyBar> SilentBars();

}  // namespace lor
