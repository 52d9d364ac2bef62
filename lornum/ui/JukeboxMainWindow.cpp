// Lornum's main window around the jukebox (快乐点歌台, Form2): the score
// picture Pic0 is the score canvas that is disabled while the jukebox is open.
#include "keyboard/JukeboxWindow.h"
#include "mainwin/JukeboxAside.h"
#include "mainwin/MainWindow.h"

namespace lor {

namespace {

QWidget* ScorePicture(MainWindow& form) { return form.Pic0; }

}  // namespace

void HandMainWindowToJukebox() { SetMainWindowAsideForJukebox(ScorePicture, true); }

void ReturnMainWindowFromJukebox() { SetMainWindowAsideForJukebox(ScorePicture, false); }

}  // namespace lor
