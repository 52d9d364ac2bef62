// Lorstaff's score-file dialogs of the main window (m12 "调入旧曲", CXWJ
// "另存为") and its recent files (KSLQM): Lorstaff keeps its scores in ".mus"
// files only; an old staff file ("zuz#2.5") is converted on opening.
#include "core/OldStaffFile.h"
#include "mainwin/MainWindow.h"
#include "texts/MessageTexts.h"
#include "platform/Dialogs.h"

namespace lor {

namespace {

constexpr const char* kScoreFilter = "music Files (*.mus)|*.mus";

}  // namespace

bool MainWindow::OpenChosenScore() {
  const std::string chosen = ShowOpenDialog(kScoreFilter, MessageTexts.MsgOpenTitle, "*.mus");
  if (chosen.empty()) return false;
  if (IsZuz25File(chosen) == 1) return ImportOldScore(chosen);
  return OpenScore(chosen);
}

bool MainWindow::OpenRecentScore(const std::string& path) {
  if (IsZuz25File(path) == 1) return ImportOldScore(path);
  return OpenScore(path);
}

MainWindow::ScoreFileType MainWindow::SaveFileKind() const { return OwnFileKind(); }

MainWindow::ScoreFileType MainWindow::OwnFileKind() const { return {kScoreFilter, ".mus"}; }

}  // namespace lor
