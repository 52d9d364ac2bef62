/*
 * Fills the editor's hooks with functions that open these windows. Install it before the tools are
 * used. The lambdas ask for the main window at each call, so it need not exist yet at
 * installation.
 */
#include "dialogs/keytext/KeyTextHooks.h"

#include "dialogs/DialogHooks.h"
#include "dialogs/keytext/JumpRouteWindow.h"
#include "dialogs/keytext/KeyChoiceWindow.h"
#include "dialogs/keytext/TextEntryWindow.h"
#include "edit/EditorUi.h"
#include "edit/PlaceSymbolAtPoint.h"

namespace lor {

void InstallKeyTextHooks() {
  EditorUi.ShowNumberedKeyDialog = [] { ShowKeyChoiceWindow(MainWindowOrNull()); };
  EditorUi.ShowJumpRouteDialog = [] { Show设置跳转(MainWindowOrNull()); };
  EditorUi.JumpRoute = 跳转rt;
  EditorUi.AskJumpRoute = [] { return Ask设置跳转(MainWindowOrNull()); };
  PlaceUi.AskTextObject = AskTextObject;
  PlaceUi.SetTextBoxText = [](const std::string& text) { LoadTextEntryWindow(MainWindowOrNull()).SetText(text); };
}

}  // namespace lor
