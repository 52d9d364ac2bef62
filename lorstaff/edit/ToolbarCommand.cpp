// Lorstaff's toolbar dispatcher (ToolbarCommand): its command keys, its
// latching buttons (also those of Toolbar1(30) and Toolbar1(31)) and its
// key chain in the shared frame.
#include "edit/ToolbarCommand.h"

#include "edit/BlockEdit.h"
#include "edit/KeyBranches.h"
#include "edit/PaletteTables.h"
#include "edit/ToolbarFrame.h"
#include "lorstaff/edit/StaffKeyBranches.h"

namespace lor::lorstaff {

namespace {

bool IsCommandKey(int key) {
  return (key >= -16 && key <= -10) || (key >= 1 && key <= 10) || (key >= 19 && key <= 24) || key == 48 ||
         (key >= 53 && key <= 56) || key == 58 || key == 59 || key == 67 || key == 68 || key == 72 ||
         (key >= 82 && key <= 84) || (key >= 96 && key <= 100);
}

bool KeptDown(int key) {
  return (key >= -16 && key <= -13) || key == -10 || key == 4 || (key >= 7 && key <= 10) ||
         (key >= 20 && key <= 23) || (key >= 55 && key <= 59) || key == 67 || key == 68 || (key >= 82 && key <= 85) ||
         (key >= 96 && key <= 100);
}

bool HasToolbar(int toolbarIndex) {
  return (toolbarIndex >= 0 && toolbarIndex <= 14) || toolbarIndex == 30 || toolbarIndex == 31;
}

// The drawing lock comes first: the shared entry-mode keys know a86 as
// Lornum's symbol library.
void RunBranch(int key) {
  RunDrawingLockKey(key) || RunEntryModeKey(key) || RunUndoKey(key) || RunOctaveKey(key) ||
      RunDurationLineKey(key) || RunFileAndPlayKey(key) || RunKeySignatureKey(key) || RunSymbolKey(key) || RunBlockKey(key) ||
      RunPaletteGroupKey(key) || RunLyricKey(key, {59, -10}) || RunNoteValueKey(key) || RunVoiceModeKey(key) ||
      RunRowShiftKey(key);
}

constexpr ToolbarEdition kToolbarEdition{IsCommandKey, KeptDown, -19, HasToolbar, RunBranch};

}  // namespace

}  // namespace lor::lorstaff

namespace lor {

void ToolbarCommand(const std::string& key, int toolbarIndex) {
  RunToolbarFrame(key, toolbarIndex, lorstaff::kToolbarEdition);
}

}  // namespace lor
