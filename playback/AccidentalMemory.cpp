/*
 * Keeps which accidentals are in force for each music slot and turns a note's base pitch into the
 * key that sounds. Signs and notes' own accidentals set flags, and the two key functions read
 * them. A sign has to be remembered before the notes it alters are asked for, and the resets have
 * to come at the boundaries where those flags lapse.
 */
#include "playback/AccidentalMemory.h"

#include "core/ScoreCell.h"

namespace lor {

void AccidentalMemory::ClearAll() {
  for (auto* a : {&KeySharp, &KeyDoubleSharp, &KeyFlat, &KeyDoubleFlat, &KeyNatural, &BarSharp, &BarDoubleSharp,
                  &BarFlat, &BarDoubleFlat, &BarNatural})
    a->Clear();
  for (auto* p : {&BarSharpPitch, &KeyFlatPitch, &BarFlatPitch, &BarNaturalPitch}) p->Clear();
}

void AccidentalMemory::ResetKey() {
  KeySharp.Clear();
  KeyDoubleSharp.Clear();
  KeyFlat.Clear();
  KeyDoubleFlat.Clear();
}

// The remembered pitches stay, since NumberedKey reads each one only while its flag is set.
void AccidentalMemory::ResetMeasure() {
  BarDoubleSharp.Clear();
  BarSharp.Clear();
  BarFlat.Clear();
  BarDoubleFlat.Clear();
  BarNatural.Clear();
}

void AccidentalMemory::ClearSlot(int slot) {
  if (!IsCompilerSlot(slot)) return;
  BarDoubleSharp[slot] = 0;
  BarSharp[slot] = 0;
  BarFlat[slot] = 0;
  BarDoubleFlat[slot] = 0;
  BarNatural[slot] = 0;
}

void AccidentalMemory::RememberSign(int code, int slot, bool headColumn) {
  if (!IsCompilerSlot(slot)) return;
  // Runs for a head column too, so a key sign also ends the slot's bar accidental.
  ClearSlot(slot);
  if (headColumn) {
    SlotArray<std::uint8_t>* key = nullptr;
    switch (code) {
      case kCodeSharpSign: key = &KeySharp; break;
      case kCodeFlatSign: key = &KeyFlat; break;
      case kCodeDoubleFlatSign: key = &KeyDoubleFlat; break;
      case kCodeNaturalSign: key = &KeyNatural; break;
      case kCodeDoubleSharpSign: key = &KeyDoubleSharp; break;
      // Any other code leaves the key flags alone, and returning here keeps the loop below from
      // using a null pointer.
      default: return;
    }
    // Seven slots make an octave, so slot 30 marks 9, 16, 23, 30, 37, 44 and 51, less those out of
    // range.
    for (int s = slot - 21; s <= slot + 21; s += 7)
      if (IsCompilerSlot(s)) (*key)[s] = 1;
    return;
  }
  switch (code) {
    case kCodeSharpSign: BarSharp[slot] = 1; break;
    case kCodeFlatSign: BarFlat[slot] = 1; break;
    case kCodeDoubleFlatSign: BarDoubleFlat[slot] = 1; break;
    case kCodeNaturalSign: BarNatural[slot] = 1; break;
    case kCodeDoubleSharpSign: BarDoubleSharp[slot] = 1; break;
    default: break;
  }
}

void AccidentalMemory::RememberNoteAccidental(int accidentalCode, int slot) {
  if (!IsCompilerSlot(slot)) return;
  ClearSlot(slot);
  switch (accidentalCode) {
    case 1: BarSharp[slot] = 1; break;
    case 2: BarDoubleSharp[slot] = 1; break;
    case 3: BarNatural[slot] = 1; break;
    case -1: BarFlat[slot] = 1; break;
    case -2: BarDoubleFlat[slot] = 1; break;
    default: break;
  }
}

int AccidentalMemory::NumberedKey(int p, std::int16_t leftCode, std::int16_t ownAccidental, int slot) {
  if (!IsCompilerSlot(slot)) return p;
  int key = p;
  if (KeyDoubleSharp[slot]) key = p + 2;
  if (KeySharp[slot]) key = p + 1;
  if (BarDoubleSharp[slot]) key = p + 2;
  // With p 60 right after a sharp sign, 60 is remembered and 61 returned; a later 60 in the slot
  // gives 61 again, while 62 is not raised by this flag.
  if (BarSharp[slot]) {
    if (leftCode == kCodeSharpSign || ownAccidental == 1) BarSharpPitch[slot] = p;
    if (p == BarSharpPitch[slot]) key = p + 1;
  }
  if (KeyFlat[slot]) {
    if (leftCode == kCodeFlatSign) KeyFlatPitch[slot] = p;
    if (p == KeyFlatPitch[slot]) key = p - 1;
  }
  if (KeyDoubleFlat[slot]) key = p - 2;
  if (BarFlat[slot]) {
    if (leftCode == kCodeFlatSign || ownAccidental == -1) BarFlatPitch[slot] = p;
    if (p == BarFlatPitch[slot]) key = p - 1;
  }
  if (BarDoubleFlat[slot]) key = p - 2;
  if (BarNatural[slot]) {
    if (leftCode == kCodeNaturalSign || ownAccidental == 3) BarNaturalPitch[slot] = p;
    // Drops whatever the earlier tests added: a key sharp's 61 goes back to 60.
    if (p == BarNaturalPitch[slot]) key = p;
  }
  return key;
}

int AccidentalMemory::StaffKey(int natural, int keyAlteration, int slot) const {
  if (!IsCompilerSlot(slot)) return natural + keyAlteration;
  // ClearSlot runs before every bar accidental, so at most one is set.
  if (BarDoubleSharp[slot]) return natural + 2;
  if (BarSharp[slot]) return natural + 1;
  if (BarFlat[slot]) return natural - 1;
  if (BarDoubleFlat[slot]) return natural - 2;
  if (BarNatural[slot]) return natural;
  // Head signs replace the alteration rather than add to it: natural 71 with alteration -1 and a
  // key sharp gives 72. Several key flags can be set at once, and the last test that matches wins.
  int alteration = keyAlteration;
  if (KeyDoubleSharp[slot]) alteration = 2;
  if (KeySharp[slot]) alteration = 1;
  if (KeyFlat[slot]) alteration = -1;
  if (KeyDoubleFlat[slot]) alteration = -2;
  return natural + alteration;
}

}  // namespace lor
