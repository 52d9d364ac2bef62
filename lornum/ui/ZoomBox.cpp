// Lornum's zoom box (Combo1) at the end of the first tool row: "25%" to
// "300%" in steps of 25. A choice draws the page afresh at that size (fonts and glyph atlas
// rendered anew, so it stays sharp); the score picture grows with it and
// the horizontal scroll bar reaches its right end; the screen page shows
// the rows that fit. A new score goes back to 100 % and so does the box.
#include <QComboBox>
#include <QScrollBar>
#include <QToolBar>
#include <algorithm>
#include <cmath>

#include "core/CoreHooks.h"
#include "core/PageGeometry.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/ZoomChange.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MainWindowLayout.h"
#include "platform/qt/PictureBox.h"
#include "render/Coordinates.h"
#include "render/RedrawPage.h"
#include "texts/MainWindowTexts.h"

namespace lor {

namespace {

using namespace lornum;

constexpr double kScreenPixelTwips = 15;
// The width of the page at 100 %, which the picture is sized for.
constexpr double kPageWidthTwips = 12090;

// The rows the screen page shows at 100 %, kept while another zoom is in
// force.
std::int32_t fullSizeRows = 0;

QString ZoomText(int percent) { return QStringLiteral("%1%").arg(percent); }

// The picture as much wider as the zoomed page is, the rows that fit its
// height.
void FitPictureToZoom(MainWindow& form) {
  const double pageTwips = std::max(Zoom * kPageWidthTwips, ColumnToX(ColumnCount, 0) + WorkLeftMargin - ScreenMargin);
  const double excessPixels = (pageTwips - kPageWidthTwips) / kScreenPixelTwips;
  form.HScroll1->setMaximum(std::max(0, static_cast<int>(std::ceil(excessPixels / MainWindow::kScrollStepPixels))));
  if (ZoomPercent() == 100) {
    if (fullSizeRows != 0) ScreenRowCount = fullSizeRows;
  } else {
    if (fullSizeRows == 0) fullSizeRows = ScreenRowCount;
    ScreenRowCount = RowsFittingHeight(form.Pic0->height() * kScreenPixelTwips);
  }
}

void ShowZoomInForce(MainWindow& form) {
  form.Combo1->setCurrentText(ZoomText(ZoomPercent()));
  FitPictureToZoom(form);
}

// Combo1's change: the number at the start of the chosen text.
void ChooseZoom(MainWindow& form, const QString& text) {
  const int percent = text.left(text.indexOf(QLatin1Char('%'))).toInt();
  if (percent < kLeastZoomPercent || percent > kMostZoomPercent) return;
  ApplyZoom(percent);
  FitPictureToZoom(form);
  LayoutMainWindow();
  RedrawPage(0);
}

}  // namespace

void MainWindow::BuildZoomBox() {
  Combo1 = new QComboBox(Toolbar1[0]);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  for (int percent = kLeastZoomPercent; percent <= kMostZoomPercent; percent += kZoomStepPercent)
    Combo1->addItem(ZoomText(percent));
  Combo1->setCurrentText(ZoomText(100));
  // Keys belong to the score: a digit typed after a zoom is a note, not a
  // choice of the box.
  Combo1->setFocusPolicy(Qt::NoFocus);
  Combo1->setToolTip(QString::fromUtf8(ZoomBoxTip()));
  Toolbar1[0]->addSeparator();
  Toolbar1[0]->addWidget(Combo1);
  connect(Combo1, &QComboBox::textActivated, this, [this](const QString& text) { ChooseZoom(*this, text); });
  Hooks.ZoomReset = [] {
    if (MainFormExists() && MainForm().Combo1 != nullptr) ShowZoomInForce(MainForm());
  };
}

}  // namespace lor
