// The score's pop-up menu on the main window: opened by a right press on a
// cell that has something to correct, its items run on that cell.
#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>

#include "core/Settings.h"
#include "mainwin/MainWindow.h"
#include "mainwin/popup/ScorePopup.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

// Notes a release of one mouse button inside a widget while it lives.
class ButtonReleaseWatch : public QObject {
 public:
  // The filter is in place exactly as long as this object lives, so the widget has to outlive it.
  ButtonReleaseWatch(QWidget& widget, Qt::MouseButton button) : widget_(widget), button_(button) {
    widget_.installEventFilter(this);
  }
  ~ButtonReleaseWatch() override { widget_.removeEventFilter(this); }
  bool Seen() const { return seen_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == button_)
      seen_ = true;
    // The event is only noted, never swallowed: the widget still gets the release and can act on
    // it.
    return false;
  }

 private:
  QWidget& widget_;
  Qt::MouseButton button_;
  bool seen_ = false;
};

}  // namespace

void MainWindow::ConnectPopupMenu() {
  // Each program's menu has its own items of these.
  auto on = [this](const char* name, auto handler) {
    if (QAction* item = Menu(QString::fromUtf8(name))) connect(item, &QAction::triggered, this, handler);
  };
  on("caoshang", [] { ScorePopupObject().改变音符上下("up"); });
  on("caoxia", [] { ScorePopupObject().改变音符上下("down"); });
  on("huxianshang", [] { ScorePopupObject().改变弧线上下("up"); });
  on("zuheshang", [] { ScorePopupObject().组合线上下("UP"); });
  on("zuhexia", [] { ScorePopupObject().组合线上下("DOWN"); });
  on("xiansis", [] { ScorePopupObject().跨行显示(-1); });
  on("xiansix", [] { ScorePopupObject().跨行显示(1); });
  on("xiansiz", [] { ScorePopupObject().跨行显示(0); });
}

// Turns the point into a grid cell, stores it in the shared popup object for the items to work on,
// and tells the caller how the menu ended. Without a row or slot under the point nothing is stored
// and the result is NotShown.
MainWindow::PopupOutcome MainWindow::OpenScorePopup(double x, double y) {
  ScorePopupMenu& popup = ScorePopupObject();
  if (popup.PopupState == 1) return PopupOutcome::NotShown;
  const std::optional<std::int32_t> displayRow = YToRow(Settings.Int(si::FirstShownRow), y);
  const std::optional<std::int32_t> slot = YToSlot(Settings.Int(si::FirstShownRow), y);
  if (!displayRow || !slot) return PopupOutcome::NotShown;
  // While this is 1, Pic0_DblClick does nothing; the next left or right press that gets past the
  // playing check clears it.
  Settings[si::PopupShown] = 1;
  popup.PopupRow = GridRowOfDisplayRow(*displayRow);
  // The row has to be stored first, because the column is worked out for that row.
  popup.PopupColumn = XToColumn(x, popup.PopupRow);
  popup.PopupSlot = *slot;
  PopupOutcome outcome = PopupOutcome::NotShown;
  // The outcome stays NotShown unless this callback runs, and then the button's release steps the
  // note value. It writes to a local by reference, so it must run before the call returns.
  popup.坐标相应处理([this, &outcome](const PopupItems& items) {
    outcome = PopupOutcome::Shown;
    for (const auto& [name, shown] : {std::pair{"yfsx", items.yfsx}, std::pair{"huxianshang", items.huxianshang},
                                      std::pair{"paihaofg", items.paihaofg}})
      if (QAction* item = Menu(QString::fromUtf8(name))) item->setVisible(shown);
    // When an override is set it replaces the blocking menu, and the outcome stays Shown because
    // no release is watched.
    if (PopupShowOverride) {
      PopupShowOverride();
    } else {
      // exec returns only once the menu has closed, so the watch covers just that time. A right
      // release seen there went to the menu, not the picture; TookRightRelease makes
      // Pic0_MouseDown call Pic0_MouseUp itself to end the press.
      const ButtonReleaseWatch release(*tccd_, Qt::RightButton);
      tccd_->exec(QCursor::pos());
      if (release.Seen()) outcome = PopupOutcome::TookRightRelease;
    }
  });
  return outcome;
}

}  // namespace lor
