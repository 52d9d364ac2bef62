// Lorstaff's own menu commands of the main window.
#pragma once

namespace lor {
class MainWindow;
}

namespace lor::lorstaff {

// "调五线谱" (Ctrl+F11): asks to save a changed score, then opens a ".mus"
// file through the old staff-file conversion (LoadOldStaffFile), which
// reads any file whose first item begins with "zuz#" as numbered notes.
// False when cancelled or the file was refused.
bool OpenOldStaffFileAsNumbered(MainWindow& form);

// "简谱专用输入": switches the numbered input method (NumberedInputOn) on
// or off; on, the entry cursor starts at the first note of the first row
// shown and the keys go to the method.
void ToggleNumberedInput(MainWindow& form);

}  // namespace lor::lorstaff
