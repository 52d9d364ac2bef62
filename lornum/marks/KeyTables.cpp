// Lornum's slot and pitch of staff rows, the printed key text of a
// numbered row and the head cells written into every staff row.
#include "marks/KeyTables.h"

#include <algorithm>
#include <cmath>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lornum/marks/KeyTables.h"
#include "marks/Occupancy.h"
#include "marks/StaffPitchTables.h"
#include "platform/Rounding.h"

namespace lor {

namespace {

std::int16_t Round16(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int16_t>(RoundHalfEven(std::clamp(v, -32768.0, 32767.0)));
}

}  // namespace

namespace lornum {

std::uint8_t KeyTextFromSharps(int keySharps, int row) {
  ScoreCell* head = HeadCellOf(row);
  const KeySignature* k = KeySignatureOfSharps(keySharps);
  if (head == nullptr) return 0;
  if (k != nullptr) head->DegreeBit = static_cast<std::uint8_t>(k->tonic + 2);
  PutSymbol(*head, kCodeKeySignature, FirstColumn, row);
  return head->DegreeBit;
}

}  // namespace lornum

std::int32_t SlotToPitch(int clef, int keySharps, double slot, int offset) {
  return StaffSlotToPitch(clef, keySharps, slot, offset);
}

std::int32_t PitchToSlot(int clef, int keySharps, int pitch, int& flat) {
  return StaffPitchToSlot(clef, keySharps, pitch, flat);
}

void WriteStaffHeadCells(double keySharps) {
  const int lastRow = Settings.Int(si::LastRow);
  for (int row = 0; row <= lastRow; ++row) {
    if (IsStaffLine(row) == 0) continue;
    ScoreCell* head = HeadCellOf(row);
    if (head == nullptr) continue;
    head->DegreeBit = VoiceClefCode(row);
    head->AccidentalCode = Round16(keySharps);
    PutSymbol(*head, kCodeKeySignature, FirstColumn, row);
  }
}

}  // namespace lor
