// Lornum's score-file dialogs of the main window (m12 "调入", CXWJ
// "另存为"): its own score types, a mixed score's or a numbered one's;
// a recent old staff file (KSLQM) is converted only while the
// first voice is a staff.
#include "core/Helpers.h"
#include "core/OldStaffFile.h"
#include "mainwin/MainWindow.h"
#include "texts/MessageTexts.h"
#include "platform/Dialogs.h"

namespace lor {

bool MainWindow::OpenChosenScore() {
  const std::string chosen =
      ShowOpenDialog("Lorvane文件(*.mjp)|*.mjp|AllFiles(*.*)|*.*|", MessageTexts.MsgOpenTitle, "*.mjp");
  if (chosen.empty()) return false;
  return OpenScore(chosen);
}

bool MainWindow::OpenRecentScore(const std::string& path) {
  // The converted score lives under its new name, the old file stays as it
  // was.
  if (IsStaffLine(0) != 0 && IsZuz25File(path) == 1) return ImportOldScore(path);
  return OpenScore(path);
}

MainWindow::ScoreFileType MainWindow::SaveFileKind() const {
  // A score of staves only is still written in this program's own
  // version: under the staff edition's ending it would be a file that
  // edition lists and then refuses.
  if (ScoreNotationKind() == 3) return {"混排谱 (*.mjw)|*.mjw", ".mjw"};
  return OwnFileKind();
}

MainWindow::ScoreFileType MainWindow::OwnFileKind() const { return {"简谱文件 (*.mjp)|*.mjp", ".mjp"}; }

}  // namespace lor
