/*
 * Takes the main window out of use while the jukebox is open and gives it back afterwards.
 */
#include "mainwin/JukeboxAside.h"

#include <QTimer>

#include "mainwin/MainWindow.h"

namespace lor {

void SetMainWindowAsideForJukebox(QWidget* (*scoreCanvas)(MainWindow&), bool aside) {
  // Asked first, because MainForm() would create a missing window.
  if (!MainFormExists()) return;
  MainWindow& form = MainForm();
  form.setVisible(!aside);
  if (aside) form.Timer1->stop();
  else form.Timer1->start();
  scoreCanvas(form)->setEnabled(!aside);
}

}  // namespace lor
