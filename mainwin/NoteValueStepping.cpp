/*
 * Moves the note value one step on and turns the new step into a toolbar key, one way for numbered
 * notation and another for staff notation. Both ways end in the same routine, which disarms
 * another active tool, presses the key and then either follows the pointer or records the
 * placement point. The step and toolbar index belong to the caller, who must keep the step between
 * clicks for the cycle to go on.
 */
#include "mainwin/NoteValueStepping.h"

#include <string>

#include "core/BlockMarks.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "edit/ToolbarButtons.h"
#include "edit/ToolbarCommand.h"
#include "marks/BarLines.h"
#include "platform/Rounding.h"
#include "render/RedrawPage.h"
#include "render/RedrawState.h"

namespace lor {

namespace {

// From 0 the result is 2 * 2 = 4; then 4 gives 8, 8 gives 16 and 16 gives 32. Doubling 32 reaches
// 64, which wraps to 4.
std::int32_t NextStep(std::int32_t step) {
  const std::int32_t next = (step == 0 ? 2 : step) * 2;
  return next >= 64 ? 4 : next;
}

bool AnotherToolArmed() {
  if (CurrentTool != 1) return true;
  for (int mode : {si::TupletMode, si::SlurMode, si::VoltaMode, si::HairpinMode, si::TieMode}) {
    const int value = Settings.Int(mode);
    if (value == 1 || value == 2) return true;
  }
  return false;
}

// Steps 3 to 6, shared by both button sets.
void Finish(const std::string& resetKey, int resetToolbar, const std::string& pressKey, int toolbarIndex,
            int button, int shift, float x, float y, const PointerMove& pointerMove) {
  // The reset comes before the value key, so that the key acts on the state the reset leaves.
  if (AnotherToolArmed()) ToolbarCommand(resetKey, resetToolbar);
  if (!pressKey.empty()) {
    ToolbarCommand(pressKey, toolbarIndex);
    SetCursorHotSpot();
    if (pointerMove) pointerMove(button, shift, x, y);
  }
  // While the left button is held the call ends here: no placement point is recorded and a marked
  // block stays.
  if (Settings.Int(si::LeftButtonDown) == 1) {
    if (pointerMove) pointerMove(button, shift, x, y);
    return;
  }
  PlacementPoint = {RoundHalfEven(x), RoundHalfEven(y)};
  Settings[si::ScoreModified] = 1;
  if (Settings.Int(si::BlockMarked) == 1) {
    Settings[si::BlockMarked] = 0;
    RedrawPage(0);
    ClearBlockMarks();
  }
}

}  // namespace

void CycleNumberedDuration(std::int32_t& step, std::int32_t& toolbarIndex, int button, int shift, float x, float y,
                           const PointerMove& pointerMove) {
  step = NextStep(step);
  toolbarIndex = 2;
  std::string key;
  switch (step) {
    case 4:
      // Clicking a pressed button would release it, so a button already down leaves the key empty
      // and Finish sends no value command.
      if (!ToolbarButtonPressed(82)) key = "a82";
      break;
    case 8:
      if (!ToolbarButtonPressed(21)) key = "a21";
      break;
    case 16:
      if (!ToolbarButtonPressed(22)) key = "a22";
      break;
    default:
      // The two underlines are released by clicking their pressed button.
      if (ToolbarButtonPressed(22)) key = "a22";
      break;
  }
  Finish("a33", 1, key, toolbarIndex, button, shift, x, y, pointerMove);
}

void CycleStaffDuration(std::int32_t& step, std::int32_t& toolbarIndex, int button, int shift, float x, float y,
                        const PointerMove& pointerMove) {
  step = NextStep(step);
  toolbarIndex = 30;
  // Steps 4, 8, 16 and 32 give the keys "a-2", "a-3", "a-4" and "a-5".
  const int value = step == 4 ? 2 : step == 8 ? 3 : step == 16 ? 4 : 5;
  Finish("a-2", 30, "a-" + std::to_string(value), toolbarIndex, button, shift, x, y, pointerMove);
}

}  // namespace lor
