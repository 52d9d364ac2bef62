// Lorstaff's own names for its data folder ("the program folder") and for
// its list of recent scores (Savefilelist): apart from Lornum's, so that
// each program offers only its own safety copy after an abnormal end.
#include "mainwin/files/RecentFiles.h"
#include "platform/Folders.h"

namespace lor {

const char* ProgramFolderName() { return "Lorstaff"; }

const char* RecentScoresFileName() { return "savefilew.ini"; }

}  // namespace lor
