#include "marks/KeyPlacement.h"

#include <algorithm>

#include "core/CoreHooks.h"
#include "core/Helpers.h"
#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "core/ToolState.h"
#include "core/Undo.h"
#include "marks/ArcTexts.h"
#include "marks/CellEdit.h"
#include "marks/KeyTables.h"
#include "marks/MarksTexts.h"
#include "platform/Dialogs.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

// One key cell with its occupancy counter, both recorded for undo.
ScoreCell& KeyCell(int column, int slot, int row) {
  EditCell(column, kSlotOccupancy, row);
  RaiseOccupancy(column, row);
  ScoreCell& cell = EditCell(column, slot, row);
  cell.SymbolCode = kCodeKeySignature;
  return cell;
}

void WriteStaffHead(int row) {
  ScoreCell& head = KeyCell(FirstColumn, kHeadCellSlot, row);
  head.DegreeBit = static_cast<std::uint8_t>(KeyDialogClef - 10);
  head.AccidentalCode = static_cast<std::int16_t>(KeyDialogSharps);
}

void SetVoiceSound(int voice) {
  const bool drumClef = KeyDialogClef == 13 || KeyDialogClef == 16;
  if (voice < 0 || voice >= SettingsSetEntry::kVoices) return;
  const auto v = static_cast<std::size_t>(voice);
  // The sound joins the undo step of the head cells: undoing the clef gives
  // the voice its sound back.
  auto saveForUndo = [voice] {
    if (Hooks.SaveUndoVoiceSound) Hooks.SaveUndoVoiceSound(voice);
  };
  if (!drumClef) {
    saveForUndo();
    Settings[si::VoiceIsDrum + voice] = 0;
    SettingsSet[0].SetIsDrum[v] = 0;
    return;
  }
  if (MsgBox(MsgDrumVoiceQuestion, vbYesNo | vbExclamation | vbDefaultButton2, MsgDrumVoiceTitle) != vbYes) return;
  saveForUndo();
  Settings[si::VoiceIsDrum + voice] = 1;
  Settings[si::VoiceProgram + voice] = 35;
  SettingsSet[0].SetIsDrum[v] = 1;
  if (voice < kDrumVoices)
    for (int s = kDrumSlotLo; s <= kDrumSlotHi; ++s) SettingsSet[0].DrumKey(s, voice) = DrumMapAt(voice, s);
}

// A key marker takes a cell of its own: where the cell of a numbered row
// of the system holds a note or another mark, no marker is written.
bool NumberedKeyCellsFree(int column, int slot, int row) {
  const std::int32_t vc = VoicesPerSystem();
  const std::int32_t firstRow = vc * (row / vc);
  for (std::int32_t r = firstRow; r < firstRow + vc; ++r) {
    if (IsStaffLine(r) != 0 || !ScoreGrid.InRange(column, slot, r)) continue;
    const std::int16_t code = ScoreGrid.Get(column, slot, r).SymbolCode;
    if (code != 0 && code != kCodeKeySignature) return false;
  }
  return true;
}

void WriteNumberedKeys(int column, int slot, int row) {
  const std::int32_t vc = VoicesPerSystem();
  const std::int32_t firstRow = vc * (row / vc);
  for (std::int32_t r = firstRow; r < firstRow + vc; ++r) {
    if (IsStaffLine(r) != 0 || !ScoreGrid.InRange(column, slot, r)) continue;
    ScoreCell& cell = KeyCell(column, slot, r);
    cell.DegreeBit = static_cast<std::uint8_t>(CurrentDegree);
    if (r + 1 >= 0 && r + 1 < static_cast<int>(KeyOffset.size()))
      KeyOffset[static_cast<std::size_t>(r + 1)] = cell.DegreeBit - 2;
  }
}

// The staves that stood in the piece's old key take its new one, as a
// voice made a staff after the key was chosen starts in it; a staff given
// a key of its own keeps it.
void StavesFollowTheOpeningKey(std::uint8_t oldKeyIndex) {
  const std::uint8_t newKeyIndex = OpeningKeyIndex();
  if (newKeyIndex == oldKeyIndex) return;
  const int oldSharps = KeySharpsFromTonic(oldKeyIndex).value_or(0);
  const int newSharps = KeySharpsFromTonic(newKeyIndex).value_or(0);
  for (std::int32_t r = 0; r <= Settings.Int(si::LastRow); ++r) {
    if (IsStaffLine(r) == 0 || !ScoreGrid.InRange(FirstColumn, kHeadCellSlot, r)) continue;
    const ScoreCell& head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, r);
    if (head.SymbolCode != kCodeKeySignature || head.AccidentalCode != oldSharps) continue;
    EditCell(FirstColumn, kHeadCellSlot, r).AccidentalCode = static_cast<std::int16_t>(newSharps);
  }
}

}  // namespace

void PlaceKeySignature(int column, int& slot, int row) {
  const std::int32_t vc = VoicesPerSystem();
  const std::int32_t voice = row % vc;
  const bool staffRow = IsStaffLine(row) != 0;
  // A staff key goes to the staff clicked, at its head or in its bars
  // alike, and to the same staff of the later systems when asked: the
  // other staves of the system keep their clefs.
  if (KeyDialogClef != 0 && staffRow) {
    const std::int32_t last = KeyDialogScope == 0 ? Settings.Int(si::LastRow) : row;
    OpenUndoStep();
    for (std::int32_t r = row; r <= last; r += vc)
      if (IsStaffLine(r) != 0) WriteStaffHead(r);
    SetVoiceSound(voice);
    RedrawPage(0);
    return;
  }
  if (column < 10 && row == 0) {
    OpenUndoStep();
    slot = kHeadCellSlot;
    const std::uint8_t openingKey = OpeningKeyIndex();
    WriteNumberedKeys(column, kHeadCellSlot, row);
    StavesFollowTheOpeningKey(openingKey);
    RedrawPage(0);
    return;
  }
  if (staffRow) return;
  if (!NumberedKeyCellsFree(column, slot, row)) {
    MsgBox(MsgKeyOnASymbol);
    return;
  }
  OpenUndoStep();
  WriteNumberedKeys(column, slot, row);
  RedrawPage(0);
}

void WriteRowKeyIndex(int row, int keyIndex) {
  if (!ScoreGrid.InRange(FirstColumn, kSlotOccupancy, row)) return;
  SaveUndoCell(FirstColumn, kHeadCellSlot, row);
  SaveUndoCell(FirstColumn, kSlotOccupancy, row);
  ScoreCell& head = ScoreGrid.At(FirstColumn, kHeadCellSlot, row);
  if (head.SymbolCode == 0) ScoreGrid.At(FirstColumn, kSlotOccupancy, row).SymbolCode += 1;
  head.SymbolCode = kCodeKeySignature;
  head.DegreeBit = static_cast<std::uint8_t>(keyIndex);
}

}  // namespace lor
