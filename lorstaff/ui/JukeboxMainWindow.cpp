// Lorstaff's main window around the jukebox (快乐点歌台, Form2): the main
// window is itself the score canvas, so the whole window is disabled while
// the jukebox is open.
#include "keyboard/JukeboxWindow.h"
#include "mainwin/JukeboxAside.h"
#include "mainwin/MainWindow.h"

namespace lor {

namespace {

QWidget* WholeWindow(MainWindow& form) { return &form; }

}  // namespace

void HandMainWindowToJukebox() { SetMainWindowAsideForJukebox(WholeWindow, true); }

void ReturnMainWindowFromJukebox() { SetMainWindowAsideForJukebox(WholeWindow, false); }

}  // namespace lor
