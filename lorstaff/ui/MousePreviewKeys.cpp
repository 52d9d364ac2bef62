// Lorstaff's press on the score (Form1: MouseDown): the preview sounds the
// numbered note the tool would enter, the armed degree in the armed octave
// whatever the cell holds; a drag picks up the note below an octave mark or
// above a duration line.
#include <algorithm>

#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "lorstaff/core/CellOps.h"
#include "mainwin/mouse/MousePreview.h"
#include "playback/CellPitch.h"
#include "render/Coordinates.h"

namespace lor::lorstaff {

namespace {

// The octave modes of the note tool: 1 and 2 up, 3 and 4 down, 5 three up,
// 6 three down.
int OctaveModeSemitones(int mode) {
  switch (mode) {
    case 1: return 12;
    case 2: return 24;
    case 3: return -12;
    case 4: return -24;
    case 5: return 36;
    case 6: return -36;
    default: return 0;
  }
}

}  // namespace

}  // namespace lor::lorstaff

namespace lor {

using namespace lorstaff;

std::optional<int> MousePreviewKey(int, int, int, int voice) {
  // The rest and anything but a single degree bit sound nothing.
  const int degree =
      CurrentDegree > 0 && CurrentDegree <= 64 ? DegreeSemitones(static_cast<std::uint8_t>(CurrentDegree)) : 0;
  if (degree == 0) return std::nullopt;
  const bool drum = Settings.Int(si::VoiceIsDrum + voice) == 1;
  int key = 59 + degree + OctaveModeSemitones(Settings.Int(si::OctaveMode)) + (drum ? 0 : KeyOffset[1]);
  key += 12 * Settings.Int(si::OctaveTransposition);
  // A percussion voice shifts its drum key by the degree.
  if (drum) key += Settings.Int(si::VoiceProgram + voice) - 60;
  // A key outside the MIDI range would spill into the status byte.
  return std::clamp(key, 0, 127);
}

int DragSourceSlot(int column, int slot, int row) {
  const std::int16_t code = ScoreGrid.Get(column, slot, row).SymbolCode;
  if (IsOctaveMarkCode(code) != 0) return slot + 1;
  if (IsDurationLineCode(code) != 0) return slot - 1;
  return slot;
}

// Lorstaff's staff values and numbered degrees stand side by side, each
// writing its own notation: no tool follows the pointer.
void PointerOverRow(int) {}

}  // namespace lor
