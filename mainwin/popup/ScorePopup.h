#pragma once
// The score's pop-up menu (弹出菜单类): per-cell corrections (stem direction, arc
// direction, the note group's connecting line, display on a neighbouring
// row) for the cell under a right-button press.
#include <cstdint>
#include <functional>
#include <string>

namespace lor {

// Which of the menu's optional items apply to the cell.
struct PopupItems {
  bool yfsx = true;         // stem direction
  bool huxianshang = true;  // arc direction
  bool paihaofg = true;     // metre style
};

class ScorePopupMenu {
 public:
  std::int32_t PopupColumn = 0;
  std::int32_t PopupSlot = 0;
  std::int32_t PopupRow = 0;
  std::int32_t PopupState = 0;

  // Each correction is one undo step and marks the score as modified.
  void 改变音符上下(const std::string& dir);
  void 改变弧线上下(const std::string& dir);
  void 跨行显示(std::int32_t n);
  void 组合线上下(const std::string& dir);
  // Each program defines these: lornum/ui/ScorePopupVariant.cpp, lorstaff/ui/ScorePopupVariant.cpp.
  // True when the remembered cell has something the menu corrects.
  bool CellHasCorrections() const;
  PopupItems 弹出菜单修正() const;
  // True when a shown menu sets PopupState, so that the mouse ignores the
  // right button until the next left press.
  static bool KeepsShownState();

  // Shows the menu through `show` when the cell has something to correct;
  // `show` returns once the chosen item has run.
  void 坐标相应处理(const std::function<void(const PopupItems&)>& show);
};

// The one menu object of the main window, created on first use.
ScorePopupMenu& ScorePopupObject();

}  // namespace lor
