/*
 * Seeds the run's state from the working folder; the drive and listing both need Folder set first.
 */
#include "keyboard/JukeboxRunState.h"

#include <QDir>

#include "keyboard/JukeboxFolderList.h"

namespace lor {

void ListStartFolder() {
  JukeboxRun.Folder = JukeboxFolderText(QDir::currentPath().toStdString());
  JukeboxRun.Drive = DriveOf(JukeboxRun.Folder);
  JukeboxRun.List.ListFolder(JukeboxRun.Folder);
}

}  // namespace lor
