// Lornum's main window around the jukebox (快乐点歌台, Form2): the score
// picture Pic0 is the score canvas that is disabled while the jukebox is open.
#include <QTimer>

#include "keyboard/JukeboxWindow.h"
#include "mainwin/MainWindow.h"

namespace lor {

void HandMainWindowToJukebox() {
  if (!MainFormExists()) return;
  MainWindow& form = MainForm();
  form.hide();
  form.Timer1->stop();
  form.Pic0->setEnabled(false);
}

void ReturnMainWindowFromJukebox() {
  if (!MainFormExists()) return;
  MainWindow& form = MainForm();
  form.show();
  form.Timer1->start();
  form.Pic0->setEnabled(true);
}

}  // namespace lor
