#pragma once
// The bar-number style window "小节号风格": bar numbers on or off, boxed or
// plain, and which bars are numbered. Every click takes effect at once;
// the page shows it at its next redraw.
#include <QDialog>

class QCheckBox;
class QComboBox;

namespace lor {

class BarNumberStyleDialog : public QDialog {
 public:
  explicit BarNumberStyleDialog(QWidget* parent = nullptr);

 private:
  QCheckBox* show_ = nullptr;
  QCheckBox* boxed_ = nullptr;
  QComboBox* interval_ = nullptr;
};

// Menu "小节序号风格" (xjxh): shows the window modally.
void ShowBarNumberStyleDialog(QWidget* parent);

}  // namespace lor
