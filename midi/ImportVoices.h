// MIDI import: the steps of the voice set-up and of writing the score that
// both programs share: the new score the import writes into, the tempo,
// the voices' programs and drum flags (`SetImportTempo`,
// `SetImportDrumVoice`, `SetImportVoiceProgram`), the key of the staff rows
// (`ApplyImportedKey`), and what follows the writing.
#pragma once

#include <cstdint>

namespace lor {

// The score the import writes: a new empty score of 17 rows in the
// import's metre. Before this nothing of the open score has changed.
void PrepareImportedScore();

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

// The score as the import leaves it: the settings in force at its start
// recorded for playback, the bar accidentals settled, nothing to undo.
void FinishImportedScore();

}  // namespace lor
