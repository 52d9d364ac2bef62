#include "platform/qt/PictureBox.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace lor {

int ButtonCode(Qt::MouseButtons buttons) {
  int code = 0;
  if (buttons & Qt::LeftButton) code |= 1;
  if (buttons & Qt::RightButton) code |= 2;
  if (buttons & Qt::MiddleButton) code |= 4;
  return code;
}

int ShiftCode(Qt::KeyboardModifiers modifiers) {
  int code = 0;
  if (modifiers & Qt::ShiftModifier) code |= 1;
  if (modifiers & Qt::ControlModifier) code |= 2;
  if (modifiers & Qt::AltModifier) code |= 4;
  return code;
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), surface_(1, 1) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  surface_.SetChangedCallback([this] { update(); });
}

PictureBox::~PictureBox() { surface_.SetChangedCallback(nullptr); }

QSize PictureBox::sizeHint() const { return {surface_.PixelWidth(), surface_.PixelHeight()}; }

double PictureBox::ToScaleX(double pixels) const { return pixels * surface_.UnitsPerPixelX(); }
double PictureBox::ToScaleY(double pixels) const { return pixels * surface_.UnitsPerPixelY(); }

void PictureBox::FollowScreenScale() {
  followsScreenScale_ = true;
  surface_.SetDevicePixelRatio(devicePixelRatioF());
}

void PictureBox::MatchScreenScale() {
  if (!followsScreenScale_) return;
  const double ratio = devicePixelRatioF();
  if (ratio == surface_.DevicePixelRatio()) return;
  surface_.SetDevicePixelRatio(ratio);
  emit ScaleChanged(ratio);
}

bool PictureBox::event(QEvent* event) {
  // A window moved to a screen of another scale hears of it here.
  if (event->type() == QEvent::ScreenChangeInternal) MatchScreenScale();
  return QWidget::event(event);
}

void PictureBox::paintEvent(QPaintEvent* event) {
  // A ratio that changed without a screen change (the desktop's setting)
  // shows first here; the page is drawn afresh after this paint.
  if (followsScreenScale_ && devicePixelRatioF() != surface_.DevicePixelRatio())
    QTimer::singleShot(0, this, [this] { MatchScreenScale(); });
  QPainter painter(this);
  const QImage& image = surface_.DisplayImage();
  painter.fillRect(event->rect(), palette().window());
  const double ratio = image.devicePixelRatio();
  const QRectF area(event->rect());
  painter.drawImage(area, image, QRectF(area.topLeft() * ratio, area.size() * ratio));
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int w = std::max(width(), surface_.PixelWidth());
  const int h = std::max(height(), surface_.PixelHeight());
  surface_.Resize(w * surface_.TwipsPerPixelX(), h * surface_.TwipsPerPixelY());
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()),
                 ToScaleX(event->position().x()), ToScaleY(event->position().y()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMove(ButtonCode(event->buttons()), ShiftCode(event->modifiers()),
                 ToScaleX(event->position().x()), ToScaleY(event->position().y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  emit MouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()),
               ToScaleX(event->position().x()), ToScaleY(event->position().y()));
}

// The second press of a double click arrives only as this event; it is not
// a press of its own (the base class would report it as one).
void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  emit DblClick();
}

}  // namespace lor
