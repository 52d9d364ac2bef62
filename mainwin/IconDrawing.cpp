/*
 * Paints tool button icons as vector shapes on a square of kUnits by kUnits. DrawnIcon prepares
 * the painter and its pen, runs the Drawing it is given and wraps the result as an icon. Text and
 * music glyphs are turned into outlines and pass through InkPath, which fits and centres them,
 * while dots, lines, arcs and triangles are drawn directly. All of them take their colour from the
 * painter's pen.
 */
#include "mainwin/IconDrawing.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <algorithm>

namespace lor::icons {

namespace {

constexpr int kScale = 2;

}  // namespace

QIcon DrawnIcon(const Drawing& drawing) {
  QPixmap picture(kUnits * kScale, kUnits * kScale);
  picture.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is changed and copied into the icon.
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
    QPen pen(QColor(30, 30, 30));
    pen.setWidthF(1.0);
    painter.setPen(pen);
    drawing(painter);
  }
  // Tells Qt that the 44 by 44 pixels stand for 22 by 22 units.
  picture.setDevicePixelRatio(kScale);
  return QIcon(picture);
}

QFont DigitFont(double pixels) {
  QFont font(QStringLiteral("黑体"));
  font.setPixelSize(static_cast<int>(pixels));
  return font;
}

void InkPath(QPainter& p, const QPainterPath& path, QPointF centre, double height) {
  const QRectF ink = path.boundingRect();
  // A blank character has no ink, and its zero size would divide by zero below.
  if (ink.isEmpty()) return;
  // The smaller factor wins. For a height of 16, ink 10 wide and 20 high scales by 0.8, while ink
  // 50 wide and 20 high is held to 20 / 50 = 0.4.
  const double scale = std::min(height / ink.height(), (kUnits - 2) / ink.width());
  p.save();
  p.translate(centre);
  p.scale(scale, scale);
  // The painter applies the last transform first: the ink's middle goes to the origin, is scaled
  // there and then moved to `centre`.
  p.translate(-ink.center());
  p.fillPath(path, p.pen().color());
  p.restore();
}

void Ink(QPainter& p, const QFont& font, const QString& text, QPointF centre, double height) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  InkPath(p, path, centre, height);
}

QPainterPath GlyphPath(int font, int code) {
  QFont face(QString("Lorfontw%1").arg(font));
  face.setPixelSize(48);
  const QFontMetricsF metrics(face);
  char32_t point = static_cast<char32_t>(code);
  // Symbol fonts may keep their characters in the private area at F000.
  if (!metrics.inFontUcs4(point) && metrics.inFontUcs4(0xF000 + point)) point += 0xF000;
  QPainterPath path;
  path.addText(0, 0, face, QString::fromUcs4(&point, 1));
  return path;
}

void GlyphAt(QPainter& p, int font, int code, QPointF centre, double height) {
  InkPath(p, GlyphPath(font, code), centre, height);
}

Drawing Glyph(int font, int code, double height) {
  // The values are copied into the lambda, as the Drawing runs after this call has returned.
  return [font, code, height](QPainter& p) { GlyphAt(p, font, code, QPointF(kUnits / 2.0, kUnits / 2.0), height); };
}

void Digit(QPainter& p, const QString& digits, QPointF centre, double height) {
  // The 40 pixels only set the detail of the outline; `height` decides the drawn size.
  Ink(p, DigitFont(40), digits, centre, height);
}

void Dot(QPainter& p, double x, double y, double r) {
  p.setBrush(p.pen().color());
  p.drawEllipse(QPointF(x, y), r, r);
}

void Line(QPainter& p, double x1, double y1, double x2, double y2, double width) {
  QPen pen = p.pen();
  pen.setWidthF(width);
  pen.setCapStyle(Qt::FlatCap);
  p.save();
  p.setPen(pen);
  p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  p.restore();
}

void Arc(QPainter& p, double x1, double x2, double y, double rise) {
  QPainterPath path(QPointF(x1, y));
  // With both control points at the full rise, the curve's top reaches three quarters of it: a
  // rise of 4 peaks 3 units above y.
  path.cubicTo(QPointF(x1 + (x2 - x1) * 0.25, y - rise), QPointF(x1 + (x2 - x1) * 0.75, y - rise), QPointF(x2, y));
  QPen pen = p.pen();
  pen.setWidthF(1.4);
  p.save();
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.restore();
}

void Triangle(QPainter& p, QPointF a, QPointF b, QPointF c) {
  p.setBrush(p.pen().color());
  p.drawPolygon(QPolygonF({a, b, c}));
}

}  // namespace lor::icons
