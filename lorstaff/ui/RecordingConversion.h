// Lorstaff's conversion of the keyboard recording into numbered notes of
// the open score (the conversion window's "开 始 转 换", Form4.wxpzhn).
#pragma once

#include "keyboard/RecordingToScore.h"

namespace lor::lorstaff {

// Plays the recorded melody into the window's own numbered entry: degrees
// of the key in the chord slots, a flat on the degree above for a key
// outside it, octave marks above and duration lines below. Returns the
// number of notes entered.
int ConvertRecording(const ConversionStart& start);

// Marks the row's head cell as a key marker (code 19) of KeyOffsetPlus2,
// counting it in the head column when the cell was empty.
void Dopuhao(int row);

}  // namespace lor::lorstaff
