// The numbered key window ("选择调性", Form8): fifteen key buttons "1=C" … and
// "确   定". The last key pressed counts; closing the window in any way
// hands the key on, C when none was pressed.
#pragma once

#include <array>

#include <QDialog>

class QPushButton;

namespace lor {

// A key button: its caption and the KeyIndex it chooses (the tonic's
// semitones above C plus 2, so 0 = B flat .. 11 = A).
struct KeyButton {
  const char* caption;
  int keyIndex;
};
extern const std::array<KeyButton, 15> kKeyButtons;

class KeyChoiceWindow : public QDialog {
 public:
  explicit KeyChoiceWindow(QWidget* parent = nullptr);

  std::array<QPushButton*, 15> Command1{};
  QPushButton* Command2 = nullptr;
  int ChosenKey = 2;

  // Closing: the chosen key goes to the key-signature tool's CurrentDegree,
  // or to the live entry's KeyOffsetPlus2 while the keyboard conversion
  // asks for it (ConvertKeyFromDialog = 1).
  void done(int result) override;
};

// Shows the window modally; returns when it is closed.
void ShowKeyChoiceWindow(QWidget* parent);

}  // namespace lor
