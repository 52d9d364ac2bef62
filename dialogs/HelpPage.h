#pragma once
// The program's help page (help/ beside the program), opened in the browser
// by the main window's help command, F1 and the keyboard window's help item.
#include <filesystem>

namespace lor {

// Each program defines this: lornum/ui/EditionTexts.cpp, lorstaff/ui/EditionTexts.cpp.
// The file name of the program's own help page in help/.
const char* HelpPageFileName();

// The help page the help commands open.
std::filesystem::path HelpPagePath();
// Opens it in the browser; says that it is missing, or, when no browser
// can be started, where the page is so that the user can open it.
void OpenHelpPage();

}  // namespace lor
