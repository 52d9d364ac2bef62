// Entry of one numbered note into a chord slot, with its audition on the
// MIDI output; the audition's pending note-off, which the main window's
// timer and the next click send.
#pragma once

#include <cstdint>

namespace lor {

// The note-off of the last auditioned note. AuditionBusy (Settings 461)
// is 0 while it is still to be sent.
struct PendingNoteOff {
  std::uint32_t Message = 0;  // 0: none
  std::uint32_t StartMs = 0;  // timeGetTime when the note began
  double LengthMs = 0;
};
inline PendingNoteOff AuditionNoteOff;

// The octave-mark code of octave mode 1..6 (0 for none): one or two octaves
// up or down, and three.
int OctaveMarkOfMode(int mode);

// Sends the pending note-off now, if one is due at all.
void SendAuditionNoteOff();
// The timer's part: sends the pending note-off once its length has passed
// at `nowMs`. True when it sent it.
bool SendAuditionNoteOffWhenDue(std::uint32_t nowMs);

// Each program defines this: lornum/edit/NumberedNoteEntry.cpp, lorstaff/edit/NumberedNoteEntry.cpp.
// Writes the armed degree (CurrentDegree), value and octave mark into the
// chord slot, keeps the chord in order, checks the bar, redraws and sounds
// the note. The caller has opened the undo step and recorded the cells
// slot - 1, slot, slot + 1 and the column's slot 46. True for a sounding
// note; false for a rest (written, checked and redrawn) and when nothing
// was written: not a chord slot, the percussion tool on a pitched voice, or
// a tone the chord already holds.
bool PutNumberedNote(int column, int slot, int row);

}  // namespace lor
