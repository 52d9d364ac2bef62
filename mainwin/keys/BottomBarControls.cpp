// The play-start box and the tabs of the bottom bar.
#include <QLineEdit>
#include <QTabBar>
#include <string>

#include "core/Helpers.h"
#include "core/Settings.h"
#include "dialogs/layout/LayoutWindow.h"
#include "dialogs/layout/LayoutWindowHooks.h"
#include "mainwin/MainWindow.h"
#include "mainwin/commands/ScoreCommands.h"

namespace lor {

// Keeps the start row below LastRow: with LastRow 20, typing 25 gives 19. The replacement is
// itself under the bound, so a repeated change call stops there.
void MainWindow::Text3_Change() {
  const int lastRow = Settings.Int(si::LastRow);
  if (LeadingNumber(Text3->text().toStdString()) >= lastRow) Text3->setText(QString::number(lastRow - 1));
}

// Tabs are told apart by their stored key, not their position. The layout window is hidden first
// whichever tab is chosen; only its own tab shows it again.
void MainWindow::TabStrip1_Click() {
  const QString key = TabStrip1->tabData(TabStrip1->currentIndex()).toString();
  if (LayoutCentreWindow* layout = LayoutWindowIfLoaded()) layout->hide();
  if (key == QStringLiteral("打印乐曲")) {
    精密打印_Click();
  } else if (key == QStringLiteral("屏幕设置")) {
    ShowLayoutWindow();
  } else if (key == QStringLiteral("排版效果")) {
    dyyp_Click();
  }
}

}  // namespace lor
