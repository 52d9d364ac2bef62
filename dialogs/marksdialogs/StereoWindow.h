// Stereo window ("设置立体声", Form3): one pan scroll bar per voice. Moving a bar
// changes only the pending pan; OK copies the pending pans of the existing
// voices into ChannelPan, Cancel and the close box leave it as it was.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QScrollBar;

namespace lor {

class StereoWindow : public QDialog {
  Q_OBJECT
 public:
  explicit StereoWindow(QWidget* parent = nullptr);

  std::array<QScrollBar*, 16> HScroll1{};  // pan of voice v, 0..127
  std::array<QLabel*, 32> Label1{};        // 0..15 voice names, 16..31 the pans shown
  QPushButton* Command1 = nullptr;         // OK
  QPushButton* Command2 = nullptr;         // Cancel

  void HScroll1_Change(int voice);
  void Command1_Click();
};

// Shows the window modally (the MIDI-export window's button "设置立体声").
void ShowStereoWindow(QWidget* parent);

}  // namespace lor
