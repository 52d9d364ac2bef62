// Keys of Toolbar1(31): the voice modes of the staff-note tool (a-13
// ordinary, a-14 lower melody, a-15 upper melody, a-16 grace note) and the
// shift of the page's top row (a-11 up, a-12 down).
#include "core/Settings.h"
#include "core/ToolState.h"
#include "edit/EditorState.h"
#include "edit/ToolbarButtons.h"
#include "lorstaff/edit/StaffKeyBranches.h"
#include "marks/RowShift.h"
#include "render/VisibleRows.h"

namespace lor::lorstaff {

namespace {

constexpr int kOrdinaryKey = -13, kLowerKey = -14, kUpperKey = -15, kGraceKey = -16;
constexpr int kLower = 1, kUpper = 2, kGrace = 3, kBothMelodies = 5;

void ArmStaffNoteTool() {
  Settings[si::LineToolMode] = 0;
  CurrentTool = 5;
  CursorId = 120;
}

// The two melody buttons combine: pressing one while only the other is
// down gives both (mode 5); pressing one while both are down leaves it
// alone down.
void ChooseMelody(int ownKey, int ownMode, int otherKey, int otherMode, int before) {
  CurrentVoiceMode = ownMode;
  SetToolbarButtonPressed(kOrdinaryKey, false);
  SetToolbarButtonPressed(ownKey, true);
  SetToolbarButtonPressed(kGraceKey, false);
  if (before != otherMode && before != kBothMelodies) return;
  SetToolbarButtonPressed(otherKey, true);
  CurrentVoiceMode = kBothMelodies;
  if (before != kBothMelodies) return;
  SetToolbarButtonPressed(otherKey, false);
  CurrentVoiceMode = ownMode;
}

void ChooseAlone(int key, int mode) {
  CurrentVoiceMode = mode;
  for (int k : {kOrdinaryKey, kLowerKey, kUpperKey, kGraceKey}) SetToolbarButtonPressed(k, k == key);
}

}  // namespace

bool RunVoiceModeKey(int key) {
  if (key < kGraceKey || key > kOrdinaryKey) return false;
  const int before = CurrentVoiceMode;
  ArmStaffNoteTool();
  switch (key) {
    case kOrdinaryKey: ChooseAlone(key, 0); break;
    case kGraceKey: ChooseAlone(key, kGrace); break;
    case kLowerKey: ChooseMelody(kLowerKey, kLower, kUpperKey, kUpper, before); break;
    default: ChooseMelody(kUpperKey, kUpper, kLowerKey, kLower, before); break;
  }
  return true;
}

bool RunRowShiftKey(int key) {
  if (key != -11 && key != -12) return false;
  const int row = GridRowOfDisplayRow(Settings.Int(si::FirstShownRow));
  if (key == -11) ShiftRowsUp(row);
  else ShiftRowsDown(row);
  return true;
}

}  // namespace lor::lorstaff
