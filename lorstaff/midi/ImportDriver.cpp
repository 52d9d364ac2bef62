// MIDI import driver of Lorstaff (`ImportMidiToScore`, `SetUpImportVoices`,
// `ConvertMidiTracks`): the analysed tracks become the staves of a new
// score, each with the clef of its pitch range, every staff with the key
// signature; no key is guessed, since a staff score shows any key.
#include "core/Startup.h"
#include "midi/ImportPlacement.h"
#include "midi/ImportSpelling.h"
#include "midi/ImportVoices.h"
#include "midi/MidiImport.h"
#include "midi/TrackAnalysis.h"

namespace lor {

bool ImportMidiToScore() {
  if (!BeginImportedScore(kStaffNotation)) return false;
  SetUpImportVoices();
  ConvertMidiTracks();
  ApplyImportedKey();
  FinishImportedScore();
  return true;
}

void SetUpImportVoices() {
  SetUpImportVoiceTable();
  ChooseTrackClefs();
  ApplyImportedKey();
}

void ConvertMidiTracks() {
  LeanImportedNotes(MidiImport.Tracks, MidiImport.ImportKeySharps);
  // Lorstaff spaces its systems on the page (lorstaff/render/SystemSpacing.h).
  ChooseStaffImportColumns(true);
  WalkImportedTracks(PlaceImportedNote, PlaceImportedRest);
  SetImportedStemDirections();
}

}  // namespace lor
