// Lorstaff's menu "简谱专用输入" (jpzysr): the numbered input method on and
// off, with its entry cursor toolbar and "V" mark.
#include <QAction>
#include <QLabel>
#include <QToolBar>

#include "core/PageGeometry.h"
#include "core/Settings.h"
#include "edit/EditorState.h"
#include "edit/EditorUi.h"
#include "lorstaff/ui/EditionCommands.h"
#include "mainwin/MainWindow.h"
#include "mainwin/menus/MenuItems.h"

namespace lor::lorstaff {

void ToggleNumberedInput(MainWindow& form) {
  NumberedInputOn = NumberedInputOn == 1 ? 0 : 1;
  const bool on = NumberedInputOn == 1;
  if (on) {
    KeyboardCursor = EntryCursor{FirstNoteColumn + 1, Settings.Int(si::FirstShownRow)};
    form.MoveEntryCursorLabel();
    // The keys reach the window's handlers, not a control.
    CallUi(EditorUi.FocusEntrySlider);
  }
  form.Toolbar2->setVisible(on);
  form.Label1->setVisible(on);
  Mark(form, "jpzysr", on);
}

}  // namespace lor::lorstaff
