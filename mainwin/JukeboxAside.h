// The main window while the jukebox (快乐点歌台, Form2) is open: what both
// programs' bodies of HandMainWindowToJukebox and ReturnMainWindowFromJukebox
// (keyboard/JukeboxWindow.h) do, each with its own score canvas.
#pragma once

class QWidget;

namespace lor {

class MainWindow;

// Aside (hidden, timer stopped, canvas disabled) or back. Nothing when
// there is no main window.
void SetMainWindowAsideForJukebox(QWidget* (*scoreCanvas)(MainWindow&), bool aside);

}  // namespace lor
