#include "playback/AccidentalMemory.h"

namespace lor {

namespace {

constexpr std::int16_t kSharpSign = 8;
constexpr std::int16_t kFlatSign = 9;
constexpr std::int16_t kDoubleFlatSign = 10;
constexpr std::int16_t kNaturalSign = 12;
constexpr std::int16_t kDoubleSharpSign = 13;

bool MusicSlot(int slot) { return slot >= kCompilerSlotLo && slot <= kCompilerSlotHi; }

}  // namespace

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

void AccidentalMemory::ResetMeasure() {
  BarDoubleSharp.Clear();
  BarSharp.Clear();
  BarFlat.Clear();
  BarDoubleFlat.Clear();
  BarNatural.Clear();
}

void AccidentalMemory::ClearSlot(int slot) {
  if (!MusicSlot(slot)) return;
  BarDoubleSharp[slot] = 0;
  BarSharp[slot] = 0;
  BarFlat[slot] = 0;
  BarDoubleFlat[slot] = 0;
  BarNatural[slot] = 0;
}

void AccidentalMemory::RememberSign(int code, int slot, bool headColumn) {
  if (!MusicSlot(slot)) return;
  ClearSlot(slot);
  if (headColumn) {
    SlotArray<std::uint8_t>* key = nullptr;
    switch (code) {
      case kSharpSign: key = &KeySharp; break;
      case kFlatSign: key = &KeyFlat; break;
      case kDoubleFlatSign: key = &KeyDoubleFlat; break;
      case kNaturalSign: key = &KeyNatural; break;
      case kDoubleSharpSign: key = &KeyDoubleSharp; break;
      default: return;
    }
    for (int s = slot - 21; s <= slot + 21; s += 7)
      if (MusicSlot(s)) (*key)[s] = 1;
    return;
  }
  switch (code) {
    case kSharpSign: BarSharp[slot] = 1; break;
    case kFlatSign: BarFlat[slot] = 1; break;
    case kDoubleFlatSign: BarDoubleFlat[slot] = 1; break;
    case kNaturalSign: BarNatural[slot] = 1; break;
    case kDoubleSharpSign: BarDoubleSharp[slot] = 1; break;
    default: break;
  }
}

void AccidentalMemory::RememberNoteAccidental(int accidentalCode, int slot) {
  if (!MusicSlot(slot)) return;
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

int AccidentalMemory::NumberedKey(int p, std::int16_t leftCode, int slot) {
  if (!MusicSlot(slot)) return p;
  int key = p;
  if (KeyDoubleSharp[slot]) key = p + 2;
  if (KeySharp[slot]) key = p + 1;
  if (BarDoubleSharp[slot]) key = p + 2;
  if (BarSharp[slot]) {
    if (leftCode == kSharpSign) BarSharpPitch[slot] = p;
    if (p == BarSharpPitch[slot]) key = p + 1;
  }
  if (KeyFlat[slot]) {
    if (leftCode == kFlatSign) KeyFlatPitch[slot] = p;
    if (p == KeyFlatPitch[slot]) key = p - 1;
  }
  if (KeyDoubleFlat[slot]) key = p - 2;
  if (BarFlat[slot]) {
    if (leftCode == kFlatSign) BarFlatPitch[slot] = p;
    if (p == BarFlatPitch[slot]) key = p - 1;
  }
  if (BarDoubleFlat[slot]) key = p - 2;
  if (BarNatural[slot]) {
    if (leftCode == kNaturalSign) BarNaturalPitch[slot] = p;
    if (p == BarNaturalPitch[slot]) key = p;
  }
  return key;
}

int AccidentalMemory::StaffKey(int p, int slot) const {
  if (!MusicSlot(slot)) return p;
  int key = p;
  if (KeyDoubleSharp[slot]) key = p + 2;
  if (KeySharp[slot]) key = p + 1;
  if (BarDoubleSharp[slot]) key = p + 2;
  if (BarSharp[slot]) key = p + 1;
  if (KeyFlat[slot]) key = p - 1;
  if (KeyDoubleFlat[slot]) key = p - 2;
  if (BarFlat[slot]) key = p - 1;
  if (BarDoubleFlat[slot]) key = p - 2;
  if (BarNatural[slot]) key = p;
  return key;
}

}  // namespace lor
