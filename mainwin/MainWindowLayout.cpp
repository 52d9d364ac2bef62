#include "mainwin/MainWindowLayout.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "edit/StaffNoteEntry.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "mainwin/LyricBox.h"
#include "mainwin/MainWindow.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/RedrawState.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kPageWidth = 12090;
// A numbered rest's degree bit.
constexpr int kRestDegreeBit = 128;

int Px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
int Tw(int pixels) { return pixels * kTwipsPerPixel; }

// The lyric face at its size; the box spaces each character to its columns.
QFont LyricBoxFont(const LyricBoxPlace& place) {
  QFont font(QString::fromStdString(TextFontFace));
  font.setPixelSize(std::max(8, static_cast<int>(std::lround(place.fontPixels))));
  font.setKerning(false);
  return font;
}

bool IsSoundingNote(const ScoreCell& cell) {
  if (cell.SymbolCode == kCodeNumberedNote) return cell.DegreeBit != kRestDegreeBit;
  return cell.SymbolCode == kCodeStaffNote && cell.NoteKind() != kNoteKindRest;
}

// Where each half-column position of a row's lyric line starts, in pixels
// from the first note column: the lyric box's characters stand there.
std::vector<double> HalfColumnPositions(int row) {
  std::vector<double> positions;
  const double first = ColumnToX(FirstNoteColumn, row);
  for (int k = 0; k <= 2 * (ColumnCount - FirstNoteColumn); ++k)
    positions.push_back((FractionalColumnToX(FirstNoteColumn + 0.5f * static_cast<float>(k), row) - first) /
                        kTwipsPerPixel);
  return positions;
}

// The note columns of a row from its first note column on: where a
// syllable goes.
std::vector<bool> NoteColumnsOfRow(int row) {
  std::vector<bool> notes;
  for (int c = FirstNoteColumn; c < ColumnCount; ++c) {
    bool note = false;
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic && !note; ++s)
      note = ScoreGrid.InRange(c, s, row) && IsSoundingNote(ScoreGrid.Get(c, s, row));
    notes.push_back(note);
  }
  return notes;
}

// Room for two verses; more scroll inside the box.
constexpr int kLyricBoxLines = 2;

bool LineWidgetHasRow(int i) {
  return i < ScreenRowCount && GridRowOfDisplayRow(Settings.Int(si::FirstShownRow) + i) <= Settings.Int(si::LastRow);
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
  const int first = Settings.Int(si::FirstShownRow);
  const int picLeft = Tw(form.Pic0->x());
  const int picTop = Tw(form.Pic0->y());
  for (int i = 0; i < 7; ++i) {
    const int row = first + i;
    LyricBox* box = form.Text1[static_cast<std::size_t>(i)];
    const LyricBoxPlace place = LyricBoxPlaceOfRow(row);
    box->setFont(LyricBoxFont(place));
    box->SetColumnGrid(HalfColumnPositions(GridRowOfDisplayRow(row)), NoteColumnsOfRow(GridRowOfDisplayRow(row)));
    const double left = picLeft + place.left;
    const double top = picTop + place.top;
    const double right = picLeft + ColumnToX(ColumnCount, row);
    box->setGeometry(Px(left), Px(top), std::max(60, Px(right - left)), box->HeightForLines(kLyricBoxLines));
    // The first six buttons lie on the picture, the seventh on the window:
    // each stands level with its row's lyric box in its own parent.
    QPushButton* button = form.Command1[static_cast<std::size_t>(i)];
    button->move(button->x(), button->parentWidget()->mapFrom(box->parentWidget(), QPoint(0, Px(top))).y());
  }
  ShowLineWidgetsBesideRows();
}

void ShowLineWidgetsBesideRows() {
  MainWindow& form = MainForm();
  const int first = Settings.Int(si::FirstShownRow);
  for (int i = 0; i < 7; ++i) {
    if (i < 6 && Settings.Int(si::LineSettingsMode) == 1)
      form.Command1[static_cast<std::size_t>(i)]->setVisible(LineWidgetHasRow(i));
    if (Settings.Int(si::LyricEntry) == 1)
      form.Text1[static_cast<std::size_t>(i)]->setVisible(LineWidgetHasRow(i) &&
                                                          LyricRowValid(GridRowOfDisplayRow(first + i)));
  }
}

void ResetCursorLines() {
  MainWindow& form = MainForm();
  const int first = Settings.Int(si::FirstShownRow);
  for (int i = 0; i < 7; ++i) {
    CursorLine& line = form.Line1[static_cast<std::size_t>(i)];
    // The line runs from where the row's notes start, not from the edge
    // of the page (Lornum's page begins at the window's left edge).
    line.X1 = ColumnToX(FirstNoteColumn, first + i);
    line.X2 = line.X1 + 23;
    line.Y1 = line.Y2 = SlotToY(LyricSlot, first + i) + 150;
  }
}

void SetRowOffsets() {
  for (int k = 0; k < 4; ++k) RowOffsets[static_cast<std::size_t>(k)] = WorkFurnitureRowTop + k * RowSpacing;
}

}  // namespace lor
