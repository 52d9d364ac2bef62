#pragma once
// ALSA helpers of the MIDI code. ALSA's library, and RtMidi on top of it,
// print their errors to stderr, e.g. on every failed attempt to reach a
// sound card or the sequencer on a machine without them; the MIDI calls
// report those failures through their status values instead.
namespace lor {

// Routes ALSA library messages away from stderr (shown again when
// LOR_MIDI_DEBUG is set). Idempotent.
void QuietAlsaLibMessages();

// True when the ALSA sequencer can be opened. Asked before RtMidi is, which
// would print its own error when it cannot.
bool AlsaSequencerAvailable();

// True when LOR_MIDI_DEBUG is set: MIDI back ends then print their messages.
bool MidiDebugEnabled();

}  // namespace lor
