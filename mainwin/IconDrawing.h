#pragma once
// Drawing kit of the tool buttons' icons: an icon is drawn on a 22-unit
// square (at twice the pixels, for sharp toolbars on high-density screens)
// from music-font glyphs, digits and simple strokes.
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <functional>

namespace lor::icons {

inline constexpr int kUnits = 22;

using Drawing = std::function<void(QPainter&)>;

// The drawing as an icon, in a dark grey pen 1 unit wide.
QIcon DrawnIcon(const Drawing& drawing);

// The interface face at `pixels`, for digits and short words.
QFont DigitFont(double pixels);
// Text as an outline, its ink centred on `centre` and `height` units tall
// (narrower when it would not fit the square).
void Ink(QPainter& p, const QFont& font, const QString& text, QPointF centre, double height);
// A filled outline, fitted as Ink fits text.
void InkPath(QPainter& p, const QPainterPath& path, QPointF centre, double height);
// The outline of character `code` of music font Lorfontw`font` at 48
// pixels, its baseline at y = 0 and its box from x = 0.
QPainterPath GlyphPath(int font, int code);
// Character `code` of music font Lorfontw`font`, its ink centred on `centre`.
void GlyphAt(QPainter& p, int font, int code, QPointF centre, double height);
// Character `code` of a music font, centred on the square.
Drawing Glyph(int font, int code, double height = 16);
void Digit(QPainter& p, const QString& digits, QPointF centre, double height);
void Dot(QPainter& p, double x, double y, double r = 1.3);
void Line(QPainter& p, double x1, double y1, double x2, double y2, double width = 1.4);
// A curve from (x1, y) to (x2, y) that rises by `rise` (falls when negative).
void Arc(QPainter& p, double x1, double x2, double y, double rise);
void Triangle(QPainter& p, QPointF a, QPointF b, QPointF c);

}  // namespace lor::icons
