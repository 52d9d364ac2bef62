#pragma once
// A window picture: shows a surface's picture and reports the mouse in the
// surface's scale units, with the button and shift codes the drawing and
// editing code expects (buttons 1 left, 2 right, 4 middle; shift 1 Shift,
// 2 Ctrl, 4 Alt).
//
// A picture told to follow the screen's scale keeps its surface at the
// device pixel ratio Qt reports for the window (QT_SCALE_FACTOR, the
// desktop's setting, the screen the window is on), so what is drawn on it
// is sharp on a scaled screen; the mouse stays in the drawing code's
// units.
#include <QWidget>

#include "platform/qt/QtSurface.h"

namespace lor {

class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);
  ~PictureBox() override;

  QtSurface& Surface() { return surface_; }
  // The surface's picture grows with the window and never shrinks, so a
  // smaller window keeps the retained drawing.
  QSize sizeHint() const override;

  // Keeps the surface at the window's device pixel ratio from now on: the
  // ratio is taken at once, and whenever the window's ratio changes later
  // the surface starts blank at the new one and ScaleChanged follows.
  void FollowScreenScale();

 signals:
  // The surface has a new device pixel ratio and a blank picture.
  void ScaleChanged(double ratio);

  void MouseDown(int button, int shift, double x, double y);
  void MouseMove(int button, int shift, double x, double y);
  void MouseUp(int button, int shift, double x, double y);
  // A double click: press, release, DblClick, release. The second press
  // comes only as DblClick, never as MouseDown.
  void DblClick();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  double ToScaleX(double pixels) const;
  double ToScaleY(double pixels) const;
  // Takes the window's ratio when it differs from the surface's.
  void MatchScreenScale();

  bool followsScreenScale_ = false;

  QtSurface surface_;
};

// Button and shift codes of a mouse event's buttons and modifiers.
int ButtonCode(Qt::MouseButtons buttons);
int ShiftCode(Qt::KeyboardModifiers modifiers);

}  // namespace lor
