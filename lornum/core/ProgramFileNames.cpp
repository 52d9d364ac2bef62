// Lornum's own names for its data folder ("the program folder") and for
// its list of recent scores (Savefilelist).
#include "mainwin/files/RecentFiles.h"
#include "platform/Folders.h"

namespace lor {

const char* ProgramFolderName() { return "Lornum"; }

const char* RecentScoresFileName() { return "savefilej.ini"; }

}  // namespace lor
