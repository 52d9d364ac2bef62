/*
 * Ties the RecentFiles list to its file in the program folder, for loading it and for putting a
 * score first.
 */
#include "mainwin/files/RecentFiles.h"

#include "core/ProgramState.h"
#include "core/SideFile.h"
#include "platform/Folders.h"

namespace lor {

std::filesystem::path RecentFilesPath() { return ProgramFolder() / RecentScoresFileName(); }

// Loads the list, despite the name.
void Savefilelist() { ReadRecentList(RecentFilesPath(), RecentFiles); }

bool Savefilechange(const std::string& path) {
  std::string why;
  const bool saved = PutFirstInRecentList(RecentFilesPath(), RecentFiles, path, &why);
  return ReportSideFileSave(RecentFilesPath(), saved, why);
}

}  // namespace lor
