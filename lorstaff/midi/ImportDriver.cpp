// MIDI import driver of Lorstaff (`ImportMidiToScore`, `SetUpImportVoices`,
// `ConvertMidiTracks`): the analysed tracks become the staves of a new
// score, each with the clef of its pitch range, every staff with the key
// signature; no key is guessed, since a staff score shows any key.
#include "midi/ImportLengths.h"
#include "midi/ImportPlacement.h"
#include "midi/ImportVoices.h"
#include "midi/MidiImport.h"
#include "midi/TrackAnalysis.h"

namespace lor {

bool ImportMidiToScore() {
  if (!BeginImportedScore()) return false;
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
  // Sixteenths and triplets take two columns a sixteenth, their heads apart;
  // three where an accidental must stand clear of the short note before it.
  // Where a sign still follows closer than that (after an eighth or a bar
  // line at one column a sixteenth, after a sixteenth or a bar line at two,
  // where three do not fit a bar), its note gets a column of its own.
  ImportTiming& timing = MidiImport.Timing;
  timing.ColumnsPerSixteenth = DenseColumnsPerSixteenth(timing, MidiImport.Tracks);
  if (timing.ColumnsPerSixteenth == 2 && DenseBarFits(timing, 3) && AccidentalFollowsShortNote(timing, MidiImport.Tracks))
    timing.ColumnsPerSixteenth = 3;
  FitRoomIntoLines(timing, FindAccidentalRoom(MidiImport.Tracks));
  WalkImportedTracks(PlaceImportedNote, PlaceImportedRest);
  SetImportedStemDirections();
}

}  // namespace lor
