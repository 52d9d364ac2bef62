#include "mainwin/export/MeasuredTextBox.h"

#include <QFocusEvent>
#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>

#include "marks/VoiceLayout.h"

namespace lor {

MeasuredTextBox::MeasuredTextBox(int limit, QWidget* parent) : QPlainTextEdit(parent), limit_(limit) {
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, [this] { TextChanged(); });
}

void MeasuredTextBox::setText(const QString& text) {
  const QSignalBlocker quiet(this);
  setPlainText(text);
  accepted_ = text;
}

void MeasuredTextBox::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
    selectAll();
}

void MeasuredTextBox::TextChanged() {
  const QString now = toPlainText();
  if (CountNonZero(now.toStdString()) <= limit_) {
    accepted_ = now;
    return;
  }
  // The cursor goes back to where the change began.
  const int at = textCursor().position() - static_cast<int>(now.size() - accepted_.size());
  const QSignalBlocker quiet(this);
  setPlainText(accepted_);
  QTextCursor cursor = textCursor();
  cursor.setPosition(std::clamp(at, 0, static_cast<int>(accepted_.size())));
  setTextCursor(cursor);
}

}  // namespace lor
