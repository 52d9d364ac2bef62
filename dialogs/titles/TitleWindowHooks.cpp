/*
 * Makes print jobs ask for their page offset through a dialog over the active window.
 */
#include "dialogs/titles/TitleWindowHooks.h"

#include <QApplication>

#include "dialogs/titles/PageNumberWindow.h"
#include "render/PrintJob.h"

namespace lor {

void InstallTitleWindowHooks() {
  PrintHooks.AskPageOffset = [] { return Show指定页码(QApplication::activeWindow()); };
}

}  // namespace lor
