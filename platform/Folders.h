#pragma once
// Where the program keeps and finds its files.
#include <filesystem>

namespace lor {

// The per-user data folder that stands in for "the program folder": side
// files, lists and the safety copy live here. Created on first use.
// LOR_DATA_DIR overrides it (tests point it at a scratch folder).
std::filesystem::path ProgramFolder();

// The folder of shipped files (music fonts, help): next to the executable,
// or LOR_FONT_DIR / LOR_INSTALL_DIR when set.
std::filesystem::path InstallFolder();

// Folder holding Lorfontw1..3.ttf.
std::filesystem::path FontFolder();

// True when ProgramFolder() exists and a file can be created in it.
bool ProgramFolderWritable();

}  // namespace lor
