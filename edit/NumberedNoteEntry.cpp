/*
 * Maps octave modes to mark codes and ends the auditioned note. AuditionBusy at 0 means a note-off
 * is waiting; sending it sets the flag to 1, so a second call sends nothing.
 */
#include "edit/NumberedNoteEntry.h"

#include <cmath>

#include "core/CellOps.h"
#include "core/Helpers.h"
#include "core/MidiPorts.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "edit/CellWriters.h"
#include "edit/EditorState.h"
#include "marks/BarDurationCheck.h"
#include "platform/Clock.h"
#include "platform/MidiOut.h"
#include "playback/CellPitch.h"
#include "playback/PerformanceSettings.h"
#include "render/RedrawPage.h"

namespace lor {

int OctaveMarkOfMode(int mode) {
  switch (mode) {
    case 1: return 60;
    case 2: return 59;
    case 3: return 61;
    case 4: return 62;
    case 5: return 58;
    case 6: return 63;
    default: return 0;
  }
}

void SendAuditionNoteOff() {
  if (Settings.Int(si::AuditionBusy) != 0) return;
  // With no message stored the flag is still set, which ends the waiting.
  if (AuditionNoteOff.Message != 0) midiOutShortMsg(hMidiOut, AuditionNoteOff.Message);
  Settings[si::AuditionBusy] = 1;
}

bool SendAuditionNoteOffWhenDue(std::uint32_t nowMs) {
  if (Settings.Int(si::AuditionBusy) != 0) return false;
  // Unsigned subtraction survives a wrap of the millisecond counter: start 4294967290 and now 10
  // give 16.
  if (static_cast<double>(nowMs - AuditionNoteOff.StartMs) < AuditionNoteOff.LengthMs) return false;
  SendAuditionNoteOff();
  return true;
}

}  // namespace lor
