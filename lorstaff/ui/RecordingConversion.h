// Lorstaff's conversion of the keyboard recording into staff notes of the
// open score (the conversion window's "开 始 转 换", Form4.wxpzhn).
#pragma once

#include "keyboard/RecordingToScore.h"

namespace lor::lorstaff {

// Plays the recorded melody into the staff live entry: the notes take each
// row's own clef and key. Returns the number of notes entered.
int ConvertRecording(const ConversionStart& start);

}  // namespace lor::lorstaff
