// Bars that take their time: a bar of a voice lasts as long as the
// longest voice of its system holds it, and never less than its metre, so
// the voices keep together as the page shows them and a bar short of its
// metre (a note deleted, say) is silent for the rest; an empty bar (no
// note, no rest) lasts as silence too. A pickup at the start keeps its
// length, with a bar that ends a repeat or a D.C. (the two make a bar),
// and the bars after the last note of every voice add nothing. The
// performance compiler and the MIDI-file export compiler measure every
// bar as they walk it; the player
// and the export take a short bar's silence where the road reaches its
// bar line, before any repeat or jump there moves on, and an empty bar's
// where the road goes on into the bar (from the bar line before it, or
// from the first column of the voice's row). So each silence is heard
// every time the road passes its bar, and only then.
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
  bool MusicFollows = false;  // in the score, after where it is heard
};
// The rest of the short bar whose bar line stands at (column, row), heard
// as the road reaches it where music follows it in the score or the road
// `jumped` on from there; none for another column.
BarSilence SilenceClosingAt(int column, int row, bool jumped);
// The silence of the empty bar the road goes on into from (column, row);
// none where no empty bar starts there.
BarSilence SilenceOpeningAt(int column, int row);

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
