/*
 * Links the rest of the program to the keyboard windows. Function pointers filled in once at start
 * let the core and editor code call in, while key events are forwarded directly to the loaded
 * window. LoadedKeyboardWindow is asked anew each time, so no window pointer is kept here.
 */
#include "keyboard/KeyboardWindowHooks.h"

#include "core/CoreHooks.h"
#include "edit/EditorUi.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "keyboard/KeyboardSettingsFile.h"
#include "keyboard/KeyboardWindow.h"
#include "keyboard/RecordingConversionWindow.h"

namespace lor {

void InstallKeyboardWindowHooks() {
  Hooks.KeyboardDefaults = RestoreKeyboardDefaults;
  EditorUi.LoadKeyboardWindowHidden = LoadKeyboardWindowHidden;
  EditorUi.UnloadKeyboardWindow = UnloadKeyboardWindow;
  PlaceUi.ReturnToConvertWindow = ReturnToConversionWindow;
}

void PassKeyDownToKeyboardWindow(int keyCode, int shift) {
  if (KeyboardWindow* window = LoadedKeyboardWindow()) window->Form_KeyDown(keyCode, shift);
}

void PassKeyUpToKeyboardWindow(int keyCode, int shift) {
  if (KeyboardWindow* window = LoadedKeyboardWindow()) window->Form_KeyUp(keyCode, shift);
}

void ReleaseKeyboardWindowKeys() {
  if (KeyboardWindow* window = LoadedKeyboardWindow()) window->ReleaseHeldKeys();
}

}  // namespace lor
