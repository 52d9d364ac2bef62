// Staff note entry (PutStaffNote, SnapRestRow) and the audition both note
// entries share.
#include "edit/StaffNoteEntry.h"

#include <cmath>

#include "core/CellOps.h"
#include "core/Helpers.h"
#include "core/MidiPorts.h"
#include "core/Occupancy.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "core/Undo.h"
#include "edit/EditorState.h"
#include "edit/NumberedNoteEntry.h"
#include "edit/StaffUnison.h"
#include "marks/BarDurationCheck.h"
#include "marks/KeyTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MidiOut.h"
#include "playback/PerformanceSettings.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

constexpr std::uint32_t kVelocity = 0x770000;  // 119

// A note of one melody met the other melody's note of another value at its
// pitch, with no column beside it free for it.
constexpr const char* kUnisonWithoutRoomText =
    "这里已有另一旋律时值不同的同音音符，旁边也没有空位，音符没有写入。";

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

bool IsNoteCode(int code) { return code == -1 || code == 1 || code == 2 || code == 3 || code == kCodeStaffNote; }

int AuditionKeyOfSlot(int slot, int row, int voice) {
  if (Settings.Int(si::VoiceIsDrum + voice) == 1) {
    if (voice < 0 || voice >= kDrumVoices) return -1;
    return DrumMapAt(voice, slot);
  }
  const ScoreCell* head = HeadCellOf(row);
  if (head == nullptr) return -1;
  return SlotToPitch(head->NoteKind(), head->AccidentalCode, slot, 0);
}

}  // namespace

int SnapRestRow(int noteKind, int valueCode, int slot) {
  if (noteKind != kNoteKindRest) return slot;
  if (slot < 18) return 17;
  if (slot <= 28) return valueCode == kValueWhole ? 21 : 23;
  return valueCode == kValueWhole ? 28 : 29;
}

void AuditionKey(int channel, int key, bool sound) {
  const std::uint32_t base = static_cast<std::uint32_t>(channel) + static_cast<std::uint32_t>(key) * 256u + kVelocity;
  SendAuditionNoteOff();
  const double tempo = Settings[si::Tempo];
  const double length =
      tempo > 0 ? 240000.0 / (4.0 * std::pow(2.0, LengthExponent(Settings.Int(si::DurationLineMode))) * tempo) : 0;
  AuditionNoteOff = PendingNoteOff{0x80u + base, timeGetTime(), length};
  if (sound) midiOutShortMsg(hMidiOut, 0x90u + base);
  Settings[si::AuditionBusy] = 0;
}

bool PutStaffNote(int column, int& slot, int row) {
  if (slot < kSlotFirstMusic || slot > kSlotLastMusic) return false;
  const int clicked = slot;
  const int target = SnapRestRow(CurrentNoteKind, CurrentValueCode, clicked);
  if (!ScoreGrid.InRange(column, target, row)) return false;
  if (target != clicked) {
    // A rest moves to its row; the clicked cell, counted in by the caller
    // when it was empty, stays empty.
    if (ScoreGrid.Get(column, clicked, row).SymbolCode == 0) LowerOccupancy(column, row);
    if (IsNoteCode(ScoreGrid.Get(column, target, row).SymbolCode)) return true;
    SaveUndoCell(column, target, row);
    if (ScoreGrid.Get(column, target, row).SymbolCode == 0) RaiseOccupancy(column, row);
    slot = target;
  }

  const UnisonEntry unison = PlaceUnisonNote(column, slot, row, CurrentVoiceMode, CurrentNoteKind, CurrentValueCode);
  if (unison.kind == UnisonEntry::Kind::Refused) {
    MsgBox(kUnisonWithoutRoomText);
    return true;
  }
  if (unison.kind == UnisonEntry::Kind::Shared) {
    // The clicked cell was recorded for undo by the caller.
    ScoreGrid(column, slot, row).VoiceMode = static_cast<std::uint8_t>(unison.keptMode);
  } else if (unison.kind == UnisonEntry::Kind::Beside) {
    ScoreGrid(column, slot, row).VoiceMode = static_cast<std::uint8_t>(unison.keptMode);
    column = unison.column;
    SaveUndoCell(column, slot, row);
    SaveUndoCell(column, kSlotOccupancy, row);
    RaiseOccupancy(column, row);
  }
  ScoreCell& cell = ScoreGrid(column, slot, row);
  if (unison.kind != UnisonEntry::Kind::Shared) {
    cell.SymbolCode = kCodeStaffNote;
    cell.NoteKind() = static_cast<std::uint8_t>(CurrentNoteKind);
    cell.TupletNumber = 0;
    cell.ValueCode = static_cast<std::uint8_t>(CurrentValueCode);
    cell.AccidentalCode = 0;
    cell.BeamRole = 0;
    cell.VoiceMode = static_cast<std::uint8_t>(CurrentVoiceMode);
  }
  Settings[si::ScoreModified] = 1;
  SetChordDuration(column, slot, row, CurrentVoiceMode, CurrentValueCode, cell.DotCount);
  if (Settings.Int(si::AutoGroupOff) != 1) CheckBarDuration(column, slot, row);

  const int voices = VoiceCountNow();
  const int voice = voices > 0 ? VoiceOfRow(row, voices) : 0;
  const int channel = SendProgramChanges(voice);
  const int key = AuditionKeyOfSlot(slot, row, voice);
  // A key beyond the MIDI range (a high octave base) is written but not heard.
  AuditionKey(channel, key >= 0 && key <= 127 ? key : 0, CurrentNoteKind != kNoteKindRest && key >= 0 && key <= 127);

  RedrawPage(Settings.Int(si::KeyboardWindowActive) == 1 ? column : 0);
  return true;
}

}  // namespace lor
