// Whole-bar rests of staff voices: a bar of the metre's length in which a
// voice has only rests shows one whole rest in the middle of the bar in
// place of them, as an engraver prints an empty bar in any metre. The score keeps its rests;
// only the drawing changes.
#pragma once

namespace lor {

struct BarRestPlace {
  bool replaced = false;  // the rest is part of an empty bar of its voice
  bool drawHere = false;  // this column draws the bar's whole rest
  double x = 0;           // its centre in twips
  int firstColumn = 0;    // the columns inside the bar
  int lastColumn = 0;
};

// How the rests of the voice mode's chord in the column are shown.
BarRestPlace PlaceBarRest(int column, int row, int voiceMode);

}  // namespace lor
