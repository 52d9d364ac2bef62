#include "lorstaff/marks/ArcShapeDrawing.h"

#include <algorithm>
#include <cmath>

#include "core/EndingSpan.h"
#include "core/PageGeometry.h"
#include "core/Settings.h"
#include "lorstaff/render/OutputDevice.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/ArcColumnPitch.h"
#include "render/ArcLift.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/VisibleRows.h"
#include "render/staff/WedgePlace.h"

namespace lor::lorstaff {

namespace {

// The angles of the arc's ends and top (an approximation of pi/4, pi/2 and
// 3 pi/4 that the pages have always been drawn with).
constexpr double kArcRight = 3.1415 / 4;
constexpr double kArcTop = 3.1415 / 2;
constexpr double kArcLeft = 9.4245 / 4;
constexpr double kTickTwips = 90;

// The pen of the arches, brackets and lines on the print target: three
// dots of a printer of 300 dots an inch, as wide on a finer one; on the
// preview (kind 4) a quarter of that, which rounds to a pixel.
int PrintedArcPen() { return RoundHalfEven(PrinterQualityScale() * 3 / std::max(1, PrintKind)); }

// The screen and, while printing, the print target.
template <class Draw>
void OnTargets(Draw draw) {
  if (MainCanvas) draw(*MainCanvas);
  if (Printing()) draw(*PrintTarget);
}

void DrawBezierArc(float& startColumn, double startSlot, float& endColumn, double endSlot, std::int32_t displayRow,
                   const ArcShapeValues& shape) {
  if (Settings[si::BeautifyScore] == 1) {
    startColumn += 1;
    endColumn -= 1;
  }
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  const auto points =
      BezierArcPoints(startColumn, SlotToY(startSlot, displayRow), endColumn, SlotToY(endSlot, displayRow),
                      [row](float column) { return FractionalColumnToX(column, row); }, shape);
  if (!points) return;
  // The points stand in screen pixels.
  const auto twips = [](const PixelPoint& p) { return TwipPoint{15.0 * p.x, 15.0 * p.y}; };
  DrawArcCurve({twips((*points)[0]), twips((*points)[1]), twips((*points)[2]), twips((*points)[3])});
}

}  // namespace

void DrawArcCurve(const ArcCurve& curve) {
  Surface* target = Printing() ? PrintTarget : MainCanvas;
  if (target) FillArcCrescent(*target, curve, ArcMiddleThickness());
}

float DrawArcs(float& startColumn, double startSlot, float& endColumn, double endSlot, std::int32_t displayRow,
               std::int16_t kind, const ArcShapeValues& shape) {
  if (kind != kArcTupletArch && kind != kArcBracket && kind != kArcOpenBracket && kind != kArcLine) {
    DrawBezierArc(startColumn, startSlot, endColumn, endSlot, displayRow, shape);
    return 0;
  }
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  if (Printing()) PrintTarget->SetDrawWidth(PrintedArcPen());
  if (endColumn - startColumn == 0) return 0;
  const bool bracket = kind == kArcBracket || kind == kArcOpenBracket;
  const double f = bracket ? 0.0 : std::min(1.0, 6.0 / (endColumn - startColumn));
  const double lift = bracket ? -kEndingBracketLift : -kArcLift;
  // A bracket coming from the row before (planted at the row's first
  // column) goes on without the hook that begins one.
  const bool carried = startColumn == static_cast<float>(FirstColumn);
  if (startColumn < FirstNoteColumn) startColumn += 0.5f;
  const double h = (endColumn - startColumn) / 2.0;
  const double r = std::max(0.0, 1.4 * h);
  const double s = std::sqrt(0.975884 * h * h * f * f);
  const double d = r * f - s;
  // The row's own columns: the head, the first system's indent and the
  // key's accidentals make them narrower or wider than the nominal width.
  const double columnTwips = ArcColumnPitch(startColumn, endColumn, row);
  const auto x = [row](double column) { return FractionalColumnToX(static_cast<float>(column), row); };
  const auto y = [displayRow](double slot) { return static_cast<double>(SlotToY(slot, displayRow)); };

  if (kind == kArcTupletArch) {
    // Level at the start slot: the end slot does not tilt the arc.
    const double cx = x(startColumn + h - 0.1);
    const double cy = y(startSlot + s * columnTwips / SlotHeight) + lift;
    double from = kArcRight, to = kArcLeft;
    if (startColumn < FirstNoteColumn)
      to = kArcTop;  // comes from the previous row: the right half
    else if (endColumn > ColumnCount)
      from = kArcTop;  // goes on in the next row: the left half
    const double radius = r * columnTwips;
    if (radius > 0) OnTargets([&](Surface& t) { t.Circle(cx, cy, radius, std::nullopt, from, to, f); });
  } else {
    const double px = x(startColumn), py = y(startSlot) + lift;
    const double qx = x(endColumn), qy = y(endSlot) + lift;
    OnTargets([&](Surface& t) {
      t.Line(px, py, qx, qy);
      if (kind != kArcLine && !carried) t.Line(px, py, px, py + kTickTwips);
      if (kind == kArcBracket) t.Line(qx, qy + kTickTwips, qx, qy);
    });
  }
  if (Printing() && IsPrinterDC(PrintTarget)) PrintTarget->SetFontTransparent(true);
  if (CompactStyle == 1) return static_cast<float>(d * columnTwips / 60 + 0.25);
  return static_cast<float>(d * columnTwips / SlotHeight);
}

}  // namespace lor::lorstaff

namespace lor {

// A wedge's lines go to the screen in the canvas's pen and, while
// printing, to the print target in the arches' printed pen.
double WedgeLineReach() {
  using lorstaff::MainCanvas;
  double reach = MainCanvas != nullptr ? LineInkReach(*MainCanvas, MainCanvas->DrawWidth()) : 0;
  if (Printing()) reach = std::max(reach, LineInkReach(*PrintTarget, lorstaff::PrintedArcPen()));
  return reach;
}

}  // namespace lor
