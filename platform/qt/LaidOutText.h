#pragma once
// A line of text laid out once for a drawing surface: its glyphs as Qt's
// text drawing would place them (fallback fonts included), kept so that a
// page redraw draws the same syllables and labels without shaping them
// again each time.
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>

class QPaintDevice;

namespace lor {

// The glyph runs of `text` in `font` on one line, placed from the start of
// its base line.
QList<QGlyphRun> LayOutTextLine(const QString& text, const QFont& font, QPaintDevice* device,
                                Qt::LayoutDirection direction);

}  // namespace lor
