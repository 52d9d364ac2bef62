/*
 * Builds the grace-note window and ties each button to a small action. The digit, octave and line
 * buttons only set GraceChoices; an entry button then has EnterGraceNote write those choices to
 * the grid, so the choices must be made first. Since the grid is changed at once, OK has nothing
 * left to store. On closing, done makes the last check for a missing first note.
 */
#include "dialogs/marksdialogs/GraceNoteWindow.h"

#include <QApplication>
#include <QPushButton>
#include <functional>

#include "dialogs/DialogPlacement.h"
#include "dialogs/marksdialogs/GraceGroupEdits.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "texts/WindowTexts.h"

namespace lor {

namespace {

enum ButtonSize { kSmall, kClear, kWide, kConfirm };

// Sizes are in twips and are turned into pixels by AddButton: 375 twips become 25 pixels.
QSize SizeOf(ButtonSize size) {
  switch (size) {
    case kSmall: return {375, 375};
    case kClear: return {615, 375};
    case kWide: return {1215, 375};
    case kConfirm: return {855, 375};
  }
  // Reached only with a value outside the enum.
  return {};
}

// Creation order is the Tab order: the choices beyond the right edge can
// be reached only that way.
QPushButton* AddButton(QWidget& window, const QString& name, const QString& caption, int left, int top, ButtonSize size,
                       std::function<void()> action) {
  auto* button = new QPushButton(caption, &window);
  button->setObjectName(name);
  // Push buttons in a dialog otherwise react to Enter when they have the focus, and here that
  // could write or clear a note.
  button->setAutoDefault(false);
  const QSize twips = SizeOf(size);
  button->setGeometry(Px(left), Px(top), Px(twips.width()), Px(twips.height()));
  QObject::connect(button, &QPushButton::clicked, &window, std::move(action));
  return button;
}

}  // namespace

GraceNoteWindow::GraceNoteWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("Form9");
  MakeFixedDialog(*this);

  struct Choice {
    int index;
    const char* caption;
    int left;
    int top;
  };
  const Choice octaves[] = {{0, ".", 1020, 120}, {1, ":", 1380, 120}, {3, ".", 3150, 120},
                            {4, ":", 3510, 120}, {2, "", 6990, 1860}, {5, ": .", 7080, 900}};
  // Indices 2 and 5, beyond the right edge, are the three-octave marks.
  const int octaveOfIndex[] = {1, 2, 5, 3, 4, 6};
  for (const Choice& c : octaves) {
    // Copied into the lambda, which outlives the table.
    const int octave = octaveOfIndex[c.index];
    AddButton(*this, IndexedName("Command8", c.index), QString::fromUtf8(c.caption), c.left, c.top, kSmall,
              [octave] { GraceChoices.GraceOctave = octave; });
  }
  AddButton(*this, "Command10", {}, 4140, 120, kClear, [] { GraceChoices.GraceOctave = 0; });

  // The degree is stored as a single bit: the button "1" gives 1 << 0 = 1, "7" gives 1 << 6 = 64,
  // and the last one, "0", gives 1 << 7 = 128 for a rest.
  for (int i = 0; i < 8; ++i) {
    const QString caption = i < 7 ? QString::number(i + 1) : QStringLiteral("0");
    AddButton(*this, IndexedName("Command7", i), caption, 1020 + 360 * i, 600, kSmall,
              [i] { GraceChoices.GraceDegree = 1 << i; });
  }
  AddButton(*this, "Command12", {}, 4140, 600, kClear, [] { GraceChoices.GraceDegree = 0; });

  const Choice lines[] = {{0, "-", 1020, 1080}, {1, "=", 1380, 1080}, {2, "= -", 7050, 2610}};
  for (const Choice& c : lines) {
    // Index 0 means one underline, so the last button, index 2, sets 3.
    const int count = c.index + 1;
    AddButton(*this, IndexedName("Command9", c.index), QString::fromUtf8(c.caption), c.left, c.top, kSmall,
              [count] { GraceChoices.GraceLines = count; });
  }
  AddButton(*this, "Command11", {}, 4140, 1080, kClear, [] { GraceChoices.GraceLines = 0; });

  AddButton(*this, "Command1", {}, 180, 1680, kWide, [] { EnterGraceNote(1); });
  AddButton(*this, "Command2", {}, 1560, 1680, kWide, [] { EnterGraceNote(2); });
  AddButton(*this, "Command16", QStringLiteral("输入第三音"), 2970, 1680, kWide, [] { EnterGraceNote(3); });
  AddButton(*this, "Command18", QStringLiteral("输入第四音"), 4380, 1680, kWide, [] { EnterGraceNote(4); });
  AddButton(*this, "Command3", {}, 180, 2280, kWide, [] { ClearGraceFirstPair(); });
  AddButton(*this, "Command4", {}, 1560, 2280, kWide, [] { ClearGraceNote(2); });
  AddButton(*this, "Command15", QStringLiteral("清除第三音"), 2970, 2280, kWide, [] { ClearGraceNote(3); });
  AddButton(*this, "Command17", QStringLiteral("清除第四音"), 4380, 2280, kWide, [] { ClearGraceNote(4); });
  AddButton(*this, "Command13", {}, 1350, 2970, kWide, [] { SetGraceMark(kGraceBefore); });
  AddButton(*this, "Command14", {}, 3090, 2940, kWide, [] { SetGraceMark(kGraceAfter); });
  AddButton(*this, "Command5", {}, 1770, 3780, kConfirm, [this] { accept(); });
  // Cancel empties the first pair even when note 1 has been entered, while Escape and the close
  // box keep a group that has its first note.
  AddButton(*this, "Command6", {}, 2970, 3780, kConfirm, [this] {
    ClearGraceFirstPair();
    reject();
  });

  ApplyTextsForm9(*this);
  // The outer size is 5880 x 4440 twips; this is the inside of it.
  setFixedSize(Px(5790), Px(4230));
  CentreOnScreen(*this);
}

void GraceNoteWindow::done(int result) {
  // Must come before the base call, which ends exec: the caller then finds the grid already in its
  // final state.
  DropGroupWithoutFirstNote();
  QDialog::done(result);
}

void ShowGraceNoteWindow(QWidget* parent) {
  GraceNoteWindow window(parent);
  window.exec();
}

void InstallGraceWindowHooks() {
  // The parent is looked up each time the tool opens the window, not when the hook is installed.
  // With no active window the dialog has no parent.
  PlaceUi.ShowGraceWindow = [] { ShowGraceNoteWindow(QApplication::activeWindow()); };
}

}  // namespace lor
