// The MIDI export's file step: where to write, whether to replace, writing.
#include <filesystem>

#include "mainwin/MainWindow.h"
#include "mainwin/export/MidiExportName.h"
#include "texts/MessageTexts.h"
#include "midi/MidiFileExport.h"
#include "core/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/EventLoop.h"

namespace lor {

namespace {

// Yes and No, question icon, No the default.
constexpr int kStyleOverwriteExport = vbYesNo + vbQuestion + vbDefaultButton2;

}  // namespace

bool MainWindow::DoneMIDI() {
  const std::string chosen =
      ShowSaveDialog("MIDI Files (*.mid)|*.mid", MessageTexts.MsgMidiExportTitle, MidiExportDefaultName(CurrentFileName));
  if (chosen.empty()) return false;
  DoEvents();
  std::error_code ec;
  if (std::filesystem::exists(chosen, ec) &&
      MsgBox(MessageTexts.MsgOverwrite, kStyleOverwriteExport, MessageTexts.MsgOverwriteTitle) != vbYes)
    return false;
  std::string why;
  if (!SaveMidiFile(chosen, &why)) {
    // The system's own description of the failure, in a warning box.
    MsgBox(why, vbOKOnly + vbExclamation);
    return false;
  }
  return true;
}

}  // namespace lor
