// The end of a real-window walk that holds the export to the page: the
// score saved, and kept beside the screenshots for its pages to be looked
// at, and exported through the program's own path, read note by note by
// mido.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "mainwin/MainWindow.h"
#include "platform/Dialogs.h"
#include "tests/lorstaff/ui/MidoNotes.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/ScreenshotFolder.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor::test {

// Saves the score as `name`.mus with Ctrl+S and exports it as `name`.mid,
// in a folder of the walk's own, which goes when the program ends; the
// export's notes, `read` the text mido printed.
inline std::vector<SoundedNote> SaveAndExport(MainWindow& form, const std::string& name, std::string& read) {
  static const TempFolder folder("lorstaff_walk");
  const std::filesystem::path saved = folder / (name + ".mus");
  dialogs::QueueFileAnswer(saved.string());
  TypeKey(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(std::filesystem::exists(saved));
  KeepInScreenshotFolder(saved, saved.filename().string());
  const std::filesystem::path midi = folder / (name + ".mid");
  dialogs::QueueFileAnswer(midi.string());
  if (!form.DoneMIDI()) {
    ADD_FAILURE() << "the export of " << name << " failed";
    return {};
  }
  KeepInScreenshotFolder(midi, midi.filename().string());
  return NotesReadByMido(midi, read);
}

}  // namespace lor::test
