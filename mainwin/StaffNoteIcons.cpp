/*
 * Draws staff notes and rests from music font glyphs and gives their names. A note is one outline,
 * head and stem united, which the icon code then inks at a fitting size; rests are single glyphs.
 * Values run from 1 for a whole to 7 for a sixty-fourth, and the glyph arithmetic relies on that
 * range.
 */
#include "mainwin/StaffNoteIcons.h"

#include <algorithm>

#include "mainwin/IconDrawing.h"
#include "render/staff/StaffGlyphs.h"

namespace lor::icons {

namespace {

constexpr int kMusicFont = 1;

const char* const kNoteNames[7] = {"全音符", "二分音符", "四分音符", "八分音符", "十六分音符", "三十二分音符",
                                   "六十四分音符"};
const char* const kRestNames[7] = {"全休止符", "二分休止符", "四分休止符", "八分休止符", "十六分休止符",
                                   "三十二分休止符", "六十四分休止符"};

}  // namespace

QPainterPath NotePath(int value, bool stemDown) {
  const int head = value == 1   ? staff_glyph::kWholeHead
                   : value == 2 ? staff_glyph::kHalfHead
                                : staff_glyph::kFilledHead;
  QPainterPath note = GlyphPath(kMusicFont, head);
  if (value == 1) return note;
  // The half note takes the quarter's plain stem.
  const int step = std::max(value, 3) - 3;
  // The stem glyphs follow one another by value: 2 and 3 give step 0, 4 gives 1 and 7 gives 4.
  QPainterPath stem = GlyphPath(kMusicFont, (stemDown ? staff_glyph::kStemDownQuarter : staff_glyph::kStemUpQuarter) + step);
  const QRectF h = note.boundingRect();
  const QRectF s = stem.boundingRect();
  // The shift is sideways only, lining up the outer edges; the height is the one the font gives.
  stem.translate(stemDown ? h.left() - s.left() : h.right() - s.right(), 0);
  return note.united(stem);
}

QIcon NoteValueIcon(int value, bool rest) {
  // Rest glyphs are consecutive too, so value 3 is the whole rest's code plus 2. Whole and half
  // rests get a smaller size than the others.
  if (rest) return DrawnIcon(Glyph(kMusicFont, staff_glyph::kWholeRest + value - 1, value <= 2 ? 5 : 16));
  return DrawnIcon([value](QPainter& p) { InkPath(p, NotePath(value), QPointF(11, 11), value == 1 ? 6 : 19); });
}

QString NoteValueName(int value, bool rest) {
  // This test keeps the table index within 0 to 6; other values have an empty name.
  if (value < 1 || value > 7) return {};
  return QString::fromUtf8((rest ? kRestNames : kNoteNames)[value - 1]);
}

}  // namespace lor::icons
