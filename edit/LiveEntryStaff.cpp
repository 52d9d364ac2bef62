// Live entry into staff rows: the start of a period of entry
// (`InitMidiKeyboardInput`), the key events gathered into chords, and the
// choice between staff and numbered entry by the notation of the row the
// entry cursor stands on.
#include "core/BlockMarks.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "edit/EditorState.h"
#include "edit/LiveEntry.h"
#include "edit/LiveEntryCapture.h"
#include "edit/RowNoteTools.h"
#include "marks/BarLines.h"
#include "marks/KeyTables.h"
#include "render/RedrawPage.h"

namespace lor {

ChordCapture PendingChord;

namespace {

void Provisional(int first, int last) { EnterMidiChord(first, last, true, 0); }
void Final(int first, int last, double heldMs) { EnterMidiChord(first, last, false, heldMs); }

constexpr ChordWriter kStaffWriter{Provisional, Final, nullptr};

}  // namespace

void InitMidiKeyboardInput() {
  Settings[si::KeyboardTempo] = Settings[si::Tempo];
  const int sharps = ScoreGrid.Get(FirstColumn, kHeadCellSlot, 0).AccidentalCode;
  Settings[si::KeyTonic] = static_cast<float>(TonicFromKeySharps(sharps).value_or(0));
  Settings[si::ScoreModified] = 1;
  if (Settings.Int(si::BlockMarked) == 1) {
    Settings[si::BlockMarked] = 0;
    RedrawPage(0);
    ClearBlockMarks();
  }
  const int voices = Settings.Int(si::VoiceCount);
  for (int r = 0; r <= voices && r < static_cast<int>(VoiceKeyCodes.size()); ++r)
    VoiceKeyCodes[static_cast<std::size_t>(r)] = StaffHeaderClefCode(r).value_or(0);
  KeyboardCursor.EntryCursorColumn = FirstNoteColumn + 1;
  KeyboardCursor.EntryCursorRow = 0;
  const float tempo = Settings[si::KeyboardTempo];
  LiveTimeUnit = tempo > 0 ? 60.0f / tempo : 0.6f;
  PendingChord.Clear();
  PendingChord.stepOpen = false;
}


void OnMidiKey(std::uint32_t timeMs, int key, int, int direction) {
  if (key < 0 || key > 127) return;
  CaptureKey(PendingChord, kStaffWriter, timeMs, key, direction);
}

void OnLiveKey(std::uint32_t timeMs, int key, int velocity, int direction) {
  if (IsStaffLine(WorkingRow()) != 0) OnMidiKey(timeMs, key, velocity, direction);
  else OnMidiKeyNumbered(timeMs, key, velocity, direction);
}

void InitLiveEntry() {
  // Both entries are ready: the cursor may move to a row of the other
  // notation. The first voice's entry is prepared last, as it always was.
  if (IsStaffLine(0) != 0) {
    InitMidiNumberedInput();
    InitMidiKeyboardInput();
  } else {
    InitMidiKeyboardInput();
    InitMidiNumberedInput();
  }
}

}  // namespace lor
