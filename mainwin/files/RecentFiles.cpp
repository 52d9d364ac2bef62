#include "mainwin/files/RecentFiles.h"

#include "core/ProgramState.h"
#include "platform/Folders.h"

namespace lor {

std::filesystem::path RecentFilesPath() { return ProgramFolder() / RecentScoresFileName(); }

void Savefilelist() { ReadRecentList(RecentFilesPath(), RecentFiles); }

bool Savefilechange(const std::string& path) { return PutFirstInRecentList(RecentFilesPath(), RecentFiles, path); }

}  // namespace lor
