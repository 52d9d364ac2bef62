// The end of a real-window walk that holds the export to the page: the
// score saved beside the screenshots, for its pages to be looked at, and
// exported through the program's own path, read note by note by mido.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "mainwin/MainWindow.h"
#include "platform/Dialogs.h"
#include "tests/lorstaff/ui/MidoNotes.h"
#include "tests/mainwin/ProgramRun.h"

#include <gtest/gtest.h>

namespace lor::test {

// Saves the score as `name`.mus with Ctrl+S and exports it as `name`.mid;
// the export's notes, `read` the text mido printed.
inline std::vector<SoundedNote> SaveAndExport(MainWindow& form, const std::string& name, std::string& read) {
  const std::filesystem::path saved = ScreenshotFolder() / (name + ".mus");
  std::filesystem::remove(saved);
  dialogs::QueueFileAnswer(saved.string());
  TypeKey(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(std::filesystem::exists(saved));
  const std::filesystem::path midi = ScreenshotFolder() / (name + ".mid");
  std::filesystem::remove(midi);
  dialogs::QueueFileAnswer(midi.string());
  if (!form.DoneMIDI()) {
    ADD_FAILURE() << "the export of " << name << " failed";
    return {};
  }
  return NotesReadByMido(midi, read);
}

}  // namespace lor::test
