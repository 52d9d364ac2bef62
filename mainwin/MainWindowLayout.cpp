#include "mainwin/MainWindowLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <cmath>

#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/PageGeometry.h"
#include "mainwin/MainWindow.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/RedrawState.h"

namespace lor {

namespace {

constexpr int kTwips = 15;
constexpr int kPageWidth = 12090;

int Px(double twips) { return static_cast<int>(std::lround(twips / kTwips)); }
int Tw(int pixels) { return pixels * kTwips; }

// Width of the character "7" in the lyric font, in twips.
double LyricDigitWidth(MainWindow& form) {
  Surface& picture = form.Pic0->Surface();
  picture.SetFontSize((FontSlots[2].size - 1) * FontScale);
  picture.SetFontName(TextFontFace);
  return kTwips * GlyphWidth(picture, 55);
}

}  // namespace

std::int32_t ScreenMarginFor(std::int32_t scaleWidth) {
  return RoundHalfEven((scaleWidth - kPageWidth) / 2.0);
}

double PaletteTopFor(std::int32_t outerHeight) { return (outerHeight - 9180) / 2.0 + 1080; }

void LayoutMainWindow() {
  MainWindow& form = MainForm();
  const int scaleWidth = form.ScaleWidth();
  const int scaleHeight = form.ScaleHeight();
  QScrollBar* scroll = form.VScroll1;
  const int scrollWidth = Tw(scroll->width());
  scroll->move(Px(scaleWidth - scrollWidth), scroll->y());
  form.Frame2->move(form.Frame2->x(), Px(scaleHeight - Tw(form.Frame2->height())));
  scroll->setPageStep(static_cast<std::int16_t>(VisibleRowCount()));
  scroll->resize(scroll->width(), std::max(0, Px(scaleHeight - Tw(scroll->y()) - Tw(form.Frame2->height()))));
  ScreenMargin = ScreenMarginFor(scaleWidth);

  for (int k : {13, 11, 8, 6, 3, 14, 9, 7, 4, 12, 10, 5}) {
    QToolBar* palette = form.Toolbar1[static_cast<std::size_t>(k)];
    palette->move(palette->x(), Px(PaletteTopFor(form.OuterHeight())));
  }
  const int right = scaleWidth - scrollWidth;
  auto width = [&form](int k) { return Tw(form.Toolbar1[static_cast<std::size_t>(k)]->width()); };
  auto setLeft = [&form](int k, double left) {
    QToolBar* palette = form.Toolbar1[static_cast<std::size_t>(k)];
    palette->move(Px(left), palette->y());
  };
  for (int k : {13, 11, 8, 6, 3}) setLeft(k, right - width(13));
  for (int k : {14, 9, 7, 4, 12}) setLeft(k, right - width(13) - width(14));
  for (int k : {10, 5}) setLeft(k, right - width(13) - width(14) - width(10));
}

void PlaceLineWidgets() {
  MainWindow& form = MainForm();
  const double w = LyricDigitWidth(form);
  const int first = Settings.Int(si::FirstShownRow);
  const int picLeft = Tw(form.Pic0->x());
  const int picTop = Tw(form.Pic0->y());
  for (int i = 0; i < 7; ++i) {
    const int row = first + i;
    QLineEdit* box = form.Text1[static_cast<std::size_t>(i)];
    const double left = picLeft + ColumnToX(FirstNoteColumn, row) - w / 2;
    const double top = picTop + SlotToY(LyricSlot, row) + 30;
    box->move(Px(left), Px(top));
    QPushButton* button = form.Command1[static_cast<std::size_t>(i)];
    button->move(button->x(), Px(top));
  }
}

void ResetCursorLines() {
  MainWindow& form = MainForm();
  const int first = Settings.Int(si::FirstShownRow);
  for (int i = 0; i < 7; ++i) {
    CursorLine& line = form.Line1[static_cast<std::size_t>(i)];
    line.X1 = ScoreLeft + 233;
    line.X2 = ScoreLeft + 256;
    line.Y1 = line.Y2 = SlotToY(LyricSlot, first + i) + 150;
  }
}

void SetRowOffsets() {
  for (int k = 0; k < 4; ++k) RowOffsets[static_cast<std::size_t>(k)] = WorkFurnitureRowTop + k * RowSpacing;
}

}  // namespace lor
