// The voice-label window (音色标记): one text box per voice for the label printed at
// the start of the voice's rows. Typing writes VoiceLabels at once, so the
// labels stay however the window is closed.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace lor {

class VoiceLabelWindow : public QDialog {
 public:
  explicit VoiceLabelWindow(QWidget* parent = nullptr);

  std::array<QLineEdit*, 16> Text1{};  // label of voice v
  std::array<QLabel*, 16> Label1{};    // name of voice v
  QPushButton* Command1 = nullptr;     // OK

  void Text1_Change(int voice);
  void Command1_Click();
};

// Shows the window modally (menu "szysbj").
void Show音色标记(QWidget* parent);

}  // namespace lor
