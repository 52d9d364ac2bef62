// The mouse on the score picture: the press finds the cell and previews it,
// opens the pop-up menu or picks up a symbol in drag mode; the move draws
// the tool cursor and slides the note tool's degree and octave; the
// release places with the armed tool or steps the value or the degree; a
// double click erases the cell of the last click; a drop moves a symbol.
#include <QCursor>
#include <QToolBar>
#include <utility>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "core/Undo.h"
#include "edit/EditorUi.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "edit/StaffNoteMove.h"
#include "edit/ToolbarButtons.h"
#include "edit/ToolbarCommand.h"
#include "mainwin/MainWindow.h"
#include "mainwin/NoteValueStepping.h"
#include "mainwin/mouse/CursorSprite.h"
#include "mainwin/mouse/MousePreview.h"
#include "mainwin/mouse/MouseState.h"
#include "mainwin/mouse/ScoreMouseEdits.h"
#include "mainwin/mouse/ScorePointer.h"
#include "mainwin/mouse/SlidingSelection.h"
#include "mainwin/mouse/ToolbarHover.h"
#include "mainwin/popup/ScorePopup.h"
#include "platform/Rounding.h"
#include "platform/qt/QtSurface.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "render/staff/StaffNoteCell.h"

namespace lor {

namespace {

constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kMiddle = 4;
constexpr int kDragModeCursor = 89;
constexpr double kPaletteHideY = 1380;

// Degree keys of the middle-button steps, by degree bit.
std::string MiddleButtonKey(int degree) {
  switch (degree) {
    case 1: return "a31";
    case 2: return "a32";
    case 4: return "a33";
    case 8: return "a34";
    case 16: return "a35";
    case 32: return "a36";
    default: return "a30";
  }
}

// While a two-click arc waits for its second click the cursor keeps the
// height of its start.
bool ArcStartHeld(int row) {
  return Settings.Int(si::TupletMode) == 1 || (Settings.Int(si::SlurMode) == 1 && IsStaffLine(row) == 0) ||
         Settings.Int(si::VoltaMode) == 1 || Settings.Int(si::TieMode) == 1;
}

// The two octave-following tools show the octave the pointer is in.
void FollowOctaveCursor(int slot) {
  if (Settings.Int(si::LineToolMode) != 0) return;
  if (CurrentTool == 327) CursorId = slot <= 23 ? 97 : 82;
  if (CurrentTool == 329) CursorId = slot <= 23 ? 82 : 98;
}

bool CellHoldsSymbol(int column, int slot, int row) {
  return ScoreGrid.InRange(column, slot, row) && ScoreGrid.Get(column, slot, row).SymbolCode != 0;
}

}  // namespace

void MainWindow::ConnectMouse() {
  picCopy = std::make_unique<QtSurface>(40, 140);
  connect(Pic0, &PictureBox::MouseDown, this, &MainWindow::Pic0_MouseDown);
  connect(Pic0, &PictureBox::MouseUp, this, &MainWindow::Pic0_MouseUp);
  // A drag owns the pointer until it is dropped.
  connect(Pic0, &PictureBox::MouseMove, this, [this](int button, int shift, double x, double y) {
    if (!SymbolDragActive) Pic0_MouseMove(button, shift, x, y);
  });
  connect(Pic0, &PictureBox::DblClick, this, &MainWindow::Pic0_DblClick);
  auto* hover = new ToolbarHover(Toolbar1[5], Pic0, this);
  for (int i = 0; i < static_cast<int>(Toolbar1.size()); ++i)
    if (Toolbar1[static_cast<std::size_t>(i)] != nullptr) hover->Watch(Toolbar1[static_cast<std::size_t>(i)], i);
  EditorUi.RestoreCursorBackground = [](int, int) {
    if (MainFormExists()) MainForm().RestoreCursorBackground();
  };
  PlaceUi.StampToolGlyph = [](double px, double py, int glyph) {
    if (MainFormExists()) MainForm().StampToolGlyph(px, py, glyph);
  };
}

void MainWindow::RestoreCursorBackground() { CursorSprite(Pic0->Surface(), *picCopy).Erase(); }

void MainWindow::StampToolGlyph(double px, double py, int glyph) {
  QtSurface& picture = Pic0->Surface();
  CursorSprite(picture, *picCopy).Erase();
  if (GlyphAtlasPicture == nullptr) return;
  const GlyphBox box = AtlasBox(glyph);
  const bool retained = picture.AutoRedraw();
  // Drawn into the retained picture, the glyph stays until the next redraw
  // draws the symbol itself.
  picture.SetAutoRedraw(true);
  CopyAtlasGlyph(picture, RoundHalfEven(px - box.width / 2.0), RoundHalfEven(py - box.height / 2.0), glyph);
  picture.SetAutoRedraw(retained);
}

void MainWindow::Pic0_MouseDown(int button, int shift, double x, double y) {
  if (button == kLeft) Settings[si::LeftButtonDown] = 1;
  if (Settings.Int(si::PlayStatus) != 0) return;
  if (button == kMiddle) {
    Settings[si::PopupShown] = 1;
    return;
  }
  if (PressY == 0) PressY = RoundHalfEven(y);
  Settings[si::PopupShown] = 0;
  Settings[si::MouseButtonHeld] = 1;
  Settings[si::MousePressPending] = 1;

  const std::optional<CellUnderPoint> cell = CellAtPoint(x, y);
  if (!cell) return;
  const int c = cell->column, r = cell->row;
  int s = cell->slot;
  if (c > ColumnCount || c < FirstColumn) return;
  if (Settings.Int(si::OctaveMode) == 6 && CurrentTool == kNoteTool) s = 23;
  if (s > 46 || s < -3) return;

  ScorePopupMenu& popup = ScorePopupObject();
  // The right button during a note's drag asks for the value; its release
  // steps it.
  if (button == kRight && NoteDrag.moved) return;
  if (button == kLeft && SlidePreviewActive == 0) {
    NoteDrag = NoteDragState{};
    if (Settings.Int(si::SavedCursorId) != kDragModeCursor && IsMovableStaffNote(c, s, r)) NoteDrag = {true, c, s, r, false, false};
  }
  if (button == kRight) {
    // A cell without anything to correct shows no menu; the release then
    // steps the note value. A release that the menu took is the picture's
    // once the menu has closed: it ends the press, and steps the value
    // where the menu keeps no state.
    if (popup.PopupState != 1 && OpenScorePopup(x, y) == PopupOutcome::TookRightRelease)
      Pic0_MouseUp(kRight, shift, x, y);
    return;
  }
  popup.PopupState = 0;

  if (button == kLeft && Settings.Int(si::SavedCursorId) == kDragModeCursor) {
    // Drag mode: the symbol under the pointer (or the note a mark on it
    // belongs to) is picked up; the column's bar line wins.
    const int from = ScoreGrid.InRange(c, s, r) ? DragSourceSlot(c, s, r) : s;
    bool picked = false;
    if (CellHoldsSymbol(c, from, r)) {
      DragSource = {c, from, r};
      picked = true;
    }
    if (CellHoldsSymbol(c, kSlotBarLine, r)) {
      DragSource = {c, kSlotBarLine, r};
      picked = true;
    }
    if (picked) {
      SymbolDragActive = true;
      Pic0->setCursor(Qt::DragMoveCursor);
    }
    return;
  }

  if (PreviewBlockedByMode() || CurrentTool != kNoteTool) return;
  if (!ScoreGrid.InRange(c, s, r)) return;
  PreviewCellUnderPointer(c, s, r);
}

void MainWindow::Pic0_MouseUp(int button, int shift, double x, double y) {
  PressY = 0;
  // The left button's release ends a note's drag, whatever follows.
  const NoteDragState drag = button == kLeft ? std::exchange(NoteDrag, NoteDragState{}) : NoteDrag;
  // Whatever happens below, no button is held any more.
  Settings[si::MouseButtonHeld] = 0;
  if (button == kLeft) Settings[si::LeftButtonDown] = 0;
  if (SymbolDragActive && button == kLeft) {
    SymbolDragActive = false;
    Settings[si::MousePressPending] = 0;
    Pic0->unsetCursor();
    const QPointF pixel(x / 15.0, y / 15.0);
    if (QRectF(Pic0->rect()).contains(pixel)) Pic0_DragDrop(x, y);
    return;
  }
  if (ScorePopupObject().PopupState == 1) return;
  if (Settings.Int(si::PlayStatus) != 0) return;

  if (button == kLeft) {
    SendMousePreviewNoteOff();
    if (Settings.Int(si::MousePressPending) != 1) return;
    Settings[si::MousePressPending] = 0;
  }

  if (button == kMiddle) {
    MiddleButtonDegree = MiddleButtonDegree == 0 ? 2 : MiddleButtonDegree * 2;
    if (MiddleButtonDegree >= 128) MiddleButtonDegree = 1;
    const std::string key = MiddleButtonKey(MiddleButtonDegree);
    if (!ToolbarButtonPressed(*ToolbarKeyNumber(key))) {
      ToolbarCommand(key, 1);
      Pic0_MouseMove(button, shift, x, y);
    }
    return;
  }

  if (button == kRight) {
    std::int32_t toolbarIndex = 0;
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    const PointerMove redrawCursor = [this](int b, int sh, float px, float py) { Pic0_MouseMove(b, sh, px, py); };
    StepNoteValueOnRightClick(NoteValueStep, toolbarIndex, button, shift, fx, fy, redrawCursor);
    if (NoteDrag.moved) NoteDrag.valueAsked = true;
    return;
  }

  if (button != kLeft) return;
  if (DropHeldNote(drag, x, y)) return;
  PlacementPoint = {RoundHalfEven(x), RoundHalfEven(y)};
  const std::uint64_t before = UndoStepSerial();
  PlaceSymbolAtPoint(Settings.Int(si::StackIntoChords) != 0 ? 1 : 0);
  ClickStepSerial = UndoStepSerial() != before ? UndoStepSerial() : 0;
}

void MainWindow::Pic0_MouseMove(int button, int shift, double x, double y) {
  if (Settings.Int(si::MidiKeyboardEntry) == 1) return;
  if (y > kPaletteHideY && Toolbar1[5] != nullptr && !Toolbar1[5]->isHidden()) Toolbar1[5]->hide();
  if (!SymbolDragActive) Pic0->unsetCursor();
  CursorSprite sprite(Pic0->Surface(), *picCopy);

  const std::optional<CellUnderPoint> cell = CellAtPoint(x, y);
  if (!cell) {
    // Outside the rows the cursor has no cell to stand on.
    Settings[si::PointerScreenPos + 1] = static_cast<float>(x);
    Settings[si::PointerScreenPos] = static_cast<float>(y);
    sprite.Hide();
    return;
  }
  const int d = cell->displayRow, r = cell->row, c = cell->column, s = cell->slot;
  const double px = ColumnToX(c, r) / 15.0;
  double py = SlotToY(s, d) / 15.0;

  if (NoteDrag.held && Settings.Int(si::LeftButtonDown) == 1 && (r != NoteDrag.row || s != NoteDrag.slot))
    NoteDrag.moved = true;
  FollowOctaveCursor(s);
  if (SlidingSelectionApplies(s, y, PressY)) ApplySlidingSelection(s);

  if (Settings.Int(si::MouseButtonHeld) == 1) {
    SendMousePreviewNoteOff();
    SlidePreviewActive = 1;
    Pic0_MouseDown(button, shift, x, y);
    SlidePreviewActive = 0;
  } else {
    Settings[si::PointerStatusShown] = 0;
    PointerOverRow(r);
  }

  if (ArcStartHeld(r)) py = SlotToY(Settings[si::ArcStartSlot], d) / 15.0;

  if (Settings.Int(si::ConvertPickMode) == 1 && x < static_cast<double>(ColumnWidth(r)) * FirstNoteColumn)
    QCursor::setPos(Pic0->mapToGlobal(QPoint(8 * FirstNoteColumn, RoundHalfEven(y / 15.0))));

  Settings[si::PointerScreenPos + 1] = static_cast<float>(x);
  Settings[si::PointerScreenPos] = static_cast<float>(y);

  sprite.MoveTo(px, py, [&] { DrawLedgerLines(c, s, r, d); });
}

void MainWindow::Pic0_DblClick() {
  if (Settings.Int(si::PlayStatus) != 0 || Settings.Int(si::PopupShown) == 1 || Settings.Int(si::LeftButtonDown) == 1)
    return;
  Settings[si::CursorSpriteErased] = 1;
  EraseCellAtPlacementPoint();
}

void MainWindow::Pic0_DragDrop(double x, double y) { DropDraggedSymbol(x, y); }

}  // namespace lor
