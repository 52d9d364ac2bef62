// Lornum's toolbar dispatcher (ToolbarCommand): its command keys, its
// latching buttons and its key chain in the shared frame.
#include "edit/ToolbarCommand.h"

#include "core/Settings.h"
#include "core/ToolState.h"
#include "edit/BlockEdit.h"
#include "edit/DurationTools.h"
#include "edit/KeyBranches.h"
#include "edit/PaletteTables.h"
#include "edit/StaffNoteEntry.h"
#include "edit/ToolbarFrame.h"

namespace lor::lornum {

namespace {

bool IsModeOrCommandKey(int key) {
  return (key >= 1 && key <= 10) || (key >= 19 && key <= 24) || key == 48 || (key >= 53 && key <= 56) || key == 58 ||
         key == 59 || key == 67 || key == 68 || key == 72 || key == 82 || key == 83 || key == 84 ||
         (key >= 96 && key <= 100) || (key >= -16 && key <= -10);
}

// Command, octave, duration-line and mode buttons.
bool KeepsOwnState(int key) {
  return (key >= 0 && key <= 10) || (key >= 20 && key <= 23) || (key >= 55 && key <= 59) || key == 67 ||
         key == 68 || (key >= 82 && key <= 86);
}

// Toolbar1(30) is the row of staff values a staff row shows in place of the
// degrees; toolbars 31 and 32 are the staff edition's alone.
bool HasToolbar(int toolbarIndex) { return (toolbarIndex >= 0 && toolbarIndex <= 14) || toolbarIndex == 30; }

bool IsNumberedNoteKey(int key) { return (key >= 30 && key <= 37) || key == 87; }

// A degree writes the value the duration-line buttons show, whatever value
// a staff row's value key left behind.
bool RunSymbolOrNoteKey(int key) {
  if (!RunSymbolKey(key)) return false;
  if (IsNumberedNoteKey(key)) SetValueCodeFromLineMode(Settings.Int(si::DurationLineMode));
  return true;
}

// The staff values stand in the degrees' place over a staff row: each arms
// a note of its value, as a degree does, whatever a rest left armed.
bool RunStaffValueKey(int key) {
  if (!RunNoteValueKey(key)) return false;
  CurrentNoteKind = kNoteKindNote;
  return true;
}

void RunBranch(int key) {
  RunFileAndPlayKey(key) || RunEntryModeKey(key) || RunUndoKey(key) || RunOctaveKey(key) || RunStaffValueKey(key) ||
      RunDurationKey(key) || RunLyricKey(key) || RunBlockKey(key) || RunPaletteGroupKey(key) ||
      RunSymbolOrNoteKey(key);
}

// The staff values a-7..a-1 are tools like the degrees: choosing another
// tool releases them.
constexpr ToolbarEdition kToolbarEdition{IsModeOrCommandKey, KeepsOwnState, -7, HasToolbar, RunBranch};

}  // namespace

}  // namespace lor::lornum

namespace lor {

void ToolbarCommand(const std::string& key, int toolbarIndex) {
  RunToolbarFrame(key, toolbarIndex, lornum::kToolbarEdition);
}

}  // namespace lor
