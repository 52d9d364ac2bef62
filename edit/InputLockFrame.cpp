// The window lock's work shared by both programs (EnterKeyboardInputLock,
// LeaveKeyboardInputLock): the file, play and tool buttons, the top menus
// and the open palette group.
#include <string>

#include "core/Settings.h"
#include "edit/EditorState.h"
#include "edit/EditorUi.h"
#include "edit/InputLock.h"
#include "edit/ToolbarButtons.h"
#include "edit/ToolbarCommand.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

// The position in this list is also the index from si::RememberedButtons, so LockEditor and
// UnlockEditor must walk it in the same order.
constexpr int kRememberedKeys[] = {49, 50, 53, 54};

void SetTopMenus(bool enabled, bool includingTools) {
  for (const char* menu : {"m1", "m3", "XXSZ", "xtxx", "nxzh", "AXBZ"}) SetMenuEnabled(menu, enabled);
  if (includingTools) SetMenuEnabled("M4", enabled);
}

// Counts downwards: group 0 sends "a100" and group 4 sends "a96".
void DispatchPaletteGroup(int group) { ToolbarCommand("a" + std::to_string(100 - group), 2); }

}  // namespace

void LockEditor(const InputLockEdition& edition) {
  InputLocked = true;
  for (int key = 1; key <= 4; ++key) SetToolbarButtonEnabled(key, false);
  SetTopMenus(false, true);
  // Read before the loop below, which would otherwise disable these buttons first and make every
  // one be remembered as off.
  for (int i = 0; i < 4; ++i) Settings[si::RememberedButtons + i] = ToolbarButtonEnabled(kRememberedKeys[i]) ? -1 : 0;
  for (int key = edition.firstLockedKey; key <= 87; ++key) SetToolbarButtonEnabled(key, false);
  RememberedPaletteGroup = -1;
  // If several groups are open, each is dispatched but only the highest-numbered one is
  // remembered.
  for (int group = 0; group <= 4; ++group) {
    if (Settings.Int(si::PaletteOpen + group) != 1) continue;
    DispatchPaletteGroup(group);
    RememberedPaletteGroup = group;
  }
  if (edition.noteKindButtons) CallUi(EditorUi.SetNoteKindButtonsEnabled, false);
}

void UnlockEditor(const InputLockEdition& edition) {
  InputLocked = false;
  Settings[si::PlayStatus] = 0;
  if (EditorUi.SetStatusText) EditorUi.SetStatusText(1, "系统信息：欢迎使用。");
  // Keys 3 and 4 were locked as well but are not released here; EndLyricEntry enables them itself.
  SetToolbarButtonEnabled(1, true);
  SetToolbarButtonEnabled(2, true);
  SetMenuEnabled("M4", true);
  // Must be tested before the flag is cleared below.
  if (Settings.Int(si::LiveInputActive) != 1) {
    SetTopMenus(true, false);
    RedrawPage(0);
  }
  Settings[si::LiveInputActive] = 0;
  for (int key = edition.firstLockedKey; key <= 87; ++key) SetToolbarButtonEnabled(key, true);
  if (edition.noteKindButtons) CallUi(EditorUi.SetNoteKindButtonsEnabled, true);
  const int group = RememberedPaletteGroup;
  // With reopenClosedPaletteOnly, a group that is already open is left alone, because dispatching
  // it would switch it.
  if (group != -1 && !(edition.reopenClosedPaletteOnly && Settings.Int(si::PaletteOpen + group) == 1))
    DispatchPaletteGroup(group);
  // Comes after the loop that enables the whole range, so a button that was off before the lock
  // ends up off again.
  for (int i = 0; i < 4; ++i) SetToolbarButtonEnabled(kRememberedKeys[i], Settings.Int(si::RememberedButtons + i) != 0);
}

}  // namespace lor
