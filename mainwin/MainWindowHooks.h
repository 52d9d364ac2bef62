#pragma once
// Connects the main window to the start-up sequence and the score core:
// the message texts, the settings file, the window's creation (before the
// first page is drawn, so the page has its picture) and showing it, and the
// core's calls into the window (undo buttons, scroll bar, option defaults).
namespace lor {

void InstallMainWindowHooks();

// Closes down the main window before the application object goes.
void DestroyMainForm();

}  // namespace lor
