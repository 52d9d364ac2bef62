// The accidental memories of a performance compiler: key-signature and bar
// accidentals per music slot, and the pitch a numbered sign was written in
// front of. The player's compiler and the MIDI-file export compiler each
// keep one.
#pragma once

#include <cstdint>

#include "playback/SlotArray.h"

namespace lor {

struct AccidentalMemory {
  // 1 = set. KeyNatural is kept but never read.
  SlotArray<std::uint8_t> KeySharp, KeyDoubleSharp, KeyFlat, KeyDoubleFlat, KeyNatural;
  SlotArray<std::uint8_t> BarSharp, BarDoubleSharp, BarFlat, BarDoubleFlat, BarNatural;
  // The pitch a numbered sign was written in front of.
  SlotArray<std::int32_t> BarSharpPitch, KeyFlatPitch, BarFlatPitch, BarNaturalPitch;

  // Every set/unset memory, the remembered pitches too.
  void ClearAll();
  // Key sharp, double sharp, flat and double flat.
  void ResetKey();
  // The five bar memories of every slot.
  void ResetMeasure();
  // The five bar memories of one slot, before a newer accidental.
  void ClearSlot(int slot);
  // A sign cell (8 sharp, 9 flat, 10 double flat, 12 natural, 13 double
  // sharp): in a head column the key memory at every octave of the slot,
  // in a note column the bar memory of the slot.
  void RememberSign(int code, int slot, bool headColumn);
  // A note's own AccidentalCode (1, 2, 3, -1, -2) as a bar memory.
  void RememberNoteAccidental(int accidentalCode, int slot);

  // The key of a numbered note of base pitch p: the last memory that
  // applies wins. Sharp, flat and natural signs of a bar, and key flats,
  // act only on the pitch written right after the sign (leftCode is the
  // cell one column to the left); a note's own accidental (its
  // AccidentalCode), like a sign just before it, names that pitch itself.
  int NumberedKey(int p, std::int16_t leftCode, std::int16_t ownAccidental, int slot);
  // The key of a staff note whose slot, unaltered, sounds `natural`;
  // `keyAlteration` is what the row's key signature does to the slot. An
  // accidental of the bar decides alone; without one a key sign of the
  // head columns replaces the key signature's alteration. So a natural
  // plays the unaltered note and a sharp the key already has plays the
  // key's note, not a semitone above it.
  int StaffKey(int natural, int keyAlteration, int slot) const;
};

}  // namespace lor
