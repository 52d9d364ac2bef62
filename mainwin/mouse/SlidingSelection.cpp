/*
 * Maps the height of a drag to toolbar keys. SlidingSelectionApplies decides whether a move
 * counts, SlideChoiceForSlot works out the degree and octave keys by arithmetic on the slot, and
 * ApplySlidingSelection presses them, octave before degree.
 */
#include "mainwin/mouse/SlidingSelection.h"

#include <algorithm>
#include <cmath>

#include "core/Settings.h"
#include "core/ToolState.h"
#include "edit/ToolbarButtons.h"
#include "edit/ToolbarCommand.h"
#include "render/RedrawState.h"

namespace lor {

namespace {

constexpr int kNoteLineSlot = 23;
constexpr int kMinSlideTwips = 45;

std::string DegreeKey(int g) { return "a" + std::to_string(30 + g); }

}  // namespace

std::optional<SlideChoice> SlideChoiceForSlot(int slot) {
  SlideChoice choice;
  if (slot < 22) {
    const int s = std::max(slot, -3);
    const int octaves = (21 - s) / 7;
    // Seven slots make an octave: slot 21 gives a31 with the octave released, slot 14 gives a31
    // again but with a7.
    choice.degreeKey = DegreeKey((22 - s) % 7);
    switch (octaves) {
      case 0: choice.releaseOctave = true; break;
      case 1: choice.octaveKey = "a7"; choice.octaveMode = 1; break;
      case 2: choice.octaveKey = "a8"; choice.octaveMode = 2; break;
      default: choice.octaveKey = "a55"; choice.octaveMode = 5; break;
    }
    return choice;
  }
  if (slot > 24) {
    const int s = std::min(slot, 54);
    const int octaves = (s - 25) / 7;
    // The extra +7 is for slots above 46, where the C++ remainder is negative: slot 47 gives -1,
    // which becomes 6 and so a36.
    choice.degreeKey = DegreeKey(((46 - s) % 7 + 7) % 7);
    switch (octaves) {
      case 0: choice.octaveKey = "a9"; choice.octaveMode = 3; break;
      case 1: choice.octaveKey = "a10"; choice.octaveMode = 4; break;
      case 2: choice.octaveKey = "a56"; choice.octaveMode = 6; break;
      // From slot 46 on no octave key is chosen, so the octave mode stays as it was and only the
      // degree changes.
      default: break;
    }
    return choice;
  }
  return std::nullopt;
}

bool SlidingSelectionApplies(int slot, double y, int pressY) {
  if (Settings.Int(si::LeftButtonDown) != 1 || slot == kNoteLineSlot) return false;
  if (Settings.Int(si::SlideToPick) != 0 || CurrentTool != kNoteTool) return false;
  if (Settings.Int(si::LineToolMode) == 9) return false;
  for (int mode : {si::TupletMode, si::SlurMode, si::VoltaMode, si::HairpinMode, si::TieMode}) {
    const int value = Settings.Int(mode);
    if (value == 1 || value == 2) return false;
  }
  // Movement of up to 45 twips either way from the press is still a plain click.
  return std::fabs(y - pressY) > kMinSlideTwips;
}

void ApplySlidingSelection(int slot) {
  const std::optional<SlideChoice> choice = SlideChoiceForSlot(slot);
  if (!choice) return;
  if (choice->releaseOctave) {
    if (Settings.Int(si::OctaveMode) != 0) {
      Settings[si::OctaveMode] = 0;
      for (int key : {7, 8, 9, 10, 55, 56}) SetToolbarButtonPressed(key, false);
    }
  } else if (!choice->octaveKey.empty() && Settings.Int(si::OctaveMode) != choice->octaveMode) {
    ToolbarCommand(choice->octaveKey, 0);
  }
  Settings[si::PointerStatusShown] = 1;
  ToolbarCommand(choice->degreeKey, 1);
  SetCursorHotSpot();
}

}  // namespace lor
