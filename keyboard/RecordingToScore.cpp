/*
 * Turns the recorded messages into notes by replaying them through a live-entry callback.
 * AdoptVoiceCountAndConvert settles the voice count, gathers the start from the settings and calls
 * ConvertRecording, which prepares the entry, places the keyboard cursor and then feeds the
 * messages. The entry works from that shared cursor, so it must be placed before the first press,
 * and its row afterwards tells how far the notes reached.
 */
#include "keyboard/RecordingToScore.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "edit/EditorState.h"
#include "edit/LiveEntry.h"
#include "keyboard/KeyboardMessages.h"
#include "marks/BarLines.h"
#include "marks/MarksHooks.h"
#include "marks/VoiceLayout.h"
#include "render/RedrawPage.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

// A quarter note is 1000 units of the live entry's time unit.
constexpr double kQuarterUnits = 1000;

// The recorded melody messages as key presses and releases.
int FeedRecordedMessages(LiveKeyTarget live) {
  // Tracks the keys whose press was passed on, so that a release without a press is dropped and
  // keys left down can be released at the end.
  std::array<bool, 128> held{};
  std::uint32_t lastPress = 0;
  int notes = 0;
  for (int i = 1; i <= RecordedMessages.Last(); ++i) {
    const KeyboardRecord& record = RecordedMessages[i];
    // A time of 0 marks the first unused record and ends the replay.
    if (record.TimeMs == 0) break;
    const auto message = static_cast<std::uint32_t>(record.Message);
    const auto time = static_cast<std::uint32_t>(record.TimeMs);
    // The status is in the lowest byte, then key and velocity: 0x403C90 gives status 0x90, key 60,
    // velocity 64.
    const int status = static_cast<int>(message & 0xFF);
    const int key = static_cast<int>((message >> 8) & 0x7F);
    const int velocity = static_cast<int>((message >> 16) & 0x7F);
    // A note-on with velocity 0 is a release by MIDI convention and falls through to the second
    // branch.
    if (status == kMelodyNoteOn && velocity > 0) {
      live(time, key, 0, 1);
      held[static_cast<std::size_t>(key)] = true;
      lastPress = time;
      ++notes;
    } else if ((status == kMelodyNoteOn || status == kMelodyNoteOff) && held[static_cast<std::size_t>(key)]) {
      live(time, key, 0, -1);
      held[static_cast<std::size_t>(key)] = false;
    }
  }
  // Counted from the last press: with a press at 4000 and a LiveTimeUnit of 0.5, the remaining
  // keys are released at 4500.
  const auto end = static_cast<std::uint32_t>(lastPress + kQuarterUnits * LiveTimeUnit);
  for (int key = 0; key < 128; ++key)
    if (held[static_cast<std::size_t>(key)]) live(end, key, 0, -1);
  return notes;
}

}  // namespace

ConversionStart ConversionStartFromSettings(int chosenKeyIndex) {
  ConversionStart start;
  start.picked = Settings.Int(si::ConvertPickMode) == 1;
  start.pickColumn = Settings.Int(si::ConvertPickColumn);
  start.pickRow = Settings.Int(si::ConvertPickRow);
  start.targetVoice = Settings.Int(si::ConvertTargetVoice);
  start.keyIndex = chosenKeyIndex;
  return start;
}

int ConvertRecording(const ConversionStart& start, const ConversionEntry& entry) {
  // Saved before init and useKey, which set up tempo and key for the entry, and restored once the
  // notes are in.
  const float userTempo = Settings[si::KeyboardTempo];
  const float userTonic = Settings[si::KeyTonic];
  entry.init();
  const bool ownKey = start.keyIndex >= 0 && entry.useKey != nullptr;
  if (ownKey) entry.useKey(start.keyIndex);
  const int voices = VoicesPerSystem();
  const int target = std::clamp(start.targetVoice, 0, voices - 1);
  // With 4 voices, picked row 9 lies in system 2; target voice 3 then starts at row 11. The voice
  // within the picked system comes from the target, not from the picked row.
  const int system = start.picked ? std::max(0, start.pickRow) / voices : 0;
  const int firstRow = system * voices + target;
  KeyboardCursor.EntryCursorColumn = start.picked ? std::max(start.pickColumn, FirstNoteColumn) : FirstNoteColumn + 1;
  KeyboardCursor.EntryCursorRow = DisplayRowOfGridRow(firstRow);

  const int notes = FeedRecordedMessages(entry.key);

  if (ownKey && entry.markRowKey != nullptr && notes > 0) {
    BeginUndoStep();
    const int lastRow = GridRowOfDisplayRow(KeyboardCursor.EntryCursorRow);
    // Steps by whole systems, so only the target voice's rows are marked: with 4 voices, from row
    // 1 to row 9, these are 1, 5 and 9.
    for (int row = firstRow; row <= lastRow; row += voices) entry.markRowKey(row, start.keyIndex);
  }
  Settings[si::KeyboardTempo] = userTempo;
  Settings[si::KeyTonic] = userTonic;
  RedrawPage(0);
  return notes;
}

bool AdoptVoiceCountAndConvert(int chosenKeyIndex, const ConversionEntry& entry) {
  const int count = Settings.Int(si::ConvertVoiceCount);
  // An answer of 0 stops here, 2 adopts the window's count, and any other answer converts with the
  // score's present count.
  const int answer = ConfirmVoiceCount(count);
  if (answer == 0) return false;
  if (answer == 2) {
    Settings[si::VoiceCount] = static_cast<float>(count);
    if (MarksHooks.VoiceCountMenuTicks) MarksHooks.VoiceCountMenuTicks();
    ResetUndoAndBarCells();
  }
  ConvertRecording(ConversionStartFromSettings(chosenKeyIndex), entry);
  return true;
}

}  // namespace lor
