#pragma once
// Connects the engine's event-loop calls (DoEvents, PostToUiThread, Beep)
// to the Qt application of this process.
namespace lor {

// Call once on the UI thread after the application object exists.
void InstallQtEventLoop();

}  // namespace lor
