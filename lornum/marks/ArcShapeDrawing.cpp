#include "lornum/marks/ArcShapeDrawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "lornum/render/OutputDevice.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/ArcColumnPitch.h"
#include "render/Coordinates.h"
#include "render/RedrawState.h"
#include "render/staff/BezierArc.h"
#include "render/VisibleRows.h"

namespace lor::lornum {

namespace {

constexpr std::int32_t kTupletArch = 7;

// Counter-clockwise arc (radians, up positive) of horizontal radius rx
// twips on the score picture and, while printing, once more on the print
// target.
void ArcOnTargets(double cx, double cy, double rx, double k, double start, double end) {
  if (rx <= 0) return;
  const double ry = rx * k;
  auto draw = [&](Surface& s) { s.Circle(cx, cy, std::max(rx, ry), std::nullopt, start, end, ry / rx); };
  if (Pic0) draw(*Pic0);
  if (PrintMode == 1 && PrintTarget) draw(*PrintTarget);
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

}  // namespace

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
  SelectPen(1.0f);
  if (x2 - x1 == 0.0f) return 0.0f;
  const float startColumn = x1;
  const double h = SlotHeight;
  double k = 6.0 / (x2 - x1);
  if (k > 1) k = 1;
  double off = -15;
  if (mode == 3 || mode == 4) {
    k = 0;
    off = -50;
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
    if (x1 != static_cast<float>(FirstColumn) && mode != 5) DrawLine(xa, ya, xa, ya + 90);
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
