// The state and behaviour of the slur-shaping window, kept apart from the
// window itself so the engine can open it through a hook and tests can drive
// it without a screen. Points are pixels of the editor picture; y grows
// downward, so positive angles turn clockwise.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/Surface.h"

namespace lor {

struct ArcHandleRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(std::int32_t x, std::int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct ArcEditorState {
  // Inputs of the last initialisation, kept for re-initialising.
  std::int32_t MeanSlot = 0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  std::int32_t StartX = 0, StartY = 0, EndX = 0, EndY = 0;
  std::array<PixelPoint, 4> P{};  // first end, two control points, second end
  std::array<ArcHandleRect, 4> Handles{};
  float Chord = 0;
  float Theta = 0;    // direction of the chord
  float ThetaPi = 0;  // Theta + pi: the direction back from the second end
  // Results read by the caller after the window closes.
  float A1 = 0, L1 = 0, A2 = 0, L2 = 0;
  std::int16_t Selected = 0;
  std::int16_t Dragging = 0;  // -1 while a control point is dragged
  std::int32_t RightClickMode = 0;
  // Window size and position relative to the score picture, twips.
  double WindowWidth = 0, WindowHeight = 0, LeftFromPicture = 0, TopFromPicture = 0;
};

// Lives as long as the program; closing the window keeps it.
inline ArcEditorState ArcEditor;

// Shows the window modally over the score; installed by the window module.
// Left empty (no screen) the editor is not shown and the results stay as
// they were.
inline std::function<void()> ShowArcEditorModal;

// Sets up the curve between (x1, y1) and (x2, y2) (score-picture pixels).
// mode 0 bends by the mean slot (below for slots over 23), -2 above, 2 below;
// another mode keeps the angles passed in. a1, a2, l1, l2 receive the shape.
void 进入时初始化各点(double meanSlot, std::int32_t& x1, double y1, double x2, double y2, float& a1, float& a2,
                      float& l1, float& l2, std::int32_t mode);

// Right-click shape toggle: 0 and 2 give -2 (above), -2 gives 2 (below).
std::int32_t 切换负二(std::int32_t mode);

// A1, A2, L1, L2 from the current points.
void 返回给主程序();

// Direction 0 <= angle < 2 pi of the vector from (xb, yb) to (xa, ya).
float 得到弧度(double ya, double yb, double xa, double xb);

// Mouse and menu actions of the picture. Each returns true when the figure
// must be drawn again.
bool ArcEditorMouseDown(int button, double x, double y);
bool ArcEditorMouseMove(double x, double y);
bool ArcEditorMouseUp(int button, double x, double y);
// Menu "曲线向上" (-2) and "曲线向下" (2); the right-click mode stays.
void ArcEditorReshape(std::int32_t mode);

// Draws the curve, the four handles and the dotted control lines on a
// pixel-scaled picture in exclusive-or mode.
void DrawArcEditorFigure(Surface& picture);

}  // namespace lor
