#include "lornum/ui/RecordingConversion.h"

#include <cstdint>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "edit/LiveEntry.h"
#include "keyboard/RecordingConversionWindow.h"
#include "marks/KeyTables.h"

namespace lor {

namespace lornum {

namespace {

void UseKey(int keyIndex) {
  Settings[si::KeyOffsetPlus2] = static_cast<float>(keyIndex);
  BuildPitchToDegreeTable();
}

void MarkRowKey(int row, int keyIndex) {
  if (!ScoreGrid.InRange(FirstColumn, kSlotOccupancy, row)) return;
  SaveUndoCell(FirstColumn, kHeadCellSlot, row);
  SaveUndoCell(FirstColumn, kSlotOccupancy, row);
  ScoreCell& head = ScoreGrid(FirstColumn, kHeadCellSlot, row);
  if (head.SymbolCode == 0) ScoreGrid(FirstColumn, kSlotOccupancy, row).SymbolCode += 1;
  head.SymbolCode = kCodeKeySignature;
  head.DegreeBit = static_cast<std::uint8_t>(keyIndex);
}

constexpr ConversionEntry kNumberedEntry{InitMidiNumberedInput, OnMidiKeyNumbered, UseKey, MarkRowKey};

}  // namespace

int ConvertRecording(const ConversionStart& start) { return lor::ConvertRecording(start, kNumberedEntry); }

}  // namespace lornum

bool RecordingConversionWindow::wxpzhn() { return AdoptVoiceCountAndConvert(ChosenKeyIndex, lornum::kNumberedEntry); }

}  // namespace lor
