// The keyboard recording converted into notes of the open score (the
// conversion window's "开 始 转 换", Form4.wxpzhn): the recorded melody is
// played into a program's live entry with its recorded times, so that
// chords, values and the cursor's advance come out as they would have at
// the keyboard. Each program says which entry takes the notes.
#pragma once

#include "keyboard/KeyboardPlay.h"

namespace lor {

// Where the notes go: the picked cell's system (or the first) and column
// (or the first note column + 1), in the target voice; and their key.
struct ConversionStart {
  bool picked = false;
  int pickColumn = 0;
  int pickRow = 0;
  int targetVoice = 0;  // 0-based
  int keyIndex = -1;    // tonic + 2; -1: the score's key
};

// How a program enters the converted notes.
struct ConversionEntry {
  void (*init)();     // prepares the live entry: tempo, key, an empty chord
  LiveKeyTarget key;  // takes each recorded press and release
  // With a key of the user's choice: sets it for the entry before the
  // notes, and marks the head of every row written after them. nullptr:
  // the notes follow each row's own key.
  void (*useKey)(int keyIndex);
  void (*markRowKey)(int row, int keyIndex);
};

// The start the conversion window's settings and chosen key give.
ConversionStart ConversionStartFromSettings(int chosenKeyIndex);

// Converts the recording: each chord's value is its held time at the
// score's tempo; notes still sounding at the end (sound mode 1) are held
// for a quarter. The keyboard's tempo and transposition stay as the user
// set them. Returns the number of notes entered.
int ConvertRecording(const ConversionStart& start, const ConversionEntry& entry);

// wxpzhn: a voice count other than the score's is adopted only after a
// real question (it removes every bar line), then the recording converts
// from the window's settings. False when the user kept the voice count:
// nothing changed.
bool AdoptVoiceCountAndConvert(int chosenKeyIndex, const ConversionEntry& entry);

}  // namespace lor
