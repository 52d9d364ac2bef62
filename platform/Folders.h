#pragma once
// Where the program keeps and finds its files.
#include <filesystem>

namespace lor {

// The per-user data folder of the program named `name`: XDG_DATA_HOME (else
// ~/.local/share) / name. LOR_DATA_DIR overrides it (tests point it at a
// scratch folder). Created on first use.
std::filesystem::path UserDataFolder(const char* name);

// Each program defines this: lornum/core/ProgramFileNames.cpp, lorstaff/core/ProgramFileNames.cpp.
// The name of the program's own data folder ("Lornum", "Lorstaff"): each
// program keeps its settings, lists and safety copy apart from the other's,
// so neither takes the other's safety copy or running flag for its own.
const char* ProgramFolderName();

// The folder that stands in for "the program folder": side files, lists
// and the safety copy live here.
inline std::filesystem::path ProgramFolder() { return UserDataFolder(ProgramFolderName()); }

// The folder of shipped files (music fonts, help): next to the executable,
// or LOR_FONT_DIR / LOR_INSTALL_DIR when set.
std::filesystem::path InstallFolder();

// Folder holding Lorfontw1..3.ttf.
std::filesystem::path FontFolder();

}  // namespace lor
