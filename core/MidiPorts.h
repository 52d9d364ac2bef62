// The one MIDI output of the program and the choice of the MIDI input port.
#pragma once

#include <cstdint>
#include <string>

#include "platform/MidiOut.h"

namespace lor {

// Handle of the open MIDI output; every sound goes through it.
inline MidiOutHandle hMidiOut = 0;
// 1 while the output is open.
inline std::int32_t MidiOutIsOpen = 0;

// MIDI input port: index (256 = none chosen), its saved name, the request
// that makes the input command show the port dialog, and the port chosen
// before the dialog was asked for (255 = the last device).
inline constexpr std::int32_t kNoMidiInPort = 256;
inline std::int32_t MidiInPort = 0;
inline std::string MidiInPortName;
inline std::int32_t MidiInPortRequest = 0;
inline std::int32_t PreviousMidiInPort = 0;

// Opens the default output into hMidiOut; returns the open status (0 = ok).
// MidiOutIsOpen is set only when the open succeeded.
int OpenMidiOut();
// Closes the output; MidiOutIsOpen := 0.
void CloseMidiOut();
// Close, reopen, and send every voice's program again.
void ResetMidiOut();
// Silences every sounding note; the output stays open. For callers that
// only want silence (stop, pause).
void SilenceMidiOut();

// Starts MIDI input for MIDI-keyboard entry, asking for a port first when
// none was saved.
void OpenMidiPorts();
// Menu command: let the user choose the input port.
void ChooseMidiInPort();

}  // namespace lor
