// Live entry into staff rows: the key events gathered into chords, and the
// choice between staff and numbered entry by the notation of row 0.
#include "core/Helpers.h"
#include "core/Settings.h"
#include "edit/LiveEntry.h"
#include "edit/LiveEntryCapture.h"

namespace lor {

ChordCapture PendingChord;

namespace {

void Provisional(int first, int last) { EnterMidiChord(first, last, true, 0); }
void Final(int first, int last, double heldMs) { EnterMidiChord(first, last, false, heldMs); }

constexpr ChordWriter kWriter{Provisional, Final, nullptr};

}  // namespace

void OnMidiKey(std::uint32_t timeMs, int key, int, int direction) {
  if (key < 0 || key > 127) return;
  CaptureKey(PendingChord, kWriter, timeMs, key, direction);
}

void OnLiveKey(std::uint32_t timeMs, int key, int velocity, int direction) {
  if (IsStaffLine(0) != 0) OnMidiKey(timeMs, key, velocity, direction);
  else OnMidiKeyNumbered(timeMs, key, velocity, direction);
}

void InitLiveEntry() {
  if (IsStaffLine(0) != 0) InitMidiKeyboardInput();
  else InitMidiNumberedInput();
}

}  // namespace lor
