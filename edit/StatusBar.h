// Panels 2..6 of the main window's status bar: tempo, metre, voices, the
// first shown row and the row count. Installed as the page redraw's
// UpdateStatusBar step (edit/ToolbarCommand.h, InstallEditorHooks).
#pragma once

#include <string>

namespace lor {

void WriteStatusPanels();

// A number as the status texts write it: a leading blank for a positive
// sign or "-", then the digits ("100" -> " 100").
std::string StatusNumber(double value);

}  // namespace lor
