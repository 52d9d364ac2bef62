#pragma once
// Staff notes for tool buttons, both programs: a note of a value put
// together from the music font's head and stem glyphs, and the note-value
// buttons' pictures (notes or rests).
#include <QIcon>
#include <QPainterPath>
#include <QString>

namespace lor::icons {

// A note of `value` (1 whole .. 7 sixty-fourth) put together as the page
// does: the head glyph, and the stem glyph with its flags from the head's
// right edge upwards (left edge downwards).
QPainterPath NotePath(int value, bool stemDown = false);
// Note value `value`, 1 whole .. 7 sixty-fourth, as a note or as a rest.
QIcon NoteValueIcon(int value, bool rest);
// The name of that note or rest ("四分音符", "四分休止符").
QString NoteValueName(int value, bool rest);

}  // namespace lor::icons
