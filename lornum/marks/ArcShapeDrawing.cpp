#include "lornum/marks/ArcShapeDrawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/EndingSpan.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "lornum/render/ChordStack.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/ArcColumnPitch.h"
#include "render/ArcLift.h"
#include "render/Coordinates.h"
#include "render/RedrawState.h"
#include "render/staff/BezierArc.h"
#include "render/VisibleRows.h"
#include "render/staff/WedgePlace.h"

namespace lor::lornum {

namespace {

constexpr std::int32_t kTupletArch = 7;
// The pen of the arches, brackets and lines, in screen pixels.
constexpr float kArcPen = 1.0f;

// Counter-clockwise arc (radians, up positive) of horizontal radius rx
// twips on the score picture and, while printing, once more on the print
// target. On paper the arc keeps the weight of a line of the page (about
// a sixth of a millimetre), not the printer's finest dot.
void ArcOnTargets(double cx, double cy, double rx, double k, double start, double end) {
  if (rx <= 0) return;
  const double ry = rx * k;
  auto draw = [&](Surface& s) { s.Circle(cx, cy, std::max(rx, ry), std::nullopt, start, end, ry / rx); };
  if (Pic0) draw(*Pic0);
  if (PrintMode == 1 && PrintTarget) {
    Surface& paper = *PrintTarget;
    const int saved = paper.DrawWidth();
    if (paper.IsPrinterDC()) paper.SetDrawWidth(RoundHalfEven(std::max(1.0, 9.0 * Zoom / paper.TwipsPerPixelX())));
    draw(paper);
    paper.SetDrawWidth(saved);
  }
}

void CornerOnTargets(double cx, double cy, double start, double end) {
  if (Pic0) Pic0->Circle(cx, cy, 90, std::nullopt, start, end);
  if (PrintMode == 1 && PrintTarget) PrintTarget->Circle(cx, cy, 90, std::nullopt, start, end);
}

// Slots an arch over numbered notes rises so its ends stay clear above the
// high octave dots of its first and last note.
double HighDotRise(float x1, float slot1, float x2, float slot2, std::int32_t row) {
  std::int32_t most = 0;
  for (const auto& [column, slot] : {std::pair{x1, slot1}, std::pair{x2, slot2}}) {
    const std::int32_t c = RoundHalfEven(column), s = RoundHalfEven(slot) - 1;
    if (!ScoreGrid.InRange(c, s, row)) continue;
    const std::int16_t mark = ScoreGrid.Get(c, s, row).SymbolCode;
    if (mark >= 58 && mark <= 60) most = std::max(most, 61 - mark);
  }
  return most * 0.4 * DigitHalfHeight / SlotHeight;
}

// The arc through (xa, y) and (xb, y) whose middle rises `rise` above
// them; only its left or right half when asked.
enum class ArcPart { Whole, LeftHalf, RightHalf };

void ArcThrough(double xa, double xb, double y, double rise, ArcPart part) {
  const double chord = xb - xa;
  if (chord <= 0 || rise <= 0) return;
  const double radius = (chord * chord / 4 + rise * rise) / (2 * rise);
  const double half = std::asin(std::min(1.0, chord / 2 / radius));
  constexpr double kUp = 1.5707963267948966;
  const double start = part == ArcPart::LeftHalf ? kUp : kUp - half;
  const double end = part == ArcPart::RightHalf ? kUp : kUp + half;
  ArcOnTargets((xa + xb) / 2, y - rise + radius, radius, 1, start, end);
}

struct DigitBox {
  double left, right, above, below;  // twips from the point a digit is centred on
};

DigitBox MeasuredDigitBox() {
  Surface& s = CurrentSurface();
  const FontSlot& digit = FontSlots[3];
  const double size = static_cast<double>(digit.size) * FontScale;
  const InkBox box = GlyphInkTwips(s, digit.face, size, '0');
  const double w = GlyphWidthTwips(s, digit.face, size, '0');
  const double h = GlyphHeight(s, digit.face, size, '0');
  return {box.left - w / 2, box.right - w / 2, h / 2 - box.top, box.bottom - h / 2};
}

bool NumberedNoteIn(std::int32_t column, std::int32_t slot, std::int32_t row) {
  return ScoreGrid.InRange(column, slot, row) && ScoreGrid.Get(column, slot, row).SymbolCode == -1 &&
         ScoreGrid.Get(column, slot, row).DegreeBit != 0;
}

// A tie going on to the next row ends at the row's last bar line, or at the
// row's end when no bar line follows its note.
double RowEndOfTie(std::int32_t from, std::int32_t row) {
  return FractionalColumnToX(static_cast<float>(RowEndColumn(from, row)), row);
}

// A digit of the chord stands over the note.
bool DigitStackedOver(std::int32_t column, std::int32_t slot, std::int32_t row) {
  for (std::int32_t s = slot - 6; s >= -1; s -= 6)
    if (NumberedNoteIn(column, s, row)) return true;
  return false;
}

}  // namespace

std::int32_t RowEndColumn(std::int32_t from, std::int32_t row) {
  for (std::int32_t c = ColumnCount; c > from; --c) {
    if (!ScoreGrid.InRange(c, kSlotBarLine, row)) continue;
    const std::int16_t code = ScoreGrid.Get(c, kSlotBarLine, row).SymbolCode;
    if (code != 0 && IsBarLineCode(code) != 0) return c;
  }
  return ColumnCount;
}

void DrawNumberedTie(float x1, float slot, float x2, std::int32_t displayRow) {
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  SelectPen(1.0f);
  const bool fromRowBefore = x1 < FirstNoteColumn, onToNextRow = !fromRowBefore && x2 > ColumnCount;
  const std::int32_t first = RoundHalfEven(x1), last = RoundHalfEven(x2);
  const std::int32_t noteSlot = RoundHalfEven(slot);
  const bool inner = (!fromRowBefore && DigitStackedOver(first, noteSlot, row)) ||
                     (!onToNextRow && DigitStackedOver(last, noteSlot, row));
  const DigitBox ink = MeasuredDigitBox();
  const double gap = std::max(15.0, 0.15 * (ink.right - ink.left));
  auto X = [row](double column) { return FractionalColumnToX(static_cast<float>(column), row); };
  const double rowStart = X(FirstNoteColumn) - 0.5 * (X(FirstNoteColumn + 1) - X(FirstNoteColumn));
  const double rowEnd = onToNextRow ? RowEndOfTie(first, row) : X(ColumnCount);
  // A chord tone stands where the stack moved it.
  const std::int32_t noteColumn = fromRowBefore ? last : first;
  const double y = SlotToY(slot, displayRow) - StackShift(noteColumn, noteSlot, row);
  double xa, xb, ends, rise;
  if (inner) {
    // Between the sides of the digits, under the digit stacked over them.
    xa = fromRowBefore ? rowStart : X(first) + ink.right + gap;
    xb = onToNextRow ? rowEnd : X(last) + ink.left - gap;
    ends = y - 0.3 * ink.above;
    const double blank = 6 * SlotHeight - ink.above - ink.below;
    rise = std::max(15.0, std::min(0.6 * ink.above + 0.4 * blank, 0.1 * std::abs(xb - xa)));
  } else {
    // From over the right of the first digit to over the left of the second,
    // clear of the digits' ink and their high dots.
    const double inset = 0.2 * (ink.right - ink.left);
    xa = fromRowBefore ? rowStart : X(first) + inset;
    xb = onToNextRow ? rowEnd : X(last) - inset;
    ends = y - ink.above - gap - HighDotRise(first, slot, last, slot, row) * SlotHeight;
    rise = std::clamp(0.15 * std::abs(xb - xa), 60.0 * Zoom, 220.0 * Zoom);
  }
  if (fromRowBefore) {
    ArcThrough(2 * xa - xb, xb, ends, rise, ArcPart::RightHalf);
  } else if (onToNextRow) {
    ArcThrough(xa, 2 * xb - xa, ends, rise, ArcPart::LeftHalf);
  } else {
    ArcThrough(xa, xb, ends, rise, ArcPart::Whole);
  }
}

double NumberedNotesTop(std::int32_t from, std::int32_t to, std::int32_t row, std::int32_t displayRow) {
  const double noteY = SlotToY(23, displayRow);
  double top = noteY;
  for (std::int32_t c = from; c <= to; ++c) {
    if (!ScoreGrid.InRange(c, 23, row) || ScoreGrid.Get(c, 23, row).SymbolCode != -1) continue;
    top = std::min(top, noteY - DigitHalfHeight);
    const std::int16_t mark = ScoreGrid.Get(c, 22, row).SymbolCode;
    const int dots = mark >= 58 && mark <= 60 ? 61 - mark : 0;
    // The dots stand 0.9, 1.2 and 1.5 digit half-heights above the digit's centre.
    if (dots > 0) top = std::min(top, noteY - (0.6 + 0.3 * dots) * DigitHalfHeight - OctaveDotRadius);
  }
  return top;
}

void DrawBezierArc(float x1, float slot1, float x2, float slot2, std::int32_t firstDisplayRow, std::int32_t displayRow,
                   float a1, float l1, float a2, float l2) {
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  const auto columnX = [row](float column) { return FractionalColumnToX(column, row); };
  const auto points = BezierArcPoints(x1, SlotToY(slot1, firstDisplayRow), x2, SlotToY(slot2, displayRow), columnX,
                                      {a1, l1, a2, l2});
  if (!points) return;
  Surface* target = PrintMode == 1 && PrintTarget ? PrintTarget : Pic0;
  if (target) StrokeBezierArc(*target, *points);
}

float DrawArcs(float& x1, float slot1, float x2, float slot2, std::int32_t firstDisplayRow, std::int32_t displayRow,
               std::int32_t mode, std::int32_t& lift, float a1, float l1, float a2, float l2) {
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  const bool staff = IsStaffLine(row) != 0;
  if (staff && mode != 0 && mode != 3 && mode != 4 && mode != 5 && mode != kTupletArch) {
    DrawBezierArc(x1, slot1, x2, slot2, firstDisplayRow, displayRow, a1, l1, a2, l2);
    return 0.0f;
  }
  SelectPen(kArcPen);
  if (x2 - x1 == 0.0f) return 0.0f;
  const float startColumn = x1;
  const double h = SlotHeight;
  double k = 6.0 / (x2 - x1);
  if (k > 1) k = 1;
  double off = -kArcLift;
  if (mode == 3 || mode == 4) {
    k = 0;
    off = -kEndingBracketLift;
  }
  if (x1 < FirstNoteColumn) x1 += 0.5f;
  const double half = (x2 - x1) / 2.0;
  const double reach = std::max(0.0, 1.4 * half);
  const double s = std::sqrt(0.975884 * half * half * k * k);
  const double d = reach * k - s;
  const double cx = x1 + half - 0.1;
  auto X = [row](double column) { return FractionalColumnToX(static_cast<float>(column), row); };
  auto Y = [displayRow](double slot) { return static_cast<double>(SlotToY(slot, displayRow)); };
  std::optional<double> tupletTop;  // of a tuplet's arch, twips
  const bool fromRowBefore = x1 < FirstNoteColumn, onToNextRow = !fromRowBefore && x2 > ColumnCount;
  // The row head, the first system's indent and the room made for
  // accidentals set the pitch of a numbered row, not the nominal width.
  const double w = ArcColumnPitch(x1, x2, row);
  double cy = slot1 + static_cast<float>(s * w / h);
  lift = staff ? 0 : 3;
  if (mode != 3 && mode != 4 && mode != 5 && mode != 6) cy -= lift;
  if (!staff && mode != 3 && mode != 4 && mode != 5 && mode != kTupletArch)
    cy -= HighDotRise(startColumn, slot1, x2, slot2, row);

  if (mode == 3 || mode == 4 || mode == 5) {
    const std::int32_t xa = RoundHalfEven(X(x1)), xb = RoundHalfEven(X(x2));
    const std::int32_t ya = RoundHalfEven(Y(slot1) + off), yb = RoundHalfEven(Y(slot2) + off);
    DrawLine(xa, ya, xb, yb);
    // A bracket coming from the row before (planted at the row's first
    // column) goes on without the hook that begins one.
    if (startColumn != static_cast<float>(FirstColumn) && mode != 5) DrawLine(xa, ya, xa, ya + 90);
    if (mode != 4 && mode != 5) DrawLine(xb, yb + 90, xb, yb);
  } else {
    // The ends of a whole arch meet the notes where they are drawn, also
    // where the columns between them are unevenly nudged.
    const double px = fromRowBefore || onToNextRow ? X(cx) : (X(x1) + X(x2)) / 2 - 0.1 * w;
    double py = Y(cy) + off;
    if (mode == kTupletArch && !staff) {
      // The ends (at 45 degrees) stand a gap above the notes' ink.
      const double inkTop = NumberedNotesTop(RoundHalfEven(startColumn), RoundHalfEven(x2), row, displayRow);
      py = std::min(py, inkTop - std::max(15.0, 0.25 * DigitHalfHeight) + 0.7071 * reach * w * k);
      tupletTop = py - reach * w * k;
    }
    if (fromRowBefore) {
      ArcOnTargets(px, py, reach * w, k, 0.785375, 1.57075);
    } else if (onToNextRow) {
      ArcOnTargets(px, py, reach * w, k, 1.57075, 2.356125);
    } else if (mode == 2 && x2 - x1 > 6) {
      const double top = Y(slot1 - 7) + off;
      DrawLine(RoundHalfEven(X(x1) + 30), RoundHalfEven(top), RoundHalfEven(X(x2) - 30), RoundHalfEven(top));
      CornerOnTargets(X(x1) + 45, top + 90, 1.570795, 3.14159);
      CornerOnTargets(X(x2) - 45, top + 90, 0, 1.570795);
    } else {
      ArcOnTargets(px, py, reach * w, k, 0.785375, 2.356125);
    }
  }
  if (PrintMode == 1 && PrintTarget && IsPrinterDC(PrintTarget)) PrintTarget->SetFontTransparent(true);
  if (tupletTop) return static_cast<float>((Y(slot1) - *tupletTop) / h);
  return static_cast<float>(w / h * d);
}

}  // namespace lor::lornum

namespace lor {

// A wedge's lines go to the one surface drawing goes to now, in the
// arches' pen.
double WedgeLineReach() {
  const Surface* surface = lornum::SurfaceNow();
  return surface != nullptr ? LineInkReach(*surface, lornum::PenPixels(*surface, lornum::kArcPen)) : 0;
}

}  // namespace lor
