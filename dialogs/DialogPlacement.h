// Sizes and places of the set-up dialogs, which are laid out in twips.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace lor {

inline constexpr int kTwipsPerPixel = 15;

constexpr int Px(int twips) { return twips / kTwipsPerPixel; }
inline QRect TwipsRect(int left, int top, int width, int height) {
  return {Px(left), Px(top), Px(width), Px(height)};
}
inline QSize TwipsSize(int width, int height) { return {Px(width), Px(height)}; }

// The object name of member `index` of a control array: "name(index)".
inline QString IndexedName(const char* name, int index) {
  return QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(index);
}

// Puts the window in the middle of the screen it is on (the primary one
// before it is shown).
void CentreOnScreen(QWidget& window);

// The window flags of a fixed set-up dialog: a close box, no minimise or
// maximise button.
void MakeFixedDialog(QWidget& window);

}  // namespace lor
