/*
 * Holds a text box to a measured limit by remembering the last accepted text, its measure, and its
 * caret and selection. Each edit reaches TextChanged, which either accepts the new text or puts
 * the remembered state back; CaretMoved keeps the remembered caret current in between. Text set
 * through setText is accepted without the limit test.
 */
#include "mainwin/export/MeasuredTextBox.h"

#include <QFocusEvent>
#include <QSignalBlocker>
#include <QTextCursor>

#include "marks/VoiceLayout.h"

namespace lor {

namespace {

int Measure(const QString& text) { return CountNonZero(text.toStdString()); }

}  // namespace

MeasuredTextBox::MeasuredTextBox(int limit, QWidget* parent) : QPlainTextEdit(parent), limit_(limit) {
  // Tab moves on to the next control instead of being typed into the text.
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, [this] { TextChanged(); });
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { CaretMoved(); });
  connect(this, &QPlainTextEdit::selectionChanged, this, [this] { CaretMoved(); });
}

void MeasuredTextBox::setText(const QString& text) {
  {
    // With signals on, TextChanged would judge this text and could turn it back.
    const QSignalBlocker quiet(this);
    setPlainText(text);
  }
  accepted_ = text;
  acceptedMeasure_ = Measure(text);
  // The blocked signals did not report the new caret, so it is recorded here.
  CaretMoved();
}

void MeasuredTextBox::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
    selectAll();
}

void MeasuredTextBox::CaretMoved() {
  // Within a change the caret may move before the text is judged; only
  // the caret of a taken text is kept.
  if (toPlainText() != accepted_) return;
  const QTextCursor cursor = textCursor();
  acceptedAnchor_ = cursor.anchor();
  acceptedPosition_ = cursor.position();
}

void MeasuredTextBox::TextChanged() {
  const QString now = toPlainText();
  const int measure = Measure(now);
  // With a limit of 100 and a stored measure of 130, cutting to 120 is accepted, but typing on to
  // 121 is then undone.
  if (measure <= limit_ || measure < acceptedMeasure_) {
    accepted_ = now;
    acceptedMeasure_ = measure;
    CaretMoved();
    return;
  }
  // Restoring must not re-enter TextChanged, nor let CaretMoved overwrite the saved caret with the
  // reset one before it is used below.
  const QSignalBlocker quiet(this);
  setPlainText(accepted_);
  QTextCursor cursor = textCursor();
  // Anchor first, then position, so a selection made backwards keeps its direction.
  cursor.setPosition(acceptedAnchor_);
  cursor.setPosition(acceptedPosition_, QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

}  // namespace lor
