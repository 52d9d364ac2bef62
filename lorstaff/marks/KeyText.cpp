/*
 * One key signature lookup feeds both the canvas text and the head cell's number.
 */
#include "lorstaff/marks/KeyText.h"

#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "lorstaff/render/OutputDevice.h"
#include "marks/KeyTables.h"
#include "platform/Surface.h"

namespace lor::lorstaff {

std::uint8_t KeyTextFromSharps(int keySharps, int row) {
  const KeySignature* key = KeySignatureOfSharps(keySharps);
  if (key != nullptr && MainCanvas != nullptr) MainCanvas->Print(key->text);
  ScoreCell* head = HeadCellOf(row);
  // The text is already out by now, and this 0 equals B flat's number.
  if (head == nullptr) return 0;
  // B flat's tonic, -2, becomes 0 and so fits the unsigned byte.
  if (key != nullptr) head->NoteKind() = static_cast<std::uint8_t>(key->tonic + 2);
  PutSymbol(*head, kCodeKeySignature, FirstColumn, row);
  return head->NoteKind();
}

}  // namespace lor::lorstaff
