// The print preview of the main window: the menu "dyyl", the tab "排版效果"
// and the layout window's refresh.
#include "core/ProgramState.h"
#include "mainwin/MainWindow.h"
#include "mainwin/preview/PrintCommands.h"
#include "mainwin/preview/PrintPreviewWindow.h"

namespace lor {

void MainWindow::dyyp_Click() {
  // The page is drawn over the score's background picture; a picture that
  // cannot be read leaves the one shown before.
  LoadPrintPreview().Pic1().SetBackgroundPicture(PathVariants[kPathBackgroundPicture]);
  ShowPrintPreview();
}

}  // namespace lor
