#include "mainwin/LyricBox.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSyntaxHighlighter>
#include <QTextDocument>

#include "marks/Lyrics.h"

namespace lor {

namespace {

// Gives every character the spacing that makes it advance its lyric
// columns: the typed text lies on the row's column grid. The spacing is a
// format of the layout, not of the text, so it is no edit of its own.
class ColumnSpacing : public QSyntaxHighlighter {
 public:
  ColumnSpacing(QTextDocument* document, const LyricBox& box) : QSyntaxHighlighter(document), box_(box) {}

 protected:
  void highlightBlock(const QString& text) override {
    if (box_.ColumnPixels() <= 0) return;
    const QFontMetricsF metrics(box_.font());
    std::size_t half = 0;
    for (int i = 0; i < text.size(); ++i) {
      const QChar ch = text.at(i);
      const std::size_t next = half + (LyricColumns(ch.unicode()) == 1.0f ? 2 : 1);
      QTextCharFormat format;
      format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
      format.setFontLetterSpacing(box_.PositionX(next) - box_.PositionX(half) - metrics.horizontalAdvance(ch));
      setFormat(i, 1, format);
      half = next;
    }
  }

 private:
  const LyricBox& box_;
};

}  // namespace

LyricBox::LyricBox(QWidget* parent) : QPlainTextEdit(parent) {
  setFrameShape(QFrame::NoFrame);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
  document()->setDocumentMargin(0);
  // The form's lyric boxes are drawn in a light orange over the page.
  setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFE0C0; color: black; }"));
  spacing_ = new ColumnSpacing(document(), *this);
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

void LyricBox::SetColumnGrid(std::vector<double> halfColumnX, std::vector<bool> noteColumns) {
  halfColumnX_ = std::move(halfColumnX);
  noteColumns_ = std::move(noteColumns);
  spacing_->rehighlight();
  viewport()->update();
}

double LyricBox::PositionX(std::size_t k) const {
  const std::size_t n = halfColumnX_.size();
  if (n < 2) return 0;
  if (k < n) return halfColumnX_[k];
  return halfColumnX_[n - 1] + static_cast<double>(k - (n - 1)) * (halfColumnX_[n - 1] - halfColumnX_[n - 2]);
}

void LyricBox::paintEvent(QPaintEvent* event) {
  if (ColumnPixels() > 0) {
    // The cells drawn faintly under the text, darker under a note, each
    // centred on its column: a character starts a digit's width left of
    // its column, as on the page.
    QPainter p(viewport());
    const double height = viewport()->height();
    const double shift = QFontMetricsF(font()).horizontalAdvance(QLatin1Char('7')) - ColumnPixels() / 2;
    for (std::size_t i = 0; i < noteColumns_.size(); ++i) {
      const double left = PositionX(2 * i) + shift, right = PositionX(2 * i + 2) + shift;
      if (noteColumns_[i]) p.fillRect(QRectF(left, 0, right - left, height), QColor(255, 200, 150));
      p.setPen(QColor(230, 180, 140));
      p.drawLine(QPointF(left, 0), QPointF(left, height));
    }
  }
  QPlainTextEdit::paintEvent(event);
}

}  // namespace lor
