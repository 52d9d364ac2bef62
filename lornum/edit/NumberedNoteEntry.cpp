// Lornum's entry of one numbered note into a chord slot, with its audition
// (PutNumberedNote).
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

namespace lor::lornum {

namespace {

constexpr std::uint32_t kVelocity = 0x770000;  // 119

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

// Exponent of two of the audition length per duration-line mode; two
// dashes are heard a little shorter than three beats.
double LengthExponent(int lineMode) {
  switch (lineMode) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return -1;
    case 5: return -1.72;
    case 6: return -2;
    default: return 0;
  }
}

void CheckBar(int column, int slot, int row) {
  if (Settings.Int(si::AutoGroupOff) != 0) return;
  if (IsStaffLine(row) != 0)
    CheckBarDuration(column, slot, row);
  else
    CheckBarDurationNumbered(column, slot, row);
}

void Redraw(int column) {
  if (Settings.Int(si::KeyboardWindowActive) == 1)
    RedrawPage(column);
  else
    RedrawPage(0);
}

void Audition(int voice, int key) {
  const int channel = SendProgramChanges(voice);
  const std::uint32_t base = static_cast<std::uint32_t>(channel) + static_cast<std::uint32_t>(key) * 256u + kVelocity;
  const std::uint32_t noteOn = 0x90u + base;
  if (Settings.Int(si::VoiceIsDrum + voice) == 1) {
    Settings[si::AuditionPitch] = static_cast<float>(key);
    midiOutShortMsg(hMidiOut, noteOn);
    return;
  }
  SendAuditionNoteOff();
  const double tempo = Settings[si::Tempo];
  const double length =
      tempo > 0 ? 240000.0 / (4.0 * std::pow(2.0, LengthExponent(Settings.Int(si::DurationLineMode))) * tempo) : 0;
  AuditionNoteOff = PendingNoteOff{0x80u + base, timeGetTime(), length};
  midiOutShortMsg(hMidiOut, noteOn);
  Settings[si::AuditionBusy] = 0;
}

}  // namespace

}  // namespace lor::lornum

namespace lor {

using namespace lornum;

bool PutNumberedNote(int column, int slot, int row) {
  if (!IsChordSlot(slot)) return false;
  if (!ScoreGrid.InRange(column, slot - 1, row) || !ScoreGrid.InRange(column, slot + 1, row)) return false;
  const int voices = VoiceCountNow();
  const int voice = voices > 0 ? VoiceOfRow(row, voices) : 0;
  const bool drumVoice = Settings.Int(si::VoiceIsDrum + voice) == 1;
  if (CursorId == 120 && !drumVoice) return false;
  const int mark = OctaveMarkOfMode(Settings.Int(si::OctaveMode));
  if (SoundingDegree(CurrentDegree) && IsDuplicateChordTone(column, slot, row, CurrentDegree, mark)) return false;

  ScoreCell& note = ScoreGrid.At(column, slot, row);
  note.DotCount = 0;
  note.DegreeBit = static_cast<std::uint8_t>(CurrentDegree);
  note.TupletNumber = 0;
  note.SymbolCode = kCodeNumberedNote;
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

  const double key = GetCellMidiPitch(column, slot, row, 0);
  if (DegreeSemitone == 0) {
    CheckBar(column, slot, row);
    Redraw(column);
    return false;
  }
  SortChordColumn(column, slot, row);
  CheckBar(column, slot, row);
  // A key beyond the MIDI range (high octave base or transposition) is
  // written but not heard.
  if (key >= 0 && key <= 127) Audition(voice, static_cast<int>(std::lround(key)));
  Redraw(column);
  return true;
}

}  // namespace lor
