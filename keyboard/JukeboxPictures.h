// The jukebox's own drawn pictures (快乐点歌台): the two frames of the
// jukebox icon (`Image1`, `Image2`), the glyphs of the bar's buttons and
// of the media control, and the window's background.
#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;
class QRect;

namespace lor {

// Frame 0 or 1 of the jukebox icon, 32 pixels square.
QPixmap JukeboxIconFrame(int frame);

enum class JukeboxGlyph {
  // The media control's buttons.
  Previous,
  Next,
  Play,
  Pause,
  Back,
  Step,
  Stop,
  Record,
  Eject,
  // The bar's buttons.
  NextPage,
  NextSong,
};
QIcon JukeboxGlyphIcon(JukeboxGlyph glyph);

// Fills the window's background.
void PaintJukeboxBackground(QPainter& painter, const QRect& area);

}  // namespace lor
