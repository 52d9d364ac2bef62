// Lorstaff's main window at load (Form1 Load): the quarter-note staff tool
// is armed, the page has no horizontal scroll bar and no zoom box (Lorstaff
// draws the page at its own size), and Lornum's preview item is not shown.
#include <QAction>
#include <QScrollBar>

#include "core/Settings.h"
#include "core/ToolState.h"
#include "edit/EditorState.h"
#include "edit/ToolbarButtons.h"
#include "mainwin/MainWindow.h"
#include "render/RedrawState.h"

namespace lor {

namespace {

// The quarter note's key on the note-value toolbar, its tool and cursor.
constexpr int kQuarterKey = -3;
constexpr std::int32_t kQuarterCursor = 120;
// The armed degree of a staff note (mi, as in Lornum's starting tool).
constexpr std::int16_t kStartingDegree = 4;
constexpr std::int32_t kQuarterValue = 12;

}  // namespace

void MainWindow::ArmStartingTool() {
  CurrentTool = kStaffNoteTool;
  CurrentDegree = kStartingDegree;
  SetToolbarButtonPressed(kQuarterKey, true);
  CursorHotSpot = {5, 17, 3, 55};
  CursorId = kQuarterCursor;
  Settings[si::LineToolMode] = 0;
  CurrentValueCode = kQuarterValue;
  ToolHistory = {"a-3", kStaffNoteTool, kQuarterCursor, 0};
}

void MainWindow::BuildZoomBox() {}

void MainWindow::HideUnusedControls() {
  HScroll1->hide();
  // Lorstaff's preview item is its own "打印预览与排版" beside the page set-up.
  if (QAction* preview = Menu(QStringLiteral("dyyl"))) {
    preview->setVisible(false);
    preview->setEnabled(false);
  }
}

}  // namespace lor
