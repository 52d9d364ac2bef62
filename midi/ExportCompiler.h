// The MIDI-file export compiler (module `complesmid`): a second instance of
// the player's performance compiler with state of its own. It walks every
// voice once and stores in each note cell what the export writer turns
// into events: MidiKey, PlayLength (per mille of the written value),
// SoundLength (eighths of PlayLength) and Velocity; in the bar cells and
// the jump table (playback/JumpTable.h) where the repeat, ending, jump,
// segno, D.S., D.C. and Fine marks of each voice stand.
#pragma once

namespace lor {

// `CompileScoreForExport`: every voice of the score.
void CompileScoreForExport();
// `CompileVoiceForExport`: one row of one voice (voice 1..VoiceCount). The
// first bar line of a voice ends a measuring pass: the row is walked again
// with the beat position of an incomplete first bar carried in.
void CompileVoiceForExport(int voice, int row);

// `ResetMeasureAccidentalsForExport`, `ClearSlotAccidentalsForExport`.
void ResetMeasureAccidentalsForExport();
void ClearSlotAccidentalsForExport(int slot);

// `ComputePitchForExport`: MidiKey of a numbered note (0..127).
void ComputePitchForExport(int column, int slot, int row);
// `ApplyKeyPitchForExport`: MidiKey of a staff note (0..127), from its
// slot under the row's clef and key, the octave marks, the percussion map
// of a drum voice and the slot's accidentals.
void ApplyKeyPitchForExport(int column, int slot, int row);

}  // namespace lor
