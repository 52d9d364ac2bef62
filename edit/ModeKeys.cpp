// Octave keys (a7, a8, a9, a10, a55, a56) and duration keys.
#include <array>

#include "core/Settings.h"
#include "core/ToolState.h"
#include "edit/DurationTools.h"
#include "edit/EditorState.h"
#include "edit/KeyBranches.h"
#include "edit/ToolbarButtons.h"

namespace lor {

namespace {

struct LatchKey {
  int key;
  int mode;
};

constexpr std::array<LatchKey, 6> kOctaveKeys{{{7, 1}, {8, 2}, {55, 5}, {9, 3}, {10, 4}, {56, 6}}};
constexpr std::array<LatchKey, 6> kLineKeys{{{21, 1}, {22, 2}, {23, 3}, {82, 4}, {67, 5}, {68, 6}}};
// The value code of each duration-line mode 0..6.
constexpr std::array<int, 7> kLineModeValues{12, 24, 48, 96, 6, 4, 3};

// One latching group: the key's mode goes on with only its button down, or
// off with every button up when it was on already.
bool RunLatch(const std::array<LatchKey, 6>& group, int key, int settingsIndex) {
  for (const LatchKey& k : group) {
    if (k.key != key) continue;
    Settings[si::CommandIssued] = 1;
    const bool off = Settings.Int(settingsIndex) == k.mode;
    Settings[settingsIndex] = off ? 0.0f : static_cast<float>(k.mode);
    for (const LatchKey& other : group) SetToolbarButtonPressed(other.key, !off && other.key == key);
    return true;
  }
  return false;
}

}  // namespace

void SetValueCodeFromLineMode(int mode) {
  if (mode >= 0 && mode <= 6) CurrentValueCode = kLineModeValues[static_cast<std::size_t>(mode)];
}

void ShowDurationLineOfValue(int valueCode) {
  for (int mode = 0; mode <= 6; ++mode) {
    if (kLineModeValues[static_cast<std::size_t>(mode)] != valueCode) continue;
    Settings[si::DurationLineMode] = static_cast<float>(mode);
    for (const LatchKey& k : kLineKeys) SetToolbarButtonPressed(k.key, k.mode == mode);
    return;
  }
}

int StaffValueKeyOf(int valueCode) {
  for (int k = 1; k <= 7; ++k)
    if (3 << (k - 1) == valueCode) return -k;
  return 0;
}

void SelectDurationTool(int keyNumber) {
  Settings[si::LineToolMode] = 0;
  CurrentTool = 5;
  CursorId = 120;
  CurrentValueCode = 3 << (-keyNumber - 1);
}

bool RunOctaveKey(int key) { return RunLatch(kOctaveKeys, key, si::OctaveMode); }

bool RunNoteValueKey(int key) {
  if (key < -7 || key > -1) return false;
  SelectDurationTool(key);
  return true;
}

bool RunDurationLineKey(int key) { return RunLatch(kLineKeys, key, si::DurationLineMode); }

bool RunDurationKey(int key) {
  if (RunNoteValueKey(key)) return true;
  if (!RunDurationLineKey(key)) return false;
  SetValueCodeFromLineMode(Settings.Int(si::DurationLineMode));
  return true;
}

}  // namespace lor
