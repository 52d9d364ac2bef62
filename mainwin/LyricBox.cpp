#include "mainwin/LyricBox.h"

#include <QFontMetrics>
#include <QTextDocument>

namespace lor {

LyricBox::LyricBox(QWidget* parent) : QPlainTextEdit(parent) {
  setFrameShape(QFrame::NoFrame);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
  document()->setDocumentMargin(0);
  // The form's lyric boxes are drawn in a light orange over the page.
  setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFE0C0; color: black; }"));
}

QString LyricBox::text() const {
  QString text = toPlainText();
  // Untouched, the row keeps its text as it was, whatever its line breaks.
  if (text == shown_) return given_;
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text;
}

void LyricBox::setText(const QString& text) {
  given_ = text;
  shown_ = text;
  shown_.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown_.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  setPlainText(shown_);
}

int LyricBox::HeightForLines(int lines) const { return QFontMetrics(font()).lineSpacing() * lines + 4; }

}  // namespace lor
