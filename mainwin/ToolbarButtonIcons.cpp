/*
 * Holds the toolbar pictures as small vector drawings, looked up by button key. Families of
 * similar buttons share factories that return a drawing for a given count, digit or scope; single
 * pictures are written directly in the table. A drawing is a stored function that runs later, when
 * an icon is asked for and a painter is supplied. Coordinates are in icon units, with many
 * pictures centred on (11, 11), and shapes drawn later cover earlier ones.
 */
#include "mainwin/ToolbarButtonIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cstdlib>
#include <map>

#include "mainwin/IconDrawing.h"

namespace lor {

namespace {

using namespace icons;

// The note 1 with `count` octave dots above (count > 0) or below.
Drawing Octave(int count) {
  // The count is captured by value because the drawing runs long after this function has returned.
  // Count 2 puts the digit at 14 and dots at 6.5 and 3.5; count -2 puts the digit at 8 and dots at
  // 15.5 and 18.5.
  return [count](QPainter& p) {
    const double digitCentre = count > 0 ? 14 : 8;
    Digit(p, "1", QPointF(11, digitCentre), 11);
    for (int i = 0; i < std::abs(count); ++i) {
      const double y = count > 0 ? 6.5 - i * 3.0 : 15.5 + i * 3.0;
      Dot(p, 11, y, 1.1);
    }
  };
}

// The note 1 with `count` underlines (shorter values).
Drawing Underlines(int count) {
  return [count](QPainter& p) {
    Digit(p, "1", QPointF(11, 7), 11);
    // Three underlines lie at 15, 17.6 and 20.2, close to the lower edge, so a fourth would need a
    // smaller gap.
    for (int i = 0; i < count; ++i) Line(p, 6, 15 + i * 2.6, 16, 15 + i * 2.6, 1.3);
  };
}

// The note 1 followed by `count` dashes (longer values).
Drawing Dashes(int count) {
  return [count](QPainter& p) {
    const double step = 5.0;
    // The digit moves left by half a step for each dash, which keeps the group roughly centred.
    // With two dashes it stands at 6 and the dashes run from 10 to 13 and from 15 to 18.
    const double digitX = 11 - count * step / 2;
    Digit(p, "1", QPointF(digitX, 11), 10);
    for (int i = 0; i < count; ++i) {
      const double x = digitX + 4 + i * step;
      Line(p, x, 11, x + 3, 11, 1.6);
    }
  };
}

Drawing Degree(const char* digit) {
  // The closure keeps the pointer, not the text, so the digit must be a string literal or
  // something else that lives as long as the table.
  return [digit](QPainter& p) { Digit(p, digit, QPointF(11, 11), 15); };
}

Drawing Metre(const char* top, const char* bottom) {
  // Both pointers are kept as they are, under the same lifetime rule as in Degree.
  return [top, bottom](QPainter& p) {
    Digit(p, top, QPointF(11, 6), 8);
    Line(p, 6, 11, 16, 11, 1.2);
    Digit(p, bottom, QPointF(11, 16), 8);
  };
}

Drawing BarLines(int kind) {
  return [kind](QPainter& p) {
    switch (kind) {
      case 1: Line(p, 11, 3, 11, 19, 1.4); break;
      case 2:
        Line(p, 9, 3, 9, 19, 1.2);
        Line(p, 13, 3, 13, 19, 1.2);
        break;
      // Kinds other than 1 and 2 end here, with a thin line followed by a thick one.
      default:
        Line(p, 8, 3, 8, 19, 1.2);
        Line(p, 13, 3, 13, 19, 3.4);
        break;
    }
  };
}

// What an edit command acts on: all voices (three staves of lines), one
// voice (one line), inside the bar or outside it (bar lines around or
// beside the mark).
enum class Scope { AllVoices, OneVoice, InBar, OutsideBar };

// The mark keeps to the lower right, from 12 to 20 both ways, leaving the upper left to the sign
// of the command. A new scope needs its own case here, or its buttons will show the command sign
// alone.
void ScopeMark(QPainter& p, Scope scope) {
  switch (scope) {
    case Scope::AllVoices:
      for (int i = 0; i < 3; ++i) Line(p, 12, 13 + i * 3, 20, 13 + i * 3, 1.2);
      break;
    case Scope::OneVoice: Line(p, 12, 16, 20, 16, 1.6); break;
    case Scope::InBar:
      Line(p, 12, 12, 12, 20, 1.2);
      Line(p, 20, 12, 20, 20, 1.2);
      Dot(p, 16, 16, 1.2);
      break;
    case Scope::OutsideBar:
      Line(p, 16, 12, 16, 20, 1.2);
      Dot(p, 13, 16, 1.2);
      Dot(p, 19, 16, 1.2);
      break;
  }
}

void Pages(QPainter& p) {
  // The white fill lets the second sheet hide the part of the first that lies under it.
  p.setBrush(Qt::white);
  p.drawRect(QRectF(2, 2, 8, 10));
  p.drawRect(QRectF(5, 5, 8, 10));
}

void Clipboard(QPainter& p) {
  p.setBrush(Qt::white);
  p.drawRect(QRectF(2, 3, 10, 13));
  // The clip is filled in the pen's colour, so it stands out as a solid block on the white board.
  p.setBrush(p.pen().color());
  p.drawRect(QRectF(5, 2, 4, 2.5));
}

void InsertCaret(QPainter& p) {
  Line(p, 6, 3, 6, 16, 1.4);
  Line(p, 3, 3, 9, 3, 1.2);
  Line(p, 3, 16, 9, 16, 1.2);
}

// `r` is half the side of the square the cross fills: centre (6, 8) with r = 4 runs from (2, 4) to
// (10, 12).
void Cross(QPainter& p, double cx, double cy, double r, double width = 1.8) {
  Line(p, cx - r, cy - r, cx + r, cy + r, width);
  Line(p, cx - r, cy + r, cx + r, cy - r, width);
}

Drawing Copy(Scope scope) {
  return [scope](QPainter& p) {
    Pages(p);
    // The scope mark comes last because the sheets reach x = 13 and y = 15; drawn first, it would
    // be partly covered by their white fill.
    ScopeMark(p, scope);
  };
}

Drawing Paste(Scope scope) {
  return [scope](QPainter& p) {
    Clipboard(p);
    ScopeMark(p, scope);
  };
}

Drawing Insert(Scope scope) {
  return [scope](QPainter& p) {
    InsertCaret(p);
    ScopeMark(p, scope);
  };
}

Drawing Delete(Scope scope) {
  // The cross ends at x = 10, short of the scope mark's left edge at 12, so the two do not touch.
  return [scope](QPainter& p) {
    Cross(p, 6, 8, 4);
    ScopeMark(p, scope);
  };
}

// A curved arrow turning left (undo) or right (redo).
Drawing TurnArrow(bool right) {
  return [right](QPainter& p) {
    // Saving the painter here lets the restore at the end undo the mirroring as well as the pen
    // and brush changes.
    p.save();
    if (right) {
      // Moving by the full width and then flipping maps x to kUnits - x, so the one left-turning
      // arrow serves for redo too. In the other order the picture would land outside the icon.
      p.translate(kUnits, 0);
      p.scale(-1, 1);
    }
    QPainterPath path(QPointF(18, 17));
    path.cubicTo(QPointF(19, 8), QPointF(11, 5), QPointF(6, 9));
    QPen pen = p.pen();
    pen.setWidthF(1.8);
    p.setPen(pen);
    // drawPath fills with the current brush, even for an open curve, so the brush is switched off
    // to leave a bare stroke.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    Triangle(p, QPointF(3, 12), QPointF(4, 5), QPointF(9, 9.5));
    p.restore();
  };
}

const std::map<QString, Drawing>& Drawings() {
  // The table is built on the first call and kept. Keys must be unique: a map built from a list
  // keeps the first of two equal keys and silently ignores the second.
  static const std::map<QString, Drawing> table = {
      // Files, entry modes and playing.
      {"a1",
       [](QPainter& p) {
         p.setBrush(p.pen().color());
         p.drawRect(QRectF(3, 3, 16, 16));
         // The white label and shutter areas go over the solid body, so the body has to be drawn
         // first.
         p.setBrush(Qt::white);
         p.drawRect(QRectF(6, 3, 10, 6));
         p.drawRect(QRectF(6, 12, 10, 7));
       }},
      {"a2",
       [](QPainter& p) {
         p.setBrush(QColor(240, 200, 90));
         p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(8, 6), QPointF(10, 8), QPointF(19, 8), QPointF(19, 18),
                                  QPointF(2, 18)}));
         // The lighter front flap is drawn over the darker back, which gives the folder its open
         // look.
         p.setBrush(QColor(250, 225, 130));
         p.drawPolygon(QPolygonF({QPointF(5, 11), QPointF(21, 11), QPointF(19, 18), QPointF(2, 18)}));
       }},
      {"a20",
       [](QPainter& p) {
         p.setBrush(Qt::white);
         p.drawRoundedRect(QRectF(1.5, 6, 19, 11), 1.5, 1.5);
         // Two rows of five small keys start at heights 8 and 11; the long stroke below them
         // stands for the space bar.
         for (int row = 0; row < 2; ++row)
           for (int k = 0; k < 5; ++k) p.drawRect(QRectF(3.5 + k * 3.2, 8 + row * 3, 2, 2));
         Line(p, 6, 15, 16, 15, 1.2);
       }},
      {"a84",
       [](QPainter& p) {
         p.setBrush(Qt::white);
         for (int k = 0; k < 5; ++k) p.drawRect(QRectF(1.5 + k * 3.8, 4, 3.8, 14));
         p.setBrush(p.pen().color());
         // Black keys straddle the joints after white keys 0, 1 and 3; the joint after key 2 has
         // none, as between E and F. They come after the white keys so as to lie on top.
         for (int k : {0, 1, 3}) p.drawRect(QRectF(4.2 + k * 3.8, 4, 2.4, 8));
       }},
      {"a3", [](QPainter& p) { Triangle(p, QPointF(6, 4), QPointF(6, 18), QPointF(18, 11)); }},
      {"a4",
       [](QPainter& p) {
         // A speaker: the note sounds as it is placed.
         p.setBrush(p.pen().color());
         p.drawPolygon(QPolygonF({QPointF(3, 9), QPointF(7, 9), QPointF(12, 4), QPointF(12, 18), QPointF(7, 13),
                                  QPointF(3, 13)}));
         p.setBrush(Qt::NoBrush);
         // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
         // Starting at -60 and spanning 120 gives a wave that bulges to the right.
         p.drawArc(QRectF(10, 7, 6, 8), -60 * 16, 120 * 16);
         p.drawArc(QRectF(10, 4, 10, 14), -60 * 16, 120 * 16);
       }},
      {"a5",
       [](QPainter& p) {
         p.setBrush(p.pen().color());
         // The two bars run from 6 to 9.5 and from 12.5 to 16, evenly placed about the centre at
         // 11.
         p.drawRect(QRectF(6, 4, 3.5, 14));
         p.drawRect(QRectF(12.5, 4, 3.5, 14));
       }},
      {"a6",
       [](QPainter& p) {
         p.setBrush(p.pen().color());
         p.drawRect(QRectF(3, 5, 2.5, 12));
         Triangle(p, QPointF(6, 11), QPointF(12, 5), QPointF(12, 17));
         Triangle(p, QPointF(12, 11), QPointF(18, 5), QPointF(18, 17));
       }},
      // Octaves.
      {"a55", Octave(3)},
      {"a8", Octave(2)},
      {"a7", Octave(1)},
      {"a9", Octave(-1)},
      {"a10", Octave(-2)},
      {"a56", Octave(-3)},
      // Marks on a note.
      {"a14", Glyph(1, 56, 12)},
      {"a15",
       [](QPainter& p) {
         Digit(p, "1", QPointF(9, 11), 12);
         Dot(p, 16, 11, 1.4);
       }},
      {"a16", Glyph(2, 34, 10)},
      {"a17", Glyph(2, 55, 10)},
      {"a38", Glyph(2, 36, 4)},
      {"a73", Glyph(2, 40, 10)},
      {"a74",
       [](QPainter& p) {
         Line(p, 3, 17, 3, 5, 1.3);
         Line(p, 3, 5, 19, 5, 1.3);
         Digit(p, "1.", QPointF(8, 11), 7);
       }},
      {"a76",
       [](QPainter& p) {
         Ink(p, QFont(QStringLiteral("serif"), 40), "T", QPointF(9, 11), 14);
         Line(p, 17, 5, 17, 18, 1.2);
       }},
      {"a77",
       [](QPainter& p) {
         Digit(p, "2", QPointF(6, 6), 7);
         Arc(p, 5, 13, 11, -4);
         Digit(p, "1", QPointF(14, 13), 12);
       }},
      {"a43", Glyph(1, 82, 9)},
      {"a44", Glyph(1, 97, 9)},
      // Removing.
      {"a18",
       [](QPainter& p) {
         Arc(p, 2, 20, 14, 9);
         Cross(p, 11, 13, 3.5, 1.6);
       }},
      {"a19",
       [](QPainter& p) {
         QPen pen = p.pen();
         pen.setStyle(Qt::DashLine);
         // The dashed pen is confined between save and restore, so the cross that follows is drawn
         // in solid strokes.
         p.save();
         p.setPen(pen);
         p.setBrush(Qt::NoBrush);
         p.drawRect(QRectF(3, 4, 16, 14));
         p.restore();
         Cross(p, 11, 11, 4);
       }},
      {"a24",
       [](QPainter& p) {
         // The bar line is drawn before the pen turns green, so it keeps the normal ink; the tick
         // alone gets the colour.
         Line(p, 18, 3, 18, 19, 1.2);
         QPen pen = p.pen();
         pen.setWidthF(2.2);
         pen.setColor(QColor(20, 130, 40));
         p.save();
         p.setPen(pen);
         p.drawPolyline(QPolygonF({QPointF(3, 11), QPointF(7, 16), QPointF(15, 5)}));
         p.restore();
       }},
      // Notes and rest.
      {"a31", Degree("1")},
      {"a32", Degree("2")},
      {"a33", Degree("3")},
      {"a34", Degree("4")},
      {"a35", Degree("5")},
      {"a36", Degree("6")},
      {"a30", Degree("7")},
      {"a37", Degree("0")},
      {"a87", Glyph(1, 144, 10)},
      // Accidentals.
      {"a45", Glyph(1, 51)},
      {"a46", Glyph(1, 53)},
      {"a71", Glyph(1, 52)},
      {"a69", Glyph(1, 55, 9)},
      {"a70", Glyph(1, 54)},
      // Bar lines, repeats and jumps.
      {"a13", BarLines(1)},
      {"a78", BarLines(2)},
      {"a81", BarLines(3)},
      {"a61", Glyph(2, 62)},
      {"a62", Glyph(2, 63)},
      {"a63", Glyph(2, 69, 8)},
      {"a64", Glyph(2, 70, 8)},
      {"a65", Glyph(2, 68, 8)},
      {"a66", Glyph(1, 79)},
      {"a41", Glyph(1, 109, 12)},
      // Lines joining notes, beaming, key and metre.
      {"a11",
       [](QPainter& p) {
         Arc(p, 3, 19, 9, 6);
         Digit(p, "1", QPointF(5, 15), 8);
         Digit(p, "3", QPointF(17, 15), 8);
       }},
      {"a12",
       [](QPainter& p) {
         Line(p, 3, 9, 3, 6, 1.1);
         Line(p, 3, 6, 8, 6, 1.1);
         Line(p, 14, 6, 19, 6, 1.1);
         Line(p, 19, 6, 19, 9, 1.1);
         Digit(p, "3", QPointF(11, 6), 6);
         Digit(p, "123", QPointF(11, 15), 7);
       }},
      {"a39",
       [](QPainter& p) {
         Arc(p, 4, 18, 9, 4);
         Digit(p, "1", QPointF(5, 15), 8);
         Digit(p, "1", QPointF(17, 15), 8);
       }},
      {"a47",
       [](QPainter& p) {
         Digit(p, "12", QPointF(11, 8), 9);
         Line(p, 4, 15, 18, 15, 1.4);
       }},
      {"a83",
       [](QPainter& p) {
         Digit(p, "12", QPointF(9, 8), 9);
         Line(p, 3, 15, 15, 15, 1.4);
         Line(p, 3, 18, 15, 18, 1.4);
         Triangle(p, QPointF(17, 13), QPointF(21, 16.5), QPointF(17, 20));
       }},
      {"a42", [](QPainter& p) { Ink(p, DigitFont(40), "1=C", QPointF(11, 11), 8); }},
      {"a72", Metre("4", "4")},
      {"a48", Metre("3", "4")},
      {"a86",
       [](QPainter& p) {
         // The Chinese and the Western symbol sets, side by side.
         GlyphAt(p, 2, 37, QPointF(5.5, 11), 6);
         Line(p, 11, 3, 11, 19, 1);
         GlyphAt(p, 3, 64, QPointF(16.5, 11), 7);
       }},
      {"a29",
       [](QPainter& p) {
         // An empty place for a note.
         QPen pen = p.pen();
         pen.setStyle(Qt::DashLine);
         pen.setWidthF(1.5);
         // Save and restore keep the dashes and the empty brush from reaching whatever is painted
         // next with this painter.
         p.save();
         p.setPen(pen);
         p.setBrush(Qt::NoBrush);
         p.drawRect(QRectF(5, 4, 12, 14));
         p.restore();
       }},
      // Note values.
      {"a23", Underlines(3)},
      {"a22", Underlines(2)},
      {"a21", Underlines(1)},
      {"a82", Dashes(1)},
      {"a67", Dashes(2)},
      {"a68", Dashes(3)},
      // Copy, paste, insert and delete, by what they act on.
      {"a25", Copy(Scope::AllVoices)},
      {"a26", Copy(Scope::OneVoice)},
      {"a49", Paste(Scope::AllVoices)},
      {"a50", Paste(Scope::OneVoice)},
      {"a27", Insert(Scope::AllVoices)},
      {"a28", Insert(Scope::InBar)},
      {"a40", Insert(Scope::OutsideBar)},
      {"a51", Delete(Scope::AllVoices)},
      {"a52", Delete(Scope::InBar)},
      {"a60", Delete(Scope::OutsideBar)},
      {"a53", TurnArrow(false)},
      {"a54", TurnArrow(true)},
      {"a57",
       [](QPainter& p) {
         InsertCaret(p);
         // The plus sign is centred on (16, 14), in the corner where the other insert buttons
         // carry their scope mark.
         Line(p, 12, 14, 20, 14, 2);
         Line(p, 16, 10, 16, 18, 2);
       }},
      {"a58",
       [](QPainter& p) {
         for (int i = 0; i < 3; ++i) Line(p, 2, 5 + i * 6, 20, 5 + i * 6, 1.1);
         p.setBrush(Qt::white);
         // Each white box is four units high and centred on its line: 3 to 7 on the line at 5, 9
         // to 13 on 11, 15 to 19 on 17. Drawn after the lines, the boxes hide the stretch beneath
         // them and look like slider knobs.
         p.drawRect(QRectF(5, 3, 3, 4));
         p.drawRect(QRectF(13, 9, 3, 4));
         p.drawRect(QRectF(8, 15, 3, 4));
       }},
      {"a59",
       [](QPainter& p) {
         Digit(p, "1", QPointF(11, 6), 8);
         // The syllable sits below the digit as a lyric does below its note. It is outside ASCII,
         // so it is decoded from UTF-8 explicitly.
         Ink(p, DigitFont(40), QString::fromUtf8("啦"), QPointF(11, 16), 8);
       }},
      // The symbol palettes' groups.
      {"a96", Glyph(2, 214, 14)},
      {"a97", Glyph(2, 174, 14)},
      {"a98", Glyph(2, 114, 14)},
      {"a99", Glyph(2, 96, 16)},
      {"a100", Glyph(1, 59, 12)},
  };
  return table;
}

}  // namespace

QIcon ToolbarButtonIcon(const QString& key) {
  const auto drawing = Drawings().find(key);
  // An unknown key gives an empty icon instead of an error, so a misspelt key shows up as a button
  // without a picture.
  if (drawing == Drawings().end()) return {};
  return DrawnIcon(drawing->second);
}

QIcon StopPlayingIcon() {
  // This picture is not in the table because no key stands for it: the play button borrows it
  // while a piece is playing or paused. The square runs from 5.5 to 16.5 both ways, centred on 11.
  return DrawnIcon([](QPainter& p) {
    p.setBrush(p.pen().color());
    p.drawRect(QRectF(5.5, 5.5, 11, 11));
  });
}

}  // namespace lor
