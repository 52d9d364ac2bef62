// The staff key window "五线谱调号": a clef button per clef code, the list
// of keys and the scope box. What is clicked is kept at once; "确定" closes
// the window, and a hint says that the key is written by the next click on
// a row of the score.
#pragma once

#include <QDialog>

namespace lor {

class KeySignatureWindow : public QDialog {
 public:
  explicit KeySignatureWindow(QWidget* parent = nullptr);
};

// Shows the window modally (the key tool with a staff key).
void ShowKeySignatureWindow(QWidget* parent);

}  // namespace lor
