#pragma once
// The layout centre ("排版中心", SeZiWindow): which page elements show, and the offsets and
// spacings of the page, title, lyrics, rows and notes. Every control
// writes its Settings slot or layout global the moment it changes; the
// page drawing reads them from there. Closing the window only hides it.
#include <QDialog>
#include <array>
#include <cstdint>
#include <QString>
#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace lor {

// 1 while Load or 保留初始化 sets the check boxes: a box's change then sets
// the box back from its slot instead of toggling the slot.
inline std::int32_t LayoutCheckFill = 0;

class LayoutCentreWindow : public QDialog {
 public:
  LayoutCentreWindow(QWidget* parent = nullptr);

  // Fills the controls from Settings and FirstLineIndent.
  void Load();
  // Fills the controls from the layout values just read with a score file.
  void 保留初始化();
  // Zeroes the row spacing, the whole-page offsets, the horizontal title
  // and lyrics offsets and the fine note spacing, through their handlers.
  void 清除老版面();

  // While 1, Load returns at once (the print job re-lays the page).
  std::int32_t LoadLocked = 0;

  // The handlers, as the controls run them.
  void Check1_Click(int index);
  void Option1_Click(int index);
  void Combo1_Change();
  void Command10_Click(int index);
  void Command1_Click();
  void Command2_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // One scroll bar with the label that shows its value; `onChange` gets the
  // new value after the label was rewritten.
  QScrollBar* AddScroll(const char* name, Qt::Orientation orientation, int min, int max, int small, int large,
                        std::function<void(double)> onChange);
  void SelectPaperKind(int index);
  void SetScroll(const char* name, double value);
  void SetCheckFromSlot(int index, float slotValue);
  void WriteValueLabels();

  // The handler of each scroll bar by name, for values with a fraction.
  std::map<QString, std::function<void(double)>> scrollHandlers_;
  std::array<QCheckBox*, 12> check1_{};
  std::array<QRadioButton*, 2> option1_{};
  QComboBox* combo1_ = nullptr;
};

// The window, created on first use and then kept.
LayoutCentreWindow& LayoutWindow();
// The window when it exists, else nullptr.
LayoutCentreWindow* LayoutWindowIfLoaded();
// Program end: closes and deletes the window, re-laying the page.
void UnloadLayoutWindow();

}  // namespace lor
