#pragma once
// The part output window (分谱输出): one box per voice says whether that voice's rows
// are shown; "生效" makes the rows of unticked voices hidden rows and those
// of ticked voices normal rows, in every system, and redraws the page.
#include <QDialog>
#include <array>

class QCheckBox;

namespace lor {

class PartOutputWindow : public QDialog {
 public:
  // Loads the window: the boxes of the score's voices enabled and ticked
  // unless the voice's first row is hidden; the others unticked, disabled.
  explicit PartOutputWindow(QWidget* parent = nullptr);

  void Command1_Click();

 private:
  std::array<QCheckBox*, 16> check1_{};
};

// The menu "分谱输出功能" (fpscgn): shows the window modally.
void ShowPartOutputWindow();

}  // namespace lor
