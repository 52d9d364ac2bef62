// The window picture: shows its surface and reports the mouse in twips with
// the button and shift codes the editing code tests.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPixmap>

#include "platform/qt/PictureBox.h"
#include "platform/qt/QtApplication.h"

namespace lor {
namespace {

// The -1 defaults match no code expected below, so a signal that never fires fails the checks
// instead of passing by chance.
struct MouseReport {
  int button = -1;
  int shift = -1;
  double x = 0;
  double y = 0;
};

void Send(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
          Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  // sendEvent delivers synchronously, so the event can live on the stack and the connected lambdas
  // have run by the time Send returns.
  QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, modifiers);
  QCoreApplication::sendEvent(&widget, &event);
}

TEST(PictureBox, ReportsTheMouseInScaleUnits) {
  EnsureApplication();
  PictureBox box;
  box.resize(120, 90);
  MouseReport down, move, up;
  QObject::connect(&box, &PictureBox::MouseDown, [&](int b, int s, double x, double y) { down = {b, s, x, y}; });
  QObject::connect(&box, &PictureBox::MouseMove, [&](int b, int s, double x, double y) { move = {b, s, x, y}; });
  QObject::connect(&box, &PictureBox::MouseUp, [&](int b, int s, double x, double y) { up = {b, s, x, y}; });

  Send(box, QEvent::MouseButtonPress, {10, 20}, Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
  // A move has no button of its own, so its code comes from the held mask: left 1 + right 2 = 3,
  // with Shift 1 + Alt 4 = 5. The release below has an empty mask, so its code must come from the
  // button that changed.
  Send(box, QEvent::MouseMove, {11, 22}, Qt::NoButton, Qt::RightButton | Qt::LeftButton,
       Qt::ShiftModifier | Qt::AltModifier);
  Send(box, QEvent::MouseButtonRelease, {12, 24}, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);

  EXPECT_EQ(down.button, 2);
  EXPECT_EQ(down.shift, 2);
  // At 15 twips to the pixel, 10 × 15 = 150 and 20 × 15 = 300.
  EXPECT_DOUBLE_EQ(down.x, 150);
  EXPECT_DOUBLE_EQ(down.y, 300);
  EXPECT_EQ(move.button, 3);
  EXPECT_EQ(move.shift, 5);
  EXPECT_DOUBLE_EQ(move.x, 165);
  EXPECT_EQ(up.button, 1);
  EXPECT_DOUBLE_EQ(up.y, 360);

  // The same point now reports 10, not 150: mouse positions follow the surface's scale mode.
  box.Surface().SetScaleMode(kPixels);
  Send(box, QEvent::MouseButtonPress, {10, 20}, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
  EXPECT_EQ(down.button, 4);
  EXPECT_DOUBLE_EQ(down.x, 10);
}

TEST(PictureBox, ShowsTheSurfaceAndKeepsItAcrossResizes) {
  EnsureApplication();
  PictureBox box;
  box.resize(120, 90);
  box.show();
  // The box spans pixels 10 to 30, so (20, 20) lies inside it, and inside the shrunken 60 × 40
  // picture too.
  box.Surface().Line(150, 150, 450, 450, LineShape::FilledBox, QBColor(12));
  EXPECT_EQ(box.grab().toImage().pixel(20, 20), qRgb(255, 0, 0));
  box.resize(60, 40);
  box.resize(300, 200);
  EXPECT_EQ(box.Surface().PixelWidth(), 300);
  const QImage shown = box.grab().toImage();
  EXPECT_EQ(shown.pixel(20, 20), qRgb(255, 0, 0));
  // This point lies outside both earlier sizes, so it shows that newly gained area is white.
  EXPECT_EQ(shown.pixel(250, 150), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace lor
