#pragma once
// The page-number window (指定页码), shown before every real print job: the
// number typed here is added to the printed page numbers, so that several
// scores printed one after another can be numbered on. The value lives in
// PrintPageOffset and is kept for later jobs.
#include <QDialog>
#include <QString>
#include <cstdint>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lor {

// The number a page-offset text begins with (blanks, a sign, a fraction
// and an exponent allowed), rounded to the nearest whole number with halves
// to even; 0 when the text does not begin with a number. Kept within
// ±1,000,000,000 so that adding page numbers cannot overflow.
std::int32_t PageOffsetFromText(const QString& text);

class PageNumberWindow : public QDialog {
 public:
  explicit PageNumberWindow(QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

  // Takes the number and closes.
  void OKButton_Click();
  // Numbers from 1 again and closes; the print it was shown for ends.
  void CancelButton_Click();

 protected:
  // Escape is the Cancel button; the close button leaves the last edit.
  void keyPressEvent(QKeyEvent* event) override;
};

// Shows the window modally; PrintPageOffset holds the answer afterwards.
// True when the user went on with OK (or Enter); false when the window was
// cancelled or closed, which ends the print.
bool Show指定页码(QWidget* parent);

}  // namespace lor
