/*
 * Draws toolbar pictures in memory. GlyphIcon and LabelIcon only choose a font and its pixel size;
 * both end in DrawText, which centres black text on a transparent square. GlyphPixmap sits between
 * them for symbol fonts and settles which code point to draw, keeping the size of the font it is
 * given.
 */
#include "mainwin/ToolbarIcons.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

namespace lor {

namespace {

QPixmap DrawText(const QFont& font, const QString& text, int pixels) {
  QPixmap picture(pixels, pixels);
  // A new pixmap's contents are undefined, so it must be cleared before painting.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QRectF(0, 0, pixels, pixels), Qt::AlignCenter, text);
  painter.end();
  return picture;
}

}  // namespace

QPixmap GlyphPixmap(const QFont& font, int code, int pixels) {
  // Symbol fonts may keep their characters in the private area at F000.
  const QFontMetricsF metrics(font);
  char32_t point = static_cast<char32_t>(code);
  // Code 0x26 becomes 0xF026 only when the font lacks the first and has the second; with neither,
  // the plain code is drawn.
  if (!metrics.inFontUcs4(point) && metrics.inFontUcs4(0xF000 + point)) point += 0xF000;
  return DrawText(font, QString::fromUcs4(&point, 1), pixels);
}

QIcon GlyphIcon(const QString& family, int code, int pixels) {
  QFont font(family);
  font.setPixelSize(pixels);
  return QIcon(GlyphPixmap(font, code, pixels));
}

QIcon LabelIcon(const QString& text, int pixels) {
  QFont font(QStringLiteral("黑体"));
  // At 22 pixels a single character is drawn at 16 and a longer label at 11, so that two fit side
  // by side.
  font.setPixelSize(text.size() > 1 ? pixels / 2 : pixels * 3 / 4);
  return QIcon(DrawText(font, text, pixels));
}

}  // namespace lor
