/*
 * Forwards each accidental operation to the memory held in CompilerWork, the same one the pitch
 * passes read, and brings computed keys into MIDI range.
 */
#include "playback/PitchCompiler.h"

#include <algorithm>

#include "platform/Rounding.h"
#include "playback/CompilerState.h"

namespace lor {

// Rounds first, then clamps: 127.4 gives 127 and -3 gives 0.
int ClampMidiKey(double key) { return std::clamp(RoundHalfEven(key), 0, 127); }

void ResetKeyAccidentals() { CompilerWork.Accidentals.ResetKey(); }

void ResetMeasureAccidentals() { CompilerWork.Accidentals.ResetMeasure(); }

void ClearSlotAccidentals(int slot) { CompilerWork.Accidentals.ClearSlot(slot); }

void RememberAccidentalSign(int code, int slot, bool headColumn) {
  CompilerWork.Accidentals.RememberSign(code, slot, headColumn);
}

void RememberNoteAccidental(int accidentalCode, int slot) {
  CompilerWork.Accidentals.RememberNoteAccidental(accidentalCode, slot);
}

}  // namespace lor
