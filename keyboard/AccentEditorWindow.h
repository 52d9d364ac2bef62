// The accent editor of the keyboard accompaniment ("伴奏节拍设置", Form7):
// one bar per beat of the metre in Settings 905; the top of a bar is accent
// 127, the bottom 0. Every change takes effect at once.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QScrollBar;

namespace lor {

class AccentEditorWindow : public QDialog {
 public:
  explicit AccentEditorWindow(QWidget* parent = nullptr);

  QLabel* SSPanel1 = nullptr;
  std::array<QScrollBar*, 4> VScroll1{};
  std::array<QLabel*, 4> BeatLabels{};    // Label5 .. Label8
  std::array<QLabel*, 4> AccentLabels{};  // Label1(0) .. Label1(3)

  void VScroll1_Change(int index);

 private:
  void Form_Load();
  int metre_ = 1;
};

// Shows the editor modally for the metre in Settings 905.
void ShowAccentEditor(QWidget* parent);

}  // namespace lor
