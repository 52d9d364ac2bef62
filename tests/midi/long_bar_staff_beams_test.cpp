// Lornum's voices written on staves beam their imported bars as Lorstaff
// does: each short note with the notes of its beat, on every system a
// long bar runs over.
#include <string>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/Startup.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "platform/Dialogs.h"
#include "tests/TempFolder.h"
#include "tests/midi/LongBarBeams.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

TEST(LongBarStaffBeams, EveryShortNoteIsBeamedWithItsBeatOnEveryRowOfItsBar) {
  InitGlobals();
  dialogs::ClearQueue();
  ShowMidiImportOptions = nullptr;
  const test::TempFolder folder("long_bar_beams");
  test::ExpectLongBarsBeamedByBeats((folder.path() / "run.mid").string(), [](const std::string& file) {
    ResetScore();
    return ReadMidiFileAs(file, kStaffNotation);
  });
}

}  // namespace
}  // namespace lor
