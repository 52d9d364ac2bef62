#include "render/staff/BezierArc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/PageGeometry.h"
#include "platform/Rounding.h"

namespace lor {

namespace {

constexpr double kTwipsPerScreenPixel = 15.0;
constexpr double kPullIn = 0.35;  // columns the drawn ends move inward on longer arcs

PixelPoint Pixel(double x, double y) { return {RoundHalfEven(x), RoundHalfEven(y)}; }

}  // namespace

std::optional<BezierPoints> BezierArcPoints(float startColumn, double startY, float endColumn, double endY,
                                            const std::function<double(float)>& columnX, const ArcShapeValues& shape) {
  const double x1 = RoundHalfEven(columnX(startColumn) / kTwipsPerScreenPixel);
  const double x2 = RoundHalfEven(columnX(endColumn) / kTwipsPerScreenPixel);
  const double y1 = RoundHalfEven(startY / kTwipsPerScreenPixel);
  const double y2 = RoundHalfEven(endY / kTwipsPerScreenPixel);
  if (x1 == x2) return std::nullopt;
  // The chord's direction from both ends: atan2 keeps a tail drawn left of
  // its head (a continuation) on the right side of the chord.
  const double theta = std::atan2(y2 - y1, x2 - x1);
  const double back = theta + M_PI;
  const double chord = std::hypot(x2 - x1, y2 - y1);
  double inner1 = x1, inner2 = x2;
  if (endColumn - startColumn > 1) {
    inner1 = RoundHalfEven(columnX(startColumn + static_cast<float>(kPullIn)) / kTwipsPerScreenPixel);
    inner2 = RoundHalfEven(columnX(endColumn - static_cast<float>(kPullIn)) / kTwipsPerScreenPixel);
  }
  return BezierPoints{
      Pixel(inner1, y1),
      Pixel(inner1 + chord * shape.l1 * std::cos(theta + shape.a1), y1 + chord * shape.l1 * std::sin(theta + shape.a1)),
      Pixel(inner2 + chord * shape.l2 * std::cos(back + shape.a2), y2 + chord * shape.l2 * std::sin(back + shape.a2)),
      Pixel(inner2, y2)};
}

ArcShapeValues TieArcShape(double spanTwips, bool above) {
  // The control points lie this share of the span inward, where a cubic
  // curve rises to three quarters of their height.
  constexpr double kReach = 0.4;
  const double space = 2 * SlotHeight;
  const double rise = std::clamp(0.2 * spanTwips, space / 3, space);
  const double angle = std::asin(std::min(1.0, rise / (0.75 * kReach * std::max(spanTwips, 1.0))));
  return above ? ArcShapeValues{-angle, kReach, angle, kReach} : ArcShapeValues{angle, kReach, -angle, kReach};
}

void StrokeBezierArc(Surface& target, const BezierPoints& points) {
  std::vector<PixelPoint> p(points.begin(), points.end());
  if (target.IsPrinterDC()) {
    const double t = target.TwipsPerPixelY();
    if (t <= 0) return;
    for (int k = 0; k <= 4; ++k) {
      std::vector<PixelPoint> q(4);
      for (std::size_t i = 0; i < 4; ++i) {
        double y = p[i].y * kTwipsPerScreenPixel;
        if (i == 1 || i == 2) y += 3.0 * k;
        q[i] = {RoundHalfEven(p[i].x * kTwipsPerScreenPixel / t), RoundHalfEven(y / t)};
      }
      target.PolyBezier(q);
    }
    return;
  }
  target.SetDrawWidth(1);
  target.PolyBezier(p);
  ++p[1].y;
  ++p[2].y;
  target.PolyBezier(p);
}

}  // namespace lor
