/*
 * Shapes a string as a single QTextLayout line, then shifts the glyph positions so that y is
 * measured from the base line.
 */
#include "platform/qt/LaidOutText.h"

#include <QPointF>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>

namespace lor {

QList<QGlyphRun> LayOutTextLine(const QString& text, const QFont& font, QPaintDevice* device,
                                Qt::LayoutDirection direction) {
  QTextLayout layout(text, font, device);
  QTextOption option;
  option.setTextDirection(direction);
  layout.setTextOption(option);
  layout.beginLayout();
  // No line width is set, so the text is not wrapped to one.
  const QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return {};
  QList<QGlyphRun> runs = layout.glyphRuns();
  // The layout puts the base line at the line's ascent; drawing places it.
  const QPointF base(0, line.ascent());
  for (QGlyphRun& run : runs) {
    QList<QPointF> positions = run.positions();
    // With an ascent of 12, a glyph at (5, 12) moves to (5, 0).
    for (QPointF& p : positions) p -= base;
    run.setPositions(positions);
  }
  return runs;
}

}  // namespace lor
