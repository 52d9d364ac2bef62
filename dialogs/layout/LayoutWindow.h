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
class QGridLayout;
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

  // Each program defines these: lornum/ui/LayoutWindowVariant.cpp, lorstaff/ui/LayoutWindowVariant.cpp.
  // Zeroes the offset and spacing bars the program resets for a new score,
  // through their handlers.
  void 清除老版面();
  // The font buttons Command10(i): a font dialog for a font slot; a
  // cancelled dialog changes nothing.
  void Command10_Click(int index);
  // The program's own controls in the button rows: its font buttons and
  // what else only it offers.
  void AddEditionControls(QGridLayout& rows);
  // Sets those controls from Settings (Load and 保留初始化).
  void FillEditionControls();

  // While 1, Load returns at once (the print job re-lays the page).
  std::int32_t LoadLocked = 0;

  // The handlers, as the controls run them.
  void Check1_Click(int index);
  void Option1_Click(int index);
  void Combo1_Change();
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

struct FontSlot;

// The font dialog of a font button, starting at the slot's font: the
// chosen face (unless empty), bold and, when `takesSize`, size go into the
// slot. False, and the slot unchanged, when cancelled.
bool AskSlotFont(FontSlot& slot, bool takesSize);

// The window, created on first use and then kept.
LayoutCentreWindow& LayoutWindow();
// The window when it exists, else nullptr.
LayoutCentreWindow* LayoutWindowIfLoaded();
// Program end: closes and deletes the window, re-laying the page.
void UnloadLayoutWindow();

}  // namespace lor
