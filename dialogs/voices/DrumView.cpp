/*
 * Paints a small drum staff on white. DrawLines only stores the two measures and asks for a
 * repaint; paintEvent then draws from the stored values.
 */
#include "dialogs/voices/DrumView.h"

#include <QPainter>

#include "dialogs/DialogPlacement.h"

namespace lor {

namespace {

QPointF Px(double x, double y) { return {x / kTwipsPerPixel, y / kTwipsPerPixel}; }

}  // namespace

DrumView::DrumView(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
}

void DrumView::DrawLines(float h, float w) {
  h_ = h;
  w_ = w;
  update();
}

void DrumView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  // With h_ = 100 the lines lie at 0, 200 up to 3200 twips; 1200 to 2000 coincide with the staff
  // lines below.
  for (int i = 0; i <= 16; ++i) painter.drawLine(Px(500, 2.0 * i * h_), Px(w_ + 515, 2.0 * i * h_));
  // The five staff lines reach further than the ledger marks.
  for (int j = -2; j <= 2; ++j) painter.drawLine(Px(500, (2.0 * j + 16) * h_), Px(900, (2.0 * j + 16) * h_));
}

}  // namespace lor
