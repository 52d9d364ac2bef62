// Lorstaff's menu "调五线谱": an old staff file opened through the second
// reader of old staff files (LoadOldStaffFile), its notes converted into
// numbered notes. The converted score is not saved, and no save replaces
// the old file.
#include "core/ProgramState.h"
#include "lorstaff/core/OldStaffConversion.h"
#include "lorstaff/ui/EditionCommands.h"
#include "mainwin/MainWindow.h"
#include "texts/MessageTexts.h"
#include "platform/Dialogs.h"

namespace lor::lorstaff {

namespace {

constexpr int kYes = 6;
constexpr int kCancel = 2;

}  // namespace

bool OpenOldStaffFileAsNumbered(MainWindow& form) {
  const int answer = form.YesNoCancel();
  if (answer == kCancel) return false;
  if (answer == kYes && !form.M14_Click()) return false;
  const std::string chosen = ShowOpenDialog("music Files (*.mus)|*.mus", MessageTexts.MsgOpenTitle, "*.mus");
  if (chosen.empty()) return false;
  if (!form.OpenScoreWith(chosen, LoadOldStaffFile)) return false;
  // The converted score is untitled, so no save writes the old file: the
  // first save asks for a name, proposing the old one with the score's type.
  CurrentFileName.clear();
  form.UntitledSource = chosen;
  return true;
}

}  // namespace lor::lorstaff
