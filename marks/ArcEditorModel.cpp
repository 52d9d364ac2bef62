/*
 * Turns a chord and a bend into a four-point Bezier curve, lets the mouse drag its two inner
 * points, and turns the points back into shape numbers. All steps share ArcEditor: the set-up
 * fills it, the mouse handlers change it and the drawing reads it. Dragging moves points only, so
 * 返回给主程序 has to run afterwards to bring A1, L1, A2 and L2 up to date. Angles are relative to the
 * chord and lengths are fractions of it.
 */
#include "marks/ArcEditorModel.h"

#include <cmath>
#include <cstdlib>

#include "platform/Palette.h"
#include "platform/Rounding.h"

namespace lor {

namespace {

constexpr double kPi = 3.1415926;
constexpr std::int32_t kStartY = 140;

ArcHandleRect RectAround(const PixelPoint& p) { return {p.x - 3, p.y - 3, p.x + 3, p.y + 3}; }

void BuildHandles() {
  for (std::size_t i = 0; i < 4; ++i) ArcEditor.Handles[i] = RectAround(ArcEditor.P[i]);
}

void DrawHandle(Surface& picture, std::size_t i) {
  const ArcHandleRect& r = ArcEditor.Handles[i];
  // The ends are red and the control points green; MoveSelected moves only the green ones.
  const Colour c = (i == 0 || i == 3) ? RGB(255, 0, 0) : RGB(0, 255, 0);
  picture.SetForeColor(c);
  picture.SetFillColor(c);
  picture.Line(r.left, r.top, r.right, r.bottom, LineShape::FilledBox);
}

}  // namespace

void 进入时初始化各点(double meanSlot, std::int32_t& x1, double y1, double x2, double y2, float& a1, float& a2,
                      float& l1, float& l2, std::int32_t mode) {
  ArcEditorState& e = ArcEditor;
  // A chord running left starts at 800 to leave room on its left side.
  e.StartX = x2 < x1 ? 800 : 100;
  e.StartY = kStartY;
  e.MeanSlot = RoundHalfEven(meanSlot);
  e.X1 = x1;
  e.Y1 = RoundHalfEven(y1);
  e.X2 = RoundHalfEven(x2);
  e.Y2 = RoundHalfEven(y2);
  const double dx = x2 - x1, dy = y2 - y1;
  // Twips at 15 per pixel with a margin on both sides: a chord running 200 pixels right gives 15 *
  // (200 + 2 * 100) = 6000.
  e.WindowWidth = 15.0 * (std::abs(dx) + 2.0 * e.StartX);
  e.WindowHeight = 1000.0 + 15.0 * (std::abs(dy) + 2.0 * kStartY);
  e.LeftFromPicture = 15.0 * x1 - 15.0 * e.StartX;
  e.TopFromPicture = 15.0 * y1 - 15.0 * e.StartY;
  // atan2 keeps the direction of a chord running left and copes with a
  // vertical chord.
  e.Theta = static_cast<float>(std::atan2(dy, dx));
  e.ThetaPi = static_cast<float>(e.Theta + kPi);
  e.Chord = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  l1 = 0.38f;
  l2 = 0.38f;
  // With y growing downward, 5.95 is the same direction as -0.33, up and to the right of the first
  // end. Another mode leaves a1 and a2 alone, but l1 and l2 are reset to 0.38 in every mode.
  if (mode == 0) {
    const bool below = meanSlot > 23;
    a1 = below ? -5.95f : 5.95f;
    a2 = below ? -0.33f : 0.33f;
  } else if (mode == -2) {
    a1 = 5.95f;
    a2 = 0.33f;
  } else if (mode == 2) {
    a1 = -5.95f;
    a2 = -0.33f;
  }
  e.EndX = RoundHalfEven(e.StartX + dx);
  e.EndY = RoundHalfEven(e.StartY + dy);
  const double c = e.Chord;
  e.P[0] = {e.StartX, e.StartY};
  // For a flat chord of 100 pixels from (100, 140) bent above, this gives (136, 128), and P[2]
  // below becomes (164, 128).
  e.P[1] = {RoundHalfEven(c * l1 * std::cos(a1 + e.Theta) + e.StartX),
            RoundHalfEven(c * l1 * std::sin(a1 + e.Theta) + e.StartY)};
  e.P[2] = {RoundHalfEven(c * l2 * std::cos(a2 + e.Theta + kPi) + e.EndX),
            RoundHalfEven(c * l2 * std::sin(a2 + e.Theta + kPi) + e.EndY)};
  e.P[3] = {e.EndX, e.EndY};
  BuildHandles();
}

std::int32_t 切换负二(std::int32_t mode) {
  if (mode == 0 || mode == 2) return -2;
  if (mode == -2) return 2;
  return 0;
}

float 得到弧度(double ya, double yb, double xa, double xb) {
  std::int32_t dx = RoundHalfEven(xa - xb);
  const std::int32_t dy = RoundHalfEven(ya - yb);
  // A dx of 0 counts as 1 to keep the division defined: dy = -50 gives atan(-50) + 2 pi, about
  // 4.73. As atan covers only the right half, a negative dx adds pi.
  if (dx == 0) dx = 1;
  const float t = static_cast<float>(std::atan(static_cast<double>(dy) / dx));
  if (dx > 0) return t >= 0 ? t : static_cast<float>(t + 6.2831852);
  return static_cast<float>(t + kPi);
}

void 返回给主程序() {
  ArcEditorState& e = ArcEditor;
  const PixelPoint &p0 = e.P[0], &p1 = e.P[1], &p2 = e.P[2], &p3 = e.P[3];
  // The difference is not wrapped. On a flat chord a point below the first end can read +0.33
  // where the set-up used -5.95; both are the same direction.
  e.A1 = 得到弧度(p1.y, p0.y, p1.x, p0.x) - e.Theta;
  e.A2 = 得到弧度(p2.y, p3.y, p2.x, p3.x) - e.ThetaPi;
  // A chord of length 0 has no shape to measure against.
  const double chord = e.Chord > 0 ? e.Chord : 1.0;
  e.L1 = static_cast<float>(std::hypot(p1.y - p0.y, p1.x - p0.x) / chord);
  e.L2 = static_cast<float>(std::hypot(p2.y - p3.y, p2.x - p3.x) / chord);
}

bool ArcEditorMouseDown(int button, double x, double y) {
  if (button & 2) return true;
  const std::int32_t px = RoundHalfEven(x), py = RoundHalfEven(y);
  // Where handles overlap, the lowest index wins. A miss leaves the earlier selection in place.
  for (std::int16_t i = 0; i < 4; ++i) {
    if (ArcEditor.Handles[static_cast<std::size_t>(i)].Contains(px, py)) {
      ArcEditor.Selected = i;
      ArcEditor.Dragging = -1;
      break;
    }
  }
  return false;
}

namespace {

bool MoveSelected(double x, double y) {
  ArcEditorState& e = ArcEditor;
  if ((e.Selected != 1 && e.Selected != 2) || e.Dragging != -1) return false;
  const auto i = static_cast<std::size_t>(e.Selected);
  e.P[i] = {RoundHalfEven(x), RoundHalfEven(y)};
  e.Handles[i] = RectAround(e.P[i]);
  return true;
}

}  // namespace

bool ArcEditorMouseMove(double x, double y) { return MoveSelected(x, y); }

bool ArcEditorMouseUp(int button, double x, double y) {
  if (button == 2) {
    ArcEditor.RightClickMode = 切换负二(ArcEditor.RightClickMode);
    ArcEditorReshape(ArcEditor.RightClickMode);
    return true;
  }
  if (MoveSelected(x, y)) ArcEditor.Dragging = 0;
  return false;
}

// Rebuilds the points from the stored inputs, so any dragging is lost. The shape goes to locals
// that are dropped; A1 to L2 in the state stay as they were.
void ArcEditorReshape(std::int32_t mode) {
  ArcEditorState& e = ArcEditor;
  float a1 = 0, a2 = 0, l1 = 0, l2 = 0;
  std::int32_t x1 = e.X1;
  进入时初始化各点(e.MeanSlot, x1, e.Y1, e.X2, e.Y2, a1, a2, l1, l2, mode);
}

void DrawArcEditorFigure(Surface& picture) {
  const ArcEditorState& e = ArcEditor;
  picture.SetScaleMode(kPixels);
  // Drawing the same figure twice in this mode restores the picture, so an old figure has to be
  // erased before its points change.
  picture.SetDrawMode(kXorPen);
  // This is 7F7F7F, which shows as the grey 808080 over white.
  picture.SetForeColor(0xFFFFFF & ~RGB(128, 128, 128));
  picture.PolyBezier({e.P[0], e.P[1], e.P[2], e.P[3]});
  for (std::size_t i = 0; i < 4; ++i) DrawHandle(picture, i);
  picture.SetDrawStyle(kDot);
  picture.SetForeColor(RGB(0, 255, 0));
  picture.Line(e.P[1].x, e.P[1].y, e.P[0].x, e.P[0].y);
  picture.Line(e.P[2].x, e.P[2].y, e.P[3].x, e.P[3].y);
  picture.SetDrawStyle(kSolid);
}

}  // namespace lor
