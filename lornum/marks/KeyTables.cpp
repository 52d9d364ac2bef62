// The printed key text of a numbered row.
#include "marks/KeyTables.h"

#include "core/Helpers.h"
#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lornum/marks/KeyTables.h"

namespace lor {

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

}  // namespace lor
