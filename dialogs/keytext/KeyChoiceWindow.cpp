/*
 * Offers fifteen key buttons and writes the chosen index to one of two places when the dialog
 * ends. A click on a key merely records it in ChosenKey; done() does the handing over, so
 * accepting and cancelling both deliver a key.
 */
#include "dialogs/keytext/KeyChoiceWindow.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "core/Settings.h"
#include "core/ToolState.h"
#include "dialogs/DialogPlacement.h"
#include "texts/WindowTexts.h"

namespace lor {

// Flat keys down the left column, sharp keys down the right, C below.
const std::array<KeyButton, 15> kKeyButtons{{
    {"1=bC", 1}, {"1=G", 9},  {"1=bG", 8},  {"1=D", 4},  {"1=bD", 3}, {"1=A", 11}, {"1=bA", 10}, {"1=E", 6},
    {"1=bE", 5}, {"1=B", 1},  {"1=bB", 0},  {"1=#F", 8}, {"1=F", 7},  {"1=#C", 3}, {"1=C", 2},
}};

namespace {

constexpr int kClientWidth = 3570;
constexpr int kButtonWidth = 1335;
constexpr int kButtonHeight = 495;

// Places index 14 centred at the bottom and the others in seven rows, even indexes left and odd
// ones right. Index 5 is in row 2 on the right: left 3570 - 240 - 1335 = 1995, top 240 + 600 * 2 =
// 1440.
QRect KeyButtonPlace(int index) {
  if (index == 14) return TwipsRect((kClientWidth - kButtonWidth) / 2, 4440, kButtonWidth, kButtonHeight);
  const int left = index % 2 == 0 ? 240 : kClientWidth - 240 - kButtonWidth;
  return TwipsRect(left, 240 + 600 * (index / 2), kButtonWidth, kButtonHeight);
}

}  // namespace

KeyChoiceWindow::KeyChoiceWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form8"));
  setFixedSize(TwipsSize(kClientWidth, 5850));
  for (std::size_t i = 0; i < kKeyButtons.size(); ++i) {
    QPushButton*& button = Command1[i];
    button = new QPushButton(QString::fromUtf8(kKeyButtons[i].caption), this);
    button->setObjectName(QStringLiteral("Command1(%1)").arg(i));
    // Keeps Enter from pressing a key button; it is left to Command2.
    button->setAutoDefault(false);
    button->setGeometry(KeyButtonPlace(static_cast<int>(i)));
    const int keyIndex = kKeyButtons[i].keyIndex;
    // Captions for the same pitch share an index: "1=bC" and "1=B" both choose 1.
    connect(button, &QPushButton::clicked, this, [this, keyIndex] { ChosenKey = keyIndex; });
  }
  Command2 = new QPushButton(this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setGeometry(TwipsRect((kClientWidth - kButtonWidth) / 2, 5160, kButtonWidth, kButtonHeight));
  connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
  ApplyTextsForm8(*this);
  CentreOnScreen(*this);
  ChosenKey = 2;
}

void KeyChoiceWindow::done(int result) {
  // The destination is read when the dialog ends, and the key is stored before QDialog::done lets
  // exec return, so the caller finds it in place.
  if (Settings.Int(si::ConvertKeyFromDialog) == 1) {
    Settings[si::KeyOffsetPlus2] = static_cast<float>(ChosenKey);
  } else {
    CurrentDegree = static_cast<std::int16_t>(ChosenKey);
  }
  QDialog::done(result);
}

void ShowKeyChoiceWindow(QWidget* parent) {
  KeyChoiceWindow window(parent);
  window.exec();
}

}  // namespace lor
