/*
 * Turns typed text into the whole number in PrintPageOffset and runs the dialog that asks for it.
 * The text is cut to its numeric prefix, converted, limited and rounded. The dialog stores the
 * number on each edit, OK stores it once more, and Cancel or Escape sets it to 0. The caller
 * learns from the dialog result whether to go on.
 */
#include "dialogs/titles/PageNumberWindow.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "texts/WindowTexts.h"
#include "platform/Rounding.h"
#include "render/PrintJob.h"

namespace lor {

namespace {

// Leaves more than 1.1 billion of the 32-bit range free on either side for the page number added
// later.
constexpr double kOffsetLimit = 1'000'000'000.0;

// Accepts ASCII digits only, because the callers narrow each accepted character to a char.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The longest prefix of `text` (after leading blanks) that reads as a
// decimal number: sign, digits, a fraction, an exponent.
std::string LeadingNumberText(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  std::string number;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) number += static_cast<char>(text[i++].unicode());
  const std::size_t mantissaStart = number.size();
  while (i < text.size() && IsDigit(text[i])) number += static_cast<char>(text[i++].unicode());
  if (i < text.size() && text[i] == u'.') {
    number += '.';
    ++i;
    while (i < text.size() && IsDigit(text[i])) number += static_cast<char>(text[i++].unicode());
  }
  // The search starts after the sign, so "-" and "." alone give an empty result, while "5." and
  // ".5" pass.
  const bool hasDigits = std::any_of(number.begin() + static_cast<std::ptrdiff_t>(mantissaStart), number.end(),
                                     [](char c) { return c >= '0' && c <= '9'; });
  if (!hasDigits) return {};
  // An exponent counts only with at least one digit after it.
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
    // Reads ahead with j, so "12e+" still yields "12". The letter d is rewritten as e, which
    // strtod understands: "1d2" becomes "1e2", or 100.
    qsizetype j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) exponent += static_cast<char>(text[j++].unicode());
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) exponent += static_cast<char>(text[j++].unicode());
      number += exponent;
    }
  }
  return number;
}

}  // namespace

std::int32_t PageOffsetFromText(const QString& text) {
  const std::string number = LeadingNumberText(text);
  if (number.empty()) return 0;
  const double value = std::strtod(number.c_str(), nullptr);
  if (std::isnan(value)) return 0;
  // Clamping comes first so that the rounded value fits 32 bits: "1e999" converts to infinity and
  // ends as 1,000,000,000. Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
  return RoundHalfEven(std::clamp(value, -kOffsetLimit, kOffsetLimit));
}

PageNumberWindow::PageNumberWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("指定页码");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* grid = new QGridLayout(this);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  // Set before textChanged is connected, so merely opening the window leaves PrintPageOffset as it
  // was.
  Text1->setText("0");
  OKButton = new QPushButton(this);
  OKButton->setObjectName("OKButton");
  OKButton->setDefault(true);
  CancelButton = new QPushButton(this);
  CancelButton->setObjectName("CancelButton");
  grid->addWidget(Label1, 0, 0, 1, 3);
  grid->addWidget(Text1, 1, 0);
  grid->addWidget(OKButton, 1, 1);
  grid->addWidget(CancelButton, 1, 2);
  grid->setColumnStretch(0, 1);

  // Every edit counts at once, so the close button keeps what was typed.
  connect(Text1, &QLineEdit::textChanged, this, [](const QString& text) { PrintPageOffset = PageOffsetFromText(text); });
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });

  // The texts must be in place before the size is fixed, since sizeHint depends on them.
  ApplyTexts指定页码(*this);
  // 6030 x 1515 twips at 15 twips a pixel.
  const QSize design(402, 101);
  setFixedSize(design.expandedTo(sizeHint()));
}

void PageNumberWindow::OKButton_Click() {
  // Needed when the box was never edited, because textChanged has not fired then.
  PrintPageOffset = PageOffsetFromText(Text1->text());
  accept();
}

void PageNumberWindow::CancelButton_Click() {
  PrintPageOffset = 0;
  reject();
}

// QDialog would answer Escape with reject alone, which would leave the typed number in
// PrintPageOffset.
void PageNumberWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    CancelButton_Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool Show指定页码(QWidget* parent) {
  PageNumberWindow window(parent);
  return window.exec() == QDialog::Accepted;
}

}  // namespace lor
