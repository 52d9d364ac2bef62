#pragma once
// The player's window side: the seven play-cursor lines over the score
// picture, the page turns, the start box and the play buttons, status
// text and timer while a piece plays.
#include <QWidget>

#include "playback/PlayerWindow.h"

namespace lor {

class MainWindow;

// Installs the player's hooks (PlayerWindow) on the main window.
void InstallPlayerWindowHooks();

// Moves the widget of each play-cursor line to its Line1 entry: a stroke
// two pixels high from X1 to X2 at Y1 (twips inside Pic0), shown when the
// line is visible.
void ShowCursorLineWidgets(MainWindow& form);
// The widget of cursor line 0..6 (a child of Pic0), made on first use.
QWidget& CursorLineWidget(MainWindow& form, int line);

// The play buttons, status panel 1 and the window's timer for the state.
void ShowPlayState(MainWindow& form, PlayState state);

}  // namespace lor
