// The numbered input method of the main window (简谱专用键 and
// 简谱专用输入法, switched on by "简谱专用输入"): numbered notes typed at the
// entry cursor. Digits, the keypad's digits and the letters A..J choose a
// degree, 0 and K a rest, and each is placed at once; the octave and
// duration-line letters of the shortcut map arm their modes; the arrow keys
// move the cursor.
#include <QScrollBar>

#include "core/GridGrowth.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "edit/EditorState.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "edit/ToolbarCommand.h"
#include "mainwin/MainWindow.h"
#include "mainwin/keys/Shortcuts.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

// The toolbar keys of the degrees do..si (a31..a36, a30) and of the rest.
constexpr int kDegreeKeys[] = {31, 32, 33, 34, 35, 36, 30};
constexpr int kRestKey = 37;
constexpr int kDegreeToolbar = 1;

// The line of the numbered notes in a row.
constexpr double kNumberedNoteSlot = 23;

// Columns the cursor moves on by duration-line mode 0..6 (quarter, eighth,
// sixteenth, thirty-second, half, dotted half, whole), with normal and
// with compact note spacing.
constexpr int kAdvanceNormal[] = {4, 2, 1, 1, 8, 12, 16};
constexpr int kAdvanceCompact[] = {1, 2, 1, 1, 4, 6, 8};

// The toolbar key a typed key places: a degree or the rest; 0 for a key
// that places nothing.
int PlacedKey(int keyCode) {
  static constexpr int kLetters[] = {65, 83, 68, 70, 71, 72, 74};  // A S D F G H J
  for (int i = 0; i < 7; ++i) {
    if (keyCode == 49 + i || keyCode == 97 + i || keyCode == kLetters[i]) return kDegreeKeys[i];
  }
  if (keyCode == 48 || keyCode == 96 || keyCode == 75 || keyCode == 192) return kRestKey;
  return 0;
}

bool IsCursorKey(int keyCode) { return keyCode == 8 || (keyCode >= 37 && keyCode <= 40); }

// The octave letters Q W E R T Y and the duration-line letters Z X C V B N M
// of the numbered shortcut map.
bool IsOctaveOrLineKey(int keyCode) {
  for (int key : {81, 87, 69, 82, 84, 89, 90, 88, 67, 86, 66, 78, 77})
    if (keyCode == key) return true;
  return false;
}

}  // namespace

void MainWindow::简谱专用键(int keyCode) {
  if (IsCursorKey(keyCode)) {
    上下左右键动光标(keyCode);
    return;
  }
  if (const int key = PlacedKey(keyCode); key != 0) {
    ToolbarCommand("a" + std::to_string(key), kDegreeToolbar);
    简谱专用输入法();
    return;
  }
  // The octave and duration-line letters arm their modes as shortcuts do.
  if (IsOctaveOrLineKey(keyCode)) 快捷键(keyCode);
}

void MainWindow::简谱专用输入法() {
  std::int32_t& column = KeyboardCursor.EntryCursorColumn;
  std::int32_t& row = KeyboardCursor.EntryCursorRow;
  // A note never goes onto a bar line.
  const int gridRow = GridRowOfDisplayRow(row);
  if (ScoreGrid.InRange(column, kSlotBarLine, gridRow) && ScoreGrid.Get(column, kSlotBarLine, gridRow).SymbolCode != 0) {
    ++column;
    修正光标();
  }
  if (GridRowOfDisplayRow(row) > Settings.Int(si::LastRow) && !GrowScoreBy16Rows()) return;
  if (row > Settings.Int(si::FirstShownRow) + VisibleRowCount() - 1) {
    Settings[si::FirstShownRow] = static_cast<float>(row);
    // The page is turned also when the bar already stands there.
    if (VScroll1->value() == row) {
      VScroll1_Change();
    } else {
      VScroll1->setValue(row);
    }
  }
  PlacementPoint = {RoundHalfEven(ColumnToX(column, GridRowOfDisplayRow(row))),
                    RoundHalfEven(SlotToY(kNumberedNoteSlot, row))};
  PlaceSymbolAtPoint(0);
  const int mode = Settings.Int(si::DurationLineMode);
  if (mode < 0 || mode > 6) return;
  column += Settings.Int(si::NoteSpacingMode) == 0 ? kAdvanceNormal[mode] : kAdvanceCompact[mode];
  修正光标();
}

}  // namespace lor
