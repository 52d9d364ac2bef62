// Lorstaff's entry of one numbered note into a chord slot of a numbered row
// (PutNumberedNote): the degree with its octave mark above and its duration
// lines below, the chord kept in order, the bar checked and the note heard.
#include "edit/NumberedNoteEntry.h"

#include <cmath>
#include <cstdint>

#include "core/CellOps.h"
#include "core/Helpers.h"
#include "core/MidiPorts.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "edit/CellWriters.h"
#include "edit/StaffNoteEntry.h"
#include "marks/BarDurationCheck.h"
#include "platform/MidiOut.h"
#include "playback/CellPitch.h"
#include "playback/PerformanceSettings.h"
#include "render/RedrawPage.h"

namespace lor::lorstaff {

namespace {

constexpr int kRestDegree = 128;
constexpr std::uint32_t kPercussionVelocity = 0x77;

// The duration-line code under a note: one to three underlines (modes 1..3)
// or dashes (4..6); none for mode 0.
int DurationLineCodeOfMode(int mode) { return mode >= 1 && mode <= 6 ? 63 + mode : 0; }

void WriteCompanion(int column, int slot, int row, int code) {
  ClearCell(column, slot, row);
  if (code != 0) ScoreGrid.At(column, slot, row).SymbolCode = static_cast<std::int16_t>(code);
}

std::uint32_t NoteOn(int channel, int key, std::uint32_t velocity) {
  return 0x90u + static_cast<std::uint32_t>(channel) + static_cast<std::uint32_t>(key) * 256u + velocity * 65536u;
}

// A percussion voice sounds its fixed key whatever the degree; the key it
// sounded last is silenced first.
void AuditionPercussion(int channel, int voice) {
  const int previous = Settings.Int(si::AuditionPitch);
  if (previous >= 0 && previous <= 127) midiOutShortMsg(hMidiOut, NoteOn(channel, previous, 0));
  const int key = Settings.Int(si::VoiceProgram + voice);
  Settings[si::AuditionPitch] = static_cast<float>(key);
  if (key >= 0 && key <= 127) midiOutShortMsg(hMidiOut, NoteOn(channel, key, kPercussionVelocity));
  Settings[si::AuditionBusy] = 0;
}

void Redraw(int column) {
  if (Settings.Int(si::KeyboardWindowActive) == 1) RedrawPage(column);
  else RedrawPage(0);
}

}  // namespace

}  // namespace lor::lorstaff

namespace lor {

using namespace lorstaff;

bool PutNumberedNote(int column, int slot, int row) {
  if (!IsChordSlot(slot)) return false;
  if (!ScoreGrid.InRange(column, slot - 1, row) || !ScoreGrid.InRange(column, slot + 1, row)) return false;
  const int voices = VoiceCountNow();
  const int voice = voices > 0 ? VoiceOfRow(row, voices) : 0;
  const bool percussion = Settings.Int(si::VoiceIsDrum + voice) == 1;
  if (CursorId == 120 && !percussion) return false;
  const int mark = OctaveMarkOfMode(Settings.Int(si::OctaveMode));
  // A tone the chord holds already is refused before anything is written.
  if (CurrentDegree != kRestDegree && IsDuplicateChordTone(column, slot, row, CurrentDegree, mark)) return false;

  ScoreCell& note = ScoreGrid.At(column, slot, row);
  note.DegreeBit = static_cast<std::uint8_t>(CurrentDegree);
  note.TupletNumber = 0;
  note.SymbolCode = kCodeNumberedNote;
  WriteCompanion(column, slot - 1, row, mark);
  WriteCompanion(column, slot + 1, row, DurationLineCodeOfMode(Settings.Int(si::DurationLineMode)));
  Settings[si::ScoreModified] = 1;

  const double key = GetCellMidiPitch(column, slot, row, 0);
  SortChordColumn(column, slot, row);
  // A numbered row is added up, and its beats joined, by its own check.
  if (Settings.Int(si::AutoGroupOff) != 1) {
    if (IsStaffLine(row) != 0) CheckBarDuration(column, slot, row);
    else CheckBarDurationNumbered(column, slot, row);
  }
  const int channel = SendProgramChanges(voice);
  if (percussion) {
    AuditionPercussion(channel, voice);
    Redraw(column);
    return false;
  }
  // A rest sounds nothing but still ends the note sounding before it; a key
  // beyond the MIDI range is written but not heard.
  const bool sound = CurrentDegree != kRestDegree && key >= 0 && key <= 127;
  AuditionKey(channel, sound ? static_cast<int>(std::lround(key)) : 0, sound);
  Redraw(column);
  return true;
}

}  // namespace lor
