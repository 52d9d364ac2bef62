#pragma once
// The fine-adjustment window "精心调节": one scroll bar for one playing
// parameter, chosen by Settings[FineTuneTarget]: 1 accent strength,
// 2 fermata lengthening, 3 staccato length, 4 ordinary note length.
// Every move of the bar is stored at once.
#include <cstdint>

#include <QDialog>

class QLabel;
class QPushButton;
class QScrollBar;

namespace lor {

class FineTuneDialog : public QDialog {
 public:
  explicit FineTuneDialog(QWidget* parent = nullptr);

 private:
  void Load();
  void BarChanged(int value);
  void ShowValue();

  std::int32_t target_ = 0;
  // Set while Load narrows the bar, whose move must not store anything.
  bool loading_ = false;
  QPushButton* title_ = nullptr;
  QScrollBar* bar_ = nullptr;
  QLabel* value_ = nullptr;
};

// Menus "重音调节" (zytj), "延长调整" (YCTZ), "断音记号" (DZJH) and "音符时门"
// (PTYFSJ) with target 1, 2, 3 and 4: stores the target and shows the
// window modally.
void ShowFineTuneDialog(QWidget* parent, std::int32_t target);

}  // namespace lor
