/*
 * Paints the jukebox's pictures with QPainter, so no image files are needed. Glyphs are drawn on a
 * 16 pixel grid, once per colour, and joined into an icon with a normal and a disabled look. The
 * two cabinet frames share one outline and differ only in lights, glow and note. The window's
 * background is painted straight onto the caller's painter.
 */
#include "keyboard/JukeboxPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace lor {

namespace {

constexpr int kIconSize = 32;
constexpr int kGlyphSize = 16;

// The four numbers give the box around the triangle; its tip lies halfway down the right or left
// side.
QPolygonF Triangle(double left, double top, double width, double height, bool pointsRight) {
  if (pointsRight) return QPolygonF({{left, top}, {left + width, top + height / 2}, {left, top + height}});
  return QPolygonF({{left + width, top}, {left, top + height / 2}, {left + width, top + height}});
}

// Uses the pen and brush that the caller has set. Previous and Next mirror each other about x = 8:
// the bar at 3 to 4.5 becomes one at 11.5 to 13.
void DrawGlyph(QPainter& p, JukeboxGlyph glyph) {
  const double s = kGlyphSize;
  switch (glyph) {
    case JukeboxGlyph::Previous:
      p.drawRect(QRectF(3, 4, 1.5, 8));
      p.drawPolygon(Triangle(5, 4, 8, 8, false));
      break;
    case JukeboxGlyph::Next:
      p.drawPolygon(Triangle(3, 4, 8, 8, true));
      p.drawRect(QRectF(11.5, 4, 1.5, 8));
      break;
    case JukeboxGlyph::Play: p.drawPolygon(Triangle(5, 3, 8, 10, true)); break;
    case JukeboxGlyph::Pause:
      p.drawRect(QRectF(4, 4, 3, 8));
      p.drawRect(QRectF(9, 4, 3, 8));
      break;
    case JukeboxGlyph::Back:
      p.drawPolygon(Triangle(2, 4, 6, 8, false));
      p.drawPolygon(Triangle(8, 4, 6, 8, false));
      break;
    case JukeboxGlyph::Step:
      p.drawPolygon(Triangle(2, 4, 6, 8, true));
      p.drawPolygon(Triangle(8, 4, 6, 8, true));
      break;
    case JukeboxGlyph::Stop: p.drawRect(QRectF(4, 4, 8, 8)); break;
    case JukeboxGlyph::Record: p.drawEllipse(QRectF(4, 4, 8, 8)); break;
    case JukeboxGlyph::Eject:
      p.drawPolygon(QPolygonF({{s / 2, 3}, {13, 9}, {3, 9}}));
      p.drawRect(QRectF(3, 11, 10, 2));
      break;
    case JukeboxGlyph::NextPage:
      p.drawPolygon(Triangle(1, 4, 7, 8, true));
      p.drawPolygon(Triangle(8, 4, 7, 8, true));
      break;
    case JukeboxGlyph::NextSong:
      p.drawPolygon(Triangle(3, 4, 8, 8, true));
      p.drawEllipse(QRectF(11, 6, 3, 3));
      break;
  }
}

QPixmap GlyphPixmap(JukeboxGlyph glyph, const QColor& colour) {
  QPixmap pixmap(kGlyphSize, kGlyphSize);
  // A new pixmap has undefined content, so it is cleared before anything is drawn.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  DrawGlyph(p, glyph);
  return pixmap;
}

// An eighth note with its head at (x, y).
void DrawNote(QPainter& p, double x, double y, const QColor& colour) {
  // Sets its own pen and brush, because the caller's still hold the cabinet's colours.
  p.setPen(QPen(colour, 1.4));
  p.setBrush(colour);
  p.drawEllipse(QRectF(x - 2.5, y - 1.8, 5, 3.6));
  p.drawLine(QPointF(x + 2.2, y), QPointF(x + 2.2, y - 9));
  p.drawLine(QPointF(x + 2.2, y - 9), QPointF(x + 5, y - 6));
}

}  // namespace

QPixmap JukeboxIconFrame(int frame) {
  QPixmap pixmap(kIconSize, kIconSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The cabinet: an arch over a box.
  QPainterPath cabinet;
  cabinet.moveTo(5, 30);
  cabinet.lineTo(5, 14);
  // Starts at (5, 14), where the line before it ended, and runs clockwise over the top to (27,
  // 14); a positive sweep would go round below.
  cabinet.arcTo(QRectF(5, 3, 22, 22), 180, -180);
  cabinet.lineTo(27, 30);
  cabinet.closeSubpath();
  QLinearGradient wood(0, 0, 0, kIconSize);
  wood.setColorAt(0, QColor(190, 80, 40));
  wood.setColorAt(1, QColor(110, 40, 20));
  p.setPen(QPen(QColor(60, 20, 10), 1));
  p.setBrush(wood);
  p.drawPath(cabinet);
  // The window with the lights, which change places between the frames.
  const QColor lit(255, 220, 60);
  const QColor dim(120, 90, 30);
  QRadialGradient glow(16, 15, 9);
  // Frame 0 glows from the middle, the other frame from the rim.
  glow.setColorAt(0, frame == 0 ? lit : dim);
  glow.setColorAt(1, frame == 0 ? dim : lit);
  p.setBrush(glow);
  p.drawEllipse(QRectF(9, 7, 14, 14));
  p.setBrush(QColor(40, 20, 10));
  p.drawRect(QRectF(9, 23, 14, 4));
  for (int i = 0; i < 3; ++i) {
    // Frame 0 lights the outer two lamps, frame 1 the middle one.
    p.setBrush((i + frame) % 2 == 0 ? lit : dim);
    p.drawEllipse(QRectF(10.5 + 4 * i, 24, 3, 2));
  }
  DrawNote(p, frame == 0 ? 14 : 18, frame == 0 ? 17 : 15, QColor(50, 20, 90));
  return pixmap;
}

QIcon JukeboxGlyphIcon(JukeboxGlyph glyph) {
  QIcon icon;
  icon.addPixmap(GlyphPixmap(glyph, QColor(30, 30, 30)), QIcon::Normal);
  // The grey version is what a disabled button shows, so the media control's state can be read
  // from its icons.
  icon.addPixmap(GlyphPixmap(glyph, QColor(160, 160, 160)), QIcon::Disabled);
  return icon;
}

void PaintJukeboxBackground(QPainter& painter, const QRect& area) {
  // The gradient runs between the corners of the area, so the colours stretch with the window's
  // height.
  QLinearGradient sky(area.topLeft(), area.bottomLeft());
  sky.setColorAt(0, QColor(40, 30, 90));
  sky.setColorAt(0.6, QColor(120, 60, 130));
  sky.setColorAt(1, QColor(230, 150, 90));
  painter.fillRect(area, sky);
  // A few staff lines across the lower part.
  painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
  // With a top of 0 and a height of 400 the lines lie at 300, 306, 312, 318 and 324.
  const int top = area.top() + area.height() * 3 / 4;
  for (int i = 0; i < 5; ++i) painter.drawLine(area.left(), top + 6 * i, area.right(), top + 6 * i);
}

}  // namespace lor
