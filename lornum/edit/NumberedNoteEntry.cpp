// Lornum's entry of one numbered note into a chord slot, with its audition
// (PutNumberedNote).
#include "edit/NumberedNoteEntry.h"
#include "edit/StaffNoteEntry.h"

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

namespace lor::lornum {

namespace {

// Already shifted to the third byte of a short MIDI message, where a note-on carries its velocity.
constexpr std::uint32_t kVelocity = 0x770000;  // 119

// A degree is a single bit out of seven; 0 or several bits together do not sound.
bool SoundingDegree(int degree) {
  switch (degree) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 32:
    case 64: return true;
    default: return false;
  }
}

void CheckBarUnlessGroupingOff(int column, int slot, int row) {
  if (Settings.Int(si::AutoGroupOff) == 0) CheckBarDurationOfRow(column, slot, row);
}

void Redraw(int column) {
  if (Settings.Int(si::KeyboardWindowActive) == 1)
    RedrawPage(column);
  else
    RedrawPage(0);
}

void Audition(int voice, int key) {
  const int channel = SendProgramChanges(voice);
  if (Settings.Int(si::VoiceIsDrum + voice) == 1) {
    // Status, key and velocity packed from the low byte up: channel 9 and key 38 send 0x772699.
    const std::uint32_t base = static_cast<std::uint32_t>(channel) + static_cast<std::uint32_t>(key) * 256u + kVelocity;
    Settings[si::AuditionPitch] = static_cast<float>(key);
    midiOutShortMsg(hMidiOut, 0x90u + base);
    return;
  }
  AuditionKey(channel, key, true);
}

}  // namespace

}  // namespace lor::lornum

namespace lor {

using namespace lornum;

// Writes the armed note and returns true only if it has a pitch. False has two meanings: the early
// returns leave the grid unchanged, while a note without a pitch is written, redrawn and still
// returns false.
bool PutNumberedNote(int column, int slot, int row) {
  if (!IsChordSlot(slot)) return false;
  // The slots above and below are cleared further down, so both must lie in the grid.
  if (!ScoreGrid.InRange(column, slot - 1, row) || !ScoreGrid.InRange(column, slot + 1, row)) return false;
  const int voices = VoiceCountNow();
  const int voice = voices > 0 ? VoiceOfRow(row, voices) : 0;
  const bool drumVoice = Settings.Int(si::VoiceIsDrum + voice) == 1;
  if (CursorId == 120 && !drumVoice) return false;
  const int mark = OctaveMarkOfMode(Settings.Int(si::OctaveMode));
  // Tested before anything is written. Degrees that do not sound skip the test, so they may repeat
  // in a chord.
  if (SoundingDegree(CurrentDegree) && IsDuplicateChordTone(column, slot, row, CurrentDegree, mark)) return false;

  ScoreCell& note = ScoreGrid.At(column, slot, row);
  note.DotCount = 0;
  note.DegreeBit = static_cast<std::uint8_t>(CurrentDegree);
  note.TupletNumber = 0;
  note.SymbolCode = kCodeNumberedNote;
  // Removes the octave mark and duration line of an earlier note, which would otherwise apply to
  // the new one. The mark is written again only if the octave mode has one.
  ClearCell(column, slot - 1, row);
  ClearCell(column, slot + 1, row);
  if (mark != 0) {
    ScoreCell& above = ScoreGrid.At(column, slot - 1, row);
    above.SymbolCode = static_cast<std::int16_t>(mark);
    above.DegreeBit = 0;
    above.TupletNumber = 0;
  }
  note.ValueCode = static_cast<std::uint8_t>(CurrentValueCode);
  Settings[si::ScoreModified] = 1;

  // Asked once the note and its octave mark are both in the grid, and before the sort, while this
  // slot still holds the note just written.
  const double key = GetCellMidiPitch(column, slot, row, 0);
  if (DegreeSemitone == 0) {
    CheckBarUnlessGroupingOff(column, slot, row);
    Redraw(column);
    return false;
  }
  SortChordColumn(column, slot, row);
  CheckBarUnlessGroupingOff(column, slot, row);
  // A key beyond the MIDI range (high octave base or transposition) is
  // written but not heard.
  if (key >= 0 && key <= 127) Audition(voice, static_cast<int>(std::lround(key)));
  Redraw(column);
  return true;
}

}  // namespace lor
