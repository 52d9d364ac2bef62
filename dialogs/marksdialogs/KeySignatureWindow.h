// The staff key window "五线谱调号": a clef button per clef code, the list
// of keys and the scope box. It has no confirm button; what is clicked is
// kept at once.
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
