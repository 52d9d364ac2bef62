#include "lornum/ui/RecordingConversion.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "edit/EditorState.h"
#include "edit/LiveEntry.h"
#include "keyboard/KeyboardMessages.h"
#include "keyboard/RecordingConversionWindow.h"
#include "marks/BarLines.h"
#include "marks/KeyTables.h"
#include "marks/MarksHooks.h"
#include "marks/VoiceLayout.h"
#include "render/RedrawPage.h"
#include "render/VisibleRows.h"

namespace lor {

namespace lornum {

namespace {

// A quarter note is 1000 units of the live entry's time unit.
constexpr double kQuarterUnits = 1000;

void MarkRowKey(int row, int keyIndex) {
  if (!ScoreGrid.InRange(FirstColumn, kSlotOccupancy, row)) return;
  SaveUndoCell(FirstColumn, kHeadCellSlot, row);
  SaveUndoCell(FirstColumn, kSlotOccupancy, row);
  ScoreCell& head = ScoreGrid(FirstColumn, kHeadCellSlot, row);
  if (head.SymbolCode == 0) ScoreGrid(FirstColumn, kSlotOccupancy, row).SymbolCode += 1;
  head.SymbolCode = kCodeKeySignature;
  head.DegreeBit = static_cast<std::uint8_t>(keyIndex);
}

// The recorded melody messages as key presses and releases.
int FeedRecordedMessages() {
  std::array<bool, 128> held{};
  std::uint32_t lastPress = 0;
  int notes = 0;
  for (int i = 1; i <= RecordedMessages.Last(); ++i) {
    const KeyboardRecord& record = RecordedMessages[i];
    if (record.TimeMs == 0) break;
    const auto message = static_cast<std::uint32_t>(record.Message);
    const auto time = static_cast<std::uint32_t>(record.TimeMs);
    const int status = static_cast<int>(message & 0xFF);
    const int key = static_cast<int>((message >> 8) & 0x7F);
    const int velocity = static_cast<int>((message >> 16) & 0x7F);
    if (status == kMelodyNoteOn && velocity > 0) {
      OnMidiKeyNumbered(time, key, 0, 1);
      held[static_cast<std::size_t>(key)] = true;
      lastPress = time;
      ++notes;
    } else if ((status == kMelodyNoteOn || status == kMelodyNoteOff) && held[static_cast<std::size_t>(key)]) {
      OnMidiKeyNumbered(time, key, 0, -1);
      held[static_cast<std::size_t>(key)] = false;
    }
  }
  const auto end = static_cast<std::uint32_t>(lastPress + kQuarterUnits * LiveTimeUnit);
  for (int key = 0; key < 128; ++key)
    if (held[static_cast<std::size_t>(key)]) OnMidiKeyNumbered(end, key, 0, -1);
  return notes;
}

}  // namespace

int ConvertRecording(const ConversionStart& start) {
  const float userTempo = Settings[si::KeyboardTempo];
  const float userTonic = Settings[si::KeyTonic];
  InitMidiNumberedInput();
  if (start.keyIndex >= 0) {
    Settings[si::KeyOffsetPlus2] = static_cast<float>(start.keyIndex);
    BuildPitchToDegreeTable();
  }
  const int voices = std::max(1, Settings.Int(si::VoiceCount));
  const int target = std::clamp(start.targetVoice, 0, voices - 1);
  const int system = start.picked ? std::max(0, start.pickRow) / voices : 0;
  const int firstRow = system * voices + target;
  KeyboardCursor.EntryCursorColumn = start.picked ? std::max(start.pickColumn, FirstNoteColumn) : FirstNoteColumn + 1;
  KeyboardCursor.EntryCursorRow = DisplayRowOfGridRow(firstRow);

  const int notes = FeedRecordedMessages();

  if (start.keyIndex >= 0 && notes > 0) {
    BeginUndoStep();
    const int lastRow = GridRowOfDisplayRow(KeyboardCursor.EntryCursorRow);
    for (int row = firstRow; row <= lastRow; row += voices) MarkRowKey(row, start.keyIndex);
  }
  Settings[si::KeyboardTempo] = userTempo;
  Settings[si::KeyTonic] = userTonic;
  RedrawPage(0);
  return notes;
}

}  // namespace lornum

bool RecordingConversionWindow::wxpzhn() {
  const int count = Settings.Int(si::ConvertVoiceCount);
  const int answer = ConfirmVoiceCount(count);
  if (answer == 0) return false;
  if (answer == 2) {
    Settings[si::VoiceCount] = static_cast<float>(count);
    if (MarksHooks.VoiceCountMenuTicks) MarksHooks.VoiceCountMenuTicks();
    ResetUndoAndBarCells();
  }
  lornum::ConversionStart start;
  start.picked = Settings.Int(si::ConvertPickMode) == 1;
  start.pickColumn = Settings.Int(si::ConvertPickColumn);
  start.pickRow = Settings.Int(si::ConvertPickRow);
  start.targetVoice = Settings.Int(si::ConvertTargetVoice);
  start.keyIndex = ChosenKeyIndex;
  lornum::ConvertRecording(start);
  return true;
}

}  // namespace lor
