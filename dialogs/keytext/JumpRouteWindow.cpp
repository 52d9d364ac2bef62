/*
 * Lets the user pick pass digits and hands them on through the shared JumpRouteChoices, not
 * through the window. The window deletes itself when closed, so callers read the route from the
 * shared choices afterwards. Activation clears the choices, and a close without Command2 clears
 * them too. Show设置跳转 keeps one modeless window and returns at once, while Ask设置跳转 blocks until its
 * own modal window is gone.
 */
#include "dialogs/keytext/JumpRouteWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "dialogs/keytext/JumpRouteParts.h"
#include "dialogs/DialogPlacement.h"
#include "texts/WindowTexts.h"

namespace lor {

namespace {

// Becomes null by itself when the closed window is deleted, so the next Show设置跳转 builds a new one.
QPointer<JumpRouteWindow> openWindow;

// Twips: the explanation over the rows, and the rows below it.
constexpr int kExplanationTop = 120;
constexpr int kExplanationHeight = 1500;
constexpr int kRowsTop = kExplanationTop + kExplanationHeight + 120;

}  // namespace

JumpRouteWindow::JumpRouteWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("设置跳转"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(TwipsSize(4350, kRowsTop + 4 * 480 + 240 + 375 + 300));
  // What the rows and digits mean, for a musician writing endings.
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label2->setGeometry(TwipsRect(240, kExplanationTop, 4350 - 480, kExplanationHeight));
  for (int row = 0; row < JumpRouteParts::kPasses; ++row) {
    QLabel*& label = Label1[static_cast<std::size_t>(row)];
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("Label1(%1)").arg(row));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(TwipsRect(60, kRowsTop + 480 * row, 630, 375));
    for (int digit = 0; digit < JumpRouteParts::kDigits; ++digit) {
      // One number holds both row and digit, and the click handler splits it again: button 22 is
      // row 2 (22 / 9), digit 4 (22 % 9).
      const int k = JumpRouteParts::kDigits * row + digit;
      QPushButton*& button = Command1[static_cast<std::size_t>(k)];
      button = new QPushButton(QString::number(digit), this);
      button->setObjectName(QStringLiteral("Command1(%1)").arg(k));
      button->setAutoDefault(false);
      // Buttons stand 360 twips apart but are 375 wide, so neighbours overlap by 15 twips.
      button->setGeometry(TwipsRect(720 + 360 * digit, kRowsTop + 480 * row, 375, 375));
      connect(button, &QPushButton::clicked, this, [k] {
        JumpRouteChoices.Choose(k / JumpRouteParts::kDigits, k % JumpRouteParts::kDigits);
      });
    }
  }
  Command2 = new QPushButton(this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setGeometry(TwipsRect((4350 - 975) / 2, kRowsTop + 4 * 480 + 240, 975, 375));
  connect(Command2, &QPushButton::clicked, this, [this] {
    // Must be set before close(), because closeEvent reads it to decide whether the choices
    // survive.
    confirmed_ = true;
    close();
  });
  ApplyTexts设置跳转(*this);
}

bool JumpRouteWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) JumpRouteChoices.Clear();
  // A window shown again, before its deletion, is asked afresh.
  if (e->type() == QEvent::Show) confirmed_ = false;
  return QDialog::event(e);
}

void JumpRouteWindow::closeEvent(QCloseEvent* e) {
  if (!confirmed_) JumpRouteChoices.Clear();
  QDialog::closeEvent(e);
}

void Show设置跳转(QWidget* parent) {
  if (openWindow.isNull()) openWindow = new JumpRouteWindow(parent);
  // Showing is an activation, also where the window system keeps the focus
  // elsewhere.
  JumpRouteChoices.Clear();
  openWindow->show();
  openWindow->raise();
  openWindow->activateWindow();
}

JumpRouteWindow* Open设置跳转() { return openWindow.data(); }

std::string 跳转rt() { return JumpRouteChoices.JumpRoute(); }

std::string Ask设置跳转(QWidget* parent) {
  // The modeless window shares the same choices, so it is closed before the modal one starts with
  // an empty route.
  if (JumpRouteWindow* open = Open设置跳转()) open->close();
  // Deleted when it closes.
  auto* window = new JumpRouteWindow(parent);
  JumpRouteChoices.Clear();
  // The window is gone once exec returns; the route is read from the shared choices instead.
  window->exec();
  return JumpRouteChoices.JumpRoute();
}

}  // namespace lor
