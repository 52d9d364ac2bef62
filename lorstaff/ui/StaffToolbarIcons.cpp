/*
 * Draws toolbar pictures in code from music-font glyphs and simple strokes, in coordinates that
 * stay within about 22 units, y growing downwards. A table maps button keys to drawing functions,
 * which build on the small shape helpers before it. A lookup by key hands the function it finds to
 * DrawnIcon, while note kinds bypass the table and pick their glyph by arithmetic. An unknown key
 * gives a null icon, which tells the caller to use another picture.
 */
#include "lorstaff/ui/StaffToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <map>

#include "edit/StaffNoteEntry.h"
#include "mainwin/IconDrawing.h"
#include "mainwin/StaffNoteIcons.h"
#include "render/staff/StaffGlyphs.h"

namespace lor::lorstaff {

namespace {

using namespace icons;

constexpr int kMusicFont = 1;

QPainterPath HeadPath() { return GlyphPath(kMusicFont, staff_glyph::kFilledHead); }

// The top line lies at y = top and the rest follow downwards: top 5, gap 3 and 5 lines give y = 5,
// 8, 11, 14 and 17.
void Staff(QPainter& p, double top, double gap, int lines, double x1 = 2, double x2 = 20) {
  for (int i = 0; i < lines; ++i) Line(p, x1, top + i * gap, x2, top + i * gap, 0.7);
}

// Two eighths joined by a beam, heads at (x, y) and (x + 9, y).
void BeamedPair(QPainter& p, double x, double y) {
  for (double hx : {x, x + 9}) {
    InkPath(p, HeadPath(), QPointF(hx, y), 4);
    Line(p, hx + 2.3, y - 0.5, hx + 2.3, y - 11, 1.0);
  }
  // The beam runs half a unit past both stems, which stand at x + 2.3 and x + 11.3, so their outer
  // edges are covered.
  Line(p, x + 1.8, y - 10.3, x + 11.8, y - 10.3, 2.4);
}

void Arrow(QPainter& p, double x, double y1, double y2) {
  Line(p, x, y1, x, y2, 1.6);
  // The sign makes one triangle serve both directions. From 17 up to 5 it is -1, putting the base
  // at y = 8 and the point at y = 4; from 5 down to 17 they fall at 14 and 18.
  const double tip = y2 < y1 ? -1 : 1;
  Triangle(p, QPointF(x - 3, y2 - tip * 3), QPointF(x + 3, y2 - tip * 3), QPointF(x, y2 + tip));
}

void GraceNote(QPainter& p, QPointF centre, double height) {
  InkPath(p, NotePath(4), centre, height);
  // The slash rises to the right and scales with the note: height 14 at (11, 11) draws it from
  // (6.1, 11.7) to (15.2, 6.8).
  Line(p, centre.x() - height * 0.35, centre.y() + height * 0.05, centre.x() + height * 0.3, centre.y() - height * 0.3, 1.0);
}

// A note with a word of its lyric under it.
void Lyric(QPainter& p) {
  InkPath(p, NotePath(3), QPointF(11, 7), 12);
  Ink(p, DigitFont(40), QString::fromUtf8("啦"), QPointF(11, 18), 7);
}

void Padlock(QPainter& p) {
  QPen pen = p.pen();
  pen.setWidthF(1.8);
  p.save();
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // Qt counts arc angles in sixteenths of a degree, so this is the upper half of the ellipse. It
  // ends at y = 8 on both sides, where the two short lines carry the shackle down to the body at y
  // = 10.
  p.drawArc(QRectF(6.5, 3, 9, 10), 0, 180 * 16);
  Line(p, 6.5, 8, 6.5, 10, 1.8);
  Line(p, 15.5, 8, 15.5, 10, 1.8);
  p.restore();
  // The restore above brought back the thinner pen; the body is filled in that pen's colour to
  // match the strokes.
  p.setBrush(p.pen().color());
  p.drawRoundedRect(QRectF(4, 10, 14, 10), 1.5, 1.5);
}

const std::map<QString, Drawing>& Drawings() {
  // Built once, on the first call, and kept for the whole run, so iterators into it stay valid.
  // The lambdas are only stored here, not run.
  static const std::map<QString, Drawing> table = {
      // Marks joining staff notes.
      {"a11",
       [](QPainter& p) {
         InkPath(p, HeadPath(), QPointF(5, 17), 4);
         InkPath(p, HeadPath(), QPointF(17, 12), 4);
         Arc(p, 3, 19, 8, 5);
       }},
      {"a39",
       [](QPainter& p) {
         InkPath(p, HeadPath(), QPointF(5, 15), 4);
         InkPath(p, HeadPath(), QPointF(17, 15), 4);
         Arc(p, 4, 18, 11, 4);
       }},
      {"a12",
       [](QPainter& p) {
         // The bracket leaves a gap from x = 7.5 to 14.5 for the digit centred at 11.
         Line(p, 2, 8, 2, 5, 1.0);
         Line(p, 2, 5, 7.5, 5, 1.0);
         Line(p, 14.5, 5, 20, 5, 1.0);
         Line(p, 20, 5, 20, 8, 1.0);
         Digit(p, "3", QPointF(11, 5), 6);
         for (double hx : {4.0, 10.5, 17.0}) {
           InkPath(p, HeadPath(), QPointF(hx, 19), 3.4);
           Line(p, hx + 1.9, 18.6, hx + 1.9, 10, 0.9);
         }
         Line(p, 5.5, 10.6, 19.3, 10.6, 2);
       }},
      {"a47", [](QPainter& p) { BeamedPair(p, 4, 18); }},
      {"a83",
       [](QPainter& p) {
         BeamedPair(p, 3, 15);
         Triangle(p, QPointF(16, 15), QPointF(21, 18.5), QPointF(16, 22));
         Line(p, 2, 18.5, 16, 18.5, 1.2);
       }},
      // Marks on a staff note.
      {"a15",
       [](QPainter& p) {
         InkPath(p, NotePath(3), QPointF(9, 11), 17);
         Dot(p, 17, 16, 1.5);
       }},
      {"a77",
       [](QPainter& p) {
         GraceNote(p, QPointF(6, 9), 11);
         InkPath(p, NotePath(3), QPointF(15.5, 11), 17);
       }},
      {"a42",
       [](QPainter& p) {
         Staff(p, 5, 3, 5);
         GlyphAt(p, kMusicFont, staff_glyph::kSharp, QPointF(7.5, 9), 9);
         GlyphAt(p, kMusicFont, staff_glyph::kSharp, QPointF(14, 12.5), 9);
       }},
      {"a59", Lyric},
      // Bar lines Lornum's rows do not have.
      {"a79",
       [](QPainter& p) {
         Dot(p, 3, 8.5, 1.2);
         Dot(p, 3, 13.5, 1.2);
         Line(p, 7, 3, 7, 19, 1.0);
         Line(p, 11, 3, 11, 19, 3.0);
         Line(p, 15, 3, 15, 19, 1.0);
         Dot(p, 19, 8.5, 1.2);
         Dot(p, 19, 13.5, 1.2);
       }},
      {"a80",
       [](QPainter& p) {
         Line(p, 9, 3, 9, 19, 3.4);
         Line(p, 14, 3, 14, 19, 1.2);
       }},
      {"a75", Glyph(kMusicFont, 78, 12)},
      // The locks: input, and drawing arcs and straight lines.
      {"a85", Padlock},
      {"a86",
       [](QPainter& p) {
         Arc(p, 2, 20, 11, 8);
         Line(p, 2, 17, 20, 17, 1.4);
       }},
      // Toolbar1(31): voice modes, row shifts, lyrics.
      {"a-13", [](QPainter& p) { InkPath(p, NotePath(3), QPointF(11, 11), 18); }},
      {"a-14",
       [](QPainter& p) {
         InkPath(p, NotePath(3, true), QPointF(13, 12), 17);
         Arrow(p, 4, 5, 17);
       }},
      {"a-15",
       [](QPainter& p) {
         InkPath(p, NotePath(3), QPointF(13, 10), 17);
         Arrow(p, 4, 17, 5);
       }},
      {"a-16", [](QPainter& p) { GraceNote(p, QPointF(11, 11), 14); }},
      {"a-10", Lyric},
      {"a-11",
       [](QPainter& p) {
         Staff(p, 9, 3, 5, 2, 14);
         Arrow(p, 18, 19, 3);
       }},
      {"a-12",
       [](QPainter& p) {
         Staff(p, 3, 3, 5, 2, 14);
         Arrow(p, 18, 3, 19);
       }},
  };
  return table;
}

}  // namespace

QIcon NoteKindIcon(int kind) {
  if (kind == kNoteKindRest) return DrawnIcon(Glyph(kMusicFont, staff_glyph::kWholeRest + 2, 16));
  // Kind 1 is the filled head itself; a percussion kind is its own offset from that glyph, so kind
  // 4 takes kFilledHead + 4. The offset is not range-checked, so kind must be one of those the
  // header names.
  return DrawnIcon(Glyph(kMusicFont, staff_glyph::kFilledHead + (kind == 1 ? 0 : kind), 8));
}

bool HasStaffButtonIcon(const QString& key) { return Drawings().count(key) != 0; }

QIcon StaffButtonIcon(const QString& key) {
  const auto drawing = Drawings().find(key);
  if (drawing == Drawings().end()) return {};
  return DrawnIcon(drawing->second);
}

}  // namespace lor::lorstaff
