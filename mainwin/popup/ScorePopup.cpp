/*
 * Applies one correction at a time to the cell remembered in PopupColumn, PopupSlot and PopupRow.
 * The corrections go through BeginCorrection, which saves the cell for undo before handing it out
 * for writing, and then redraw the page. 坐标相应处理 asks whether the cell has anything to correct
 * before it shows a menu.
 */
#include "mainwin/popup/ScorePopup.h"

#include <algorithm>
#include <limits>

#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "marks/ArcPlacement.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

// Opens the undo step for the cell and marks the score as changed.
ScoreCell& BeginCorrection(const ScorePopupMenu& popup) {
  BeginUndoStep();
  SaveUndoCell(popup.PopupColumn, popup.PopupSlot, popup.PopupRow);
  Settings[si::ScoreModified] = 1;
  return ScoreGrid.At(popup.PopupColumn, popup.PopupSlot, popup.PopupRow);
}

}  // namespace

ScorePopupMenu& ScorePopupObject() {
  static ScorePopupMenu popup;
  return popup;
}

void ScorePopupMenu::改变音符上下(const std::string& dir) {
  BeginCorrection(*this).StemFlag = dir == "up" ? 0 : 1;
  RedrawPage(0);
}

void ScorePopupMenu::改变弧线上下(const std::string&) {
  BeginCorrection(*this);
  FlipArcDirection(PopupColumn, PopupSlot, PopupRow);
  RedrawPage(0);
}

void ScorePopupMenu::跨行显示(std::int32_t n) {
  // Rejected before BeginCorrection, so an out-of-range value leaves no undo step and no modified
  // mark.
  if (n < -1 || n > 1) return;
  BeginCorrection(*this).CrossRowMark = n == -1 ? 99 : n == 1 ? 101 : 0;
  RedrawPage(0);
}

void ScorePopupMenu::组合线上下(const std::string& dir) {
  ScoreCell& cell = BeginCorrection(*this);
  // Added as int: 32767 + 1 gives 32768 here, which the clamp brings back to 32767.
  const int moved = cell.BeamLineOffset + (dir == "UP" ? -1 : 1);
  // Held at the ends of the 16-bit field rather than wrapping over.
  cell.BeamLineOffset = static_cast<std::int16_t>(std::clamp<int>(moved, std::numeric_limits<std::int16_t>::min(),
                                                                  std::numeric_limits<std::int16_t>::max()));
  RedrawPage(0);
}

void ScorePopupMenu::坐标相应处理(const std::function<void(const PopupItems&)>& show) {
  if (!CellHasCorrections()) return;
  const PopupItems items = 弹出菜单修正();
  // Set before show, which returns only after the chosen item has run.
  if (KeepsShownState()) PopupState = 1;
  if (show) show(items);
  Settings[si::CursorSpriteErased] = 1;
}

}  // namespace lor
