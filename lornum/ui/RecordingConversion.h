// Lornum's conversion of the keyboard recording into numbered notes of the
// open score (the conversion window's "开 始 转 换", Form4.wxpzhn).
#pragma once

namespace lor::lornum {

// Where the notes go: the picked cell's system (or the first) and column
// (or the first note column + 1), in the target voice; and their key.
struct ConversionStart {
  bool picked = false;
  int pickColumn = 0;
  int pickRow = 0;
  int targetVoice = 0;  // 0-based
  int keyIndex = -1;    // tonic + 2; -1: the score's key
};

// Plays the recorded melody messages into the numbered live entry with
// their recorded times, so that chords, values and the cursor's advance
// come out as they would have at the keyboard: keys within the chord
// window join a chord, each chord's value is its held time at the score's
// tempo. Notes still sounding at the end (sound mode 1) are held for a
// quarter. With a key of its own, the head of every row written gets that
// key. The keyboard's tempo and transposition stay as the user set them.
// Returns the number of notes entered.
int ConvertRecording(const ConversionStart& start);

}  // namespace lor::lornum
