// Lornum's score-file dialogs of the main window (m12 "调入", CXWJ
// "另存为"): its own score types, the saved one chosen by the voices'
// notation.
#include "core/Helpers.h"
#include "mainwin/MainWindow.h"
#include "mainwin/texts/MessageTexts.h"
#include "platform/Dialogs.h"

namespace lor {

bool MainWindow::OpenChosenScore() {
  const std::string chosen =
      ShowOpenDialog("Lorvane文件(*.mjp)|*.mjp|AllFiles(*.*)|*.*|", MessageTexts.MsgOpenTitle, "*.mjp");
  if (chosen.empty()) return false;
  return OpenScore(chosen);
}

MainWindow::ScoreFileType MainWindow::SaveFileKind() const {
  switch (ScoreNotationKind()) {
    case 2: return {"五线谱文件 (*.mus)|*.mus", ".mus"};
    case 3: return {"混排谱 (*.mjw)|*.mjw", ".mjw"};
    default: return {"简谱文件 (*.mjp)|*.mjp", ".mjp"};
  }
}

}  // namespace lor
