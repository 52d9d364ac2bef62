// The MIDI export scheduler: walks every voice column by column the way
// playback does, through repeats, endings, jumps, D.S., D.C. and Fine, and
// turns the compiled cells of each column into events of the voice's
// track.
#pragma once

namespace lor {

// `BuildMidiTracks`: every voice until it ends. Needs the compiled score
// (ExportCompiler.h) and the voice tracks of `BuildMidiHeader`.
void BuildMidiTracks();

// `BuildVoiceEvents`: the events of the column where the voice stands:
// its notes (on at the column's start, off after the sounding part), or at
// a bar line whose settings set is in use the voice's new program and, for
// the first voice, the new tempo in the conductor track; then the silence
// of an empty bar that starts there.
void BuildVoiceEvents(int voice);

}  // namespace lor
