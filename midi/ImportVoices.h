// MIDI import: the steps of the driver, the voice set-up and the writing
// of the score that both programs share: the tracks kept and analysed and
// the new score the import writes into, the tempo, the voices' programs
// and drum flags (`SetImportTempo`, `SetImportDrumVoice`,
// `SetImportVoiceProgram`), the key of the staff rows (`ApplyImportedKey`),
// and what follows the writing.
#pragma once

#include <cstdint>

namespace lor {

// The import's first steps: the tracks that hold notes are kept (at most
// 16), every voice takes the notation `notation` (VoiceNotation), the
// tracks are analysed, and a new empty score of 17 rows in the import's
// metre is made. False, with the user told, when no track holds notes;
// then nothing of the open score has changed.
bool BeginImportedScore(int notation);

// The voices of the kept tracks (ImportTrack::Voice): the voice count, the
// tempo, each voice's program, none of them a drum voice, and the staff
// groups of the system starts (midi/ImportStaffGroups.h).
void SetUpImportVoiceTable();

// `SetImportTempo`: the score's tempo.
void SetImportTempo(std::int32_t tempo);
// The file's first tempo, 120 when it has none; then the chosen tempo.
void ApplyImportTempo();
// `SetImportDrumVoice`: the voice's percussion flag. Percussion tracks are
// never kept, so every imported voice plays pitches.
void SetImportDrumVoice(int voice);
// `SetImportVoiceProgram`: the voice's instrument, also in force at the start.
void SetImportVoiceProgram(std::int32_t program, int voice);

// `ApplyImportedKey`: the key signature (the chosen key, else the file's,
// else the key of CurrentKeyIndex) into the head cell of every staff row,
// and into ImportKeySharps.
void ApplyImportedKey();

// The key of `keySharps` is the minor one: it is the file's own key (not
// a chosen one), which named a minor key, or the piece ends on that minor
// key's tonic in the bass.
bool ImportedKeyIsMinor(int keySharps);

// The score as the import leaves it: the settings in force at its start
// recorded for playback, the bar accidentals settled, nothing to undo; the
// user is told when music or ties were left out.
void FinishImportedScore();

}  // namespace lor
