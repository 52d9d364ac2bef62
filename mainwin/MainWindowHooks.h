#pragma once
// Connects the main window to the start-up sequence and the engine: the
// message texts, the settings file, the window's creation (before the first
// page is drawn, so the page has its picture) and showing it, and the
// engine's calls into the window (undo buttons, scroll bar, option
// defaults, palettes, key window, player, print job and preview).
namespace lor {

class MainWindow;

void InstallMainWindowHooks();

// What needs the window itself: the slur editor over Pic0, the palette
// toolbars as a new window shows them, the play-cursor lines following the
// scroll bar. Showing the main window at start runs it; safe to call again.
void ConnectMainWindow(MainWindow& form);

// Lets the dialogs and the keyboard windows reach the main window (their
// owner, its score picture and its timer); the window runs it as it is made.
void InstallDialogHooks();

// Closes down the main window before the application object goes.
void DestroyMainForm();

}  // namespace lor
