#pragma once
// Toolbar icons drawn in memory: a glyph of a music font, or a short label.
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace lor {

// Character `code` of `font` centred on a transparent square of `pixels`.
QPixmap GlyphPixmap(const QFont& font, int code, int pixels);
// Character `code` of font `family`, centred on a square of `pixels`.
QIcon GlyphIcon(const QString& family, int code, int pixels = 22);
// A short text in the interface face.
QIcon LabelIcon(const QString& text, int pixels = 22);

}  // namespace lor
