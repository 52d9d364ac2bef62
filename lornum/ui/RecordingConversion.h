// Lornum's conversion of the keyboard recording into numbered notes of the
// open score (the conversion window's "开 始 转 换", Form4.wxpzhn).
#pragma once

#include "keyboard/RecordingToScore.h"

namespace lor::lornum {

// Plays the recorded melody into the numbered live entry. With a key of
// its own, the notes are read in that key and the head of every row
// written gets it. Returns the number of notes entered.
int ConvertRecording(const ConversionStart& start);

}  // namespace lor::lornum
