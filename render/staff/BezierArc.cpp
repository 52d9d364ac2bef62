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

ArcShapeValues DefaultSlurShape(bool above) {
  return above ? ArcShapeValues{5.95, 0.38, 0.33, 0.38} : ArcShapeValues{-5.95, 0.38, -0.33, 0.38};
}

ArcCurve ShapedArcCurve(TwipPoint from, TwipPoint to, const ArcShapeValues& shape) {
  const double theta = std::atan2(to.y - from.y, to.x - from.x);
  const double back = theta + M_PI;
  const double chord = std::hypot(to.x - from.x, to.y - from.y);
  return {from,
          {from.x + chord * shape.l1 * std::cos(theta + shape.a1), from.y + chord * shape.l1 * std::sin(theta + shape.a1)},
          {to.x + chord * shape.l2 * std::cos(back + shape.a2), to.y + chord * shape.l2 * std::sin(back + shape.a2)},
          to};
}

ArcCurve ArchedArcCurve(TwipPoint from, TwipPoint to, double rise, bool above) {
  // The control points lie a quarter of the way in from each end; a cubic
  // curve's middle reaches three quarters of their height.
  const double lift = (above ? -1 : 1) * rise / 0.75;
  const double dx = (to.x - from.x) / 4, dy = (to.y - from.y) / 4;
  return {from, {from.x + dx, from.y + dy + lift}, {to.x - dx, to.y - dy + lift}, to};
}

namespace {

TwipPoint CurvePoint(const ArcCurve& c, double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
  return {a * c.from.x + b * c.control1.x + d * c.control2.x + e * c.to.x,
          a * c.from.y + b * c.control1.y + d * c.control2.y + e * c.to.y};
}

}  // namespace

ArcCurve ArcWithLeastRise(const ArcCurve& curve, double rise, bool above) {
  const double middle = CurvePoint(curve, 0.5).y, chord = (curve.from.y + curve.to.y) / 2;
  const double now = above ? chord - middle : middle - chord;
  if (now >= rise) return curve;
  const double lift = (above ? -1 : 1) * (rise - now) / 0.75;
  ArcCurve c = curve;
  c.control1.y += lift;
  c.control2.y += lift;
  return c;
}

double ArcCurveYAt(const ArcCurve& curve, double x) {
  // x grows along the curve from one end to the other: halve the interval
  // of t that holds it.
  double low = 0, high = 1;
  const bool rising = curve.to.x >= curve.from.x;
  for (int k = 0; k < 40; ++k) {
    const double mid = (low + high) / 2;
    if ((CurvePoint(curve, mid).x < x) == rising)
      low = mid;
    else
      high = mid;
  }
  return CurvePoint(curve, (low + high) / 2).y;
}

double ArcMiddleThickness() { return 0.4 * SlotHeight; }

void FillArcCrescent(Surface& target, const ArcCurve& curve, double thickness) {
  const double tx = target.TwipsPerPixelX(), ty = target.TwipsPerPixelY();
  if (tx <= 0 || ty <= 0) return;
  // The two edges leave the ends together; their control points stand
  // apart across the chord so that the middle is `thickness` thick.
  const double dx = curve.to.x - curve.from.x, dy = curve.to.y - curve.from.y;
  const double length = std::hypot(dx, dy);
  if (length <= 0) return;
  const double half = thickness / 2 / 0.75;
  const double nx = -dy / length * half, ny = dx / length * half;
  const auto pixel = [tx, ty](double x, double y) { return PixelPoint{RoundHalfEven(x / tx), RoundHalfEven(y / ty)}; };
  const std::vector<PixelPoint> outline{pixel(curve.from.x, curve.from.y),
                                        pixel(curve.control1.x + nx, curve.control1.y + ny),
                                        pixel(curve.control2.x + nx, curve.control2.y + ny),
                                        pixel(curve.to.x, curve.to.y),
                                        pixel(curve.control2.x - nx, curve.control2.y - ny),
                                        pixel(curve.control1.x - nx, curve.control1.y - ny),
                                        pixel(curve.from.x, curve.from.y)};
  // A hairline outline keeps the tapering ends whole; the picture's own
  // pen comes back afterwards.
  const int width = target.DrawWidth();
  target.ExtCreatePen(1, target.ForeColor());
  target.FillPolyBezier(outline);
  target.SetDrawWidth(width);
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
