// Lorstaff's toolbars besides the tool rows and palettes, in a row under
// the tool rows: the note values Toolbar1(30) ("a0", "a-1".."a-9"), the
// voice modes, row shifts and lyrics Toolbar1(31) ("a-10".."a-19"), the
// note kinds Toolbar4 ("a0".."a9", `SelectNoteKind`) and the drawing
// toolbar Toolbar3 ("弧线", "直线"), which the drawing lock shows.
// Buttons without a command ("a0", "a-8", "a-9", "a-17".."a-19" and the
// note kind "a0") exist for the dispatcher's pressed state but stay hidden.
#include <QAction>
#include <QScrollBar>
#include <QToolBar>
#include <map>

#include "core/Settings.h"
#include "core/ToolState.h"
#include "edit/StaffNoteEntry.h"
#include "lorstaff/ui/NoteKindChoice.h"
#include "lorstaff/ui/StaffToolbarIcons.h"
#include "mainwin/DeferredIcon.h"
#include "mainwin/MainWindow.h"
#include "mainwin/StaffNoteIcons.h"
#include "mainwin/ToolRows.h"
#include "platform/qt/PictureBox.h"

namespace lor {

namespace {

constexpr int kNoteValueToolbar = 30;
constexpr int kVoiceModeToolbar = 31;
// The drawing toolbar's arc and straight-line tools and their cursor.
constexpr std::int32_t kArcTool = 30;
constexpr std::int32_t kStraightLineTool = 31;
constexpr std::int32_t kDrawingCursor = 120;

QString Key(int n) { return QString("a%1").arg(n); }

// The note-value buttons "a-1".."a-7" show rests while the rest kind is
// chosen, notes otherwise; the note-kind buttons work as a radio group.
void ShowNoteKind(MainWindow& form, int kind) {
  const bool rest = kind == kNoteKindRest;
  for (int value = 1; value <= 7; ++value) {
    QAction* button = form.ToolButton(Key(-value));
    button->setIcon(DeferredIcon([value, rest] { return icons::NoteValueIcon(value, rest); }, QSize(22, 22)));
    const QString name = icons::NoteValueName(value, rest);
    button->setToolTip(form.ToolTipWithShortcut(Key(-value), name));
  }
  for (int k = 0; k < static_cast<int>(form.NoteKindButtons.size()); ++k)
    form.NoteKindButtons[static_cast<std::size_t>(k)]->setChecked(k == kind);
}

QToolBar* NewToolbar(QWidget* area, const char* name) {
  auto* bar = new QToolBar(area);
  bar->setObjectName(name);
  bar->setIconSize(QSize(22, 22));
  return bar;
}

}  // namespace

void lorstaff::SelectNoteKind(MainWindow& form, int kind) {
  CurrentNoteKind = kind;
  ShowNoteKind(form, kind);
}

void MainWindow::BuildEditionToolbars() {
  QWidget* area = centralWidget();
  std::map<QString, QString> tips;
  for (const KeyedText& entry : EditionToolTips()) tips[QString::fromUtf8(entry.key)] = QString::fromUtf8(entry.text);

  NoteValueToolbar = NewToolbar(area, "Toolbar1(30)");
  for (int n = 0; n >= -9; --n) {
    const bool value = n <= -1 && n >= -7;
    AddToolButton(NoteValueToolbar, kNoteValueToolbar, Key(n), QIcon(), Key(n))->setVisible(value);
  }

  VoiceModeToolbar = NewToolbar(area, "Toolbar1(31)");
  for (int n : {-13, -14, -15, -16, -10, -11, -12, -17, -18, -19}) {
    const QString key = Key(n);
    const bool shown = tips.count(key) != 0;
    const QIcon icon = lorstaff::HasStaffButtonIcon(key)
                           ? DeferredIcon([key] { return lorstaff::StaffButtonIcon(key); }, QSize(22, 22))
                           : QIcon();
    QAction* button =
        AddToolButton(VoiceModeToolbar, kVoiceModeToolbar, key, icon, ToolTipWithShortcut(key, shown ? tips.at(key) : key));
    button->setVisible(shown);
  }

  Toolbar4 = NewToolbar(area, "Toolbar4");
  for (int kind = 0; kind <= 9; ++kind) {
    const QString tip = QString::fromUtf8(kind == 1 ? "普通音符" : kind == kNoteKindRest ? "休止符号" : "鼓符头");
    QAction* button = Toolbar4->addAction(
        kind == 0 ? QIcon() : DeferredIcon([kind] { return lorstaff::NoteKindIcon(kind); }, QSize(22, 22)), tip);
    button->setObjectName(Key(kind));
    button->setCheckable(true);
    button->setVisible(kind != 0);
    connect(button, &QAction::triggered, this, [this, kind] { lorstaff::SelectNoteKind(*this, kind); });
    NoteKindButtons[static_cast<std::size_t>(kind)] = button;
  }

  Toolbar3 = NewToolbar(area, "Toolbar3");
  for (std::int32_t tool : {kArcTool, kStraightLineTool}) {
    QAction* button = Toolbar3->addAction(QString::fromUtf8(tool == kArcTool ? "弧线" : "直线"));
    button->setObjectName(button->text());
    button->setCheckable(true);
    connect(button, &QAction::triggered, this, [this, tool, button] {
      CurrentTool = tool;
      CursorId = kDrawingCursor;
      // A tool used for the first time starts armed: its first click
      // places the line's start rather than ending a line never begun.
      if (Settings.Int(si::CurveToolState + tool) == 0) Settings[si::CurveToolState + tool] = 2;
      for (QAction* other : Toolbar3->actions()) other->setChecked(other == button);
    });
  }
  Toolbar3->hide();
  ShowNoteKind(*this, CurrentNoteKind);

  // One row under the tool rows; the score picture starts below it.
  const int rowHeight = Toolbar1[0]->height();
  const int top = Toolbar1[2]->y() + Toolbar1[2]->height();
  int left = 0;
  for (QToolBar* bar : {NoteValueToolbar, VoiceModeToolbar, Toolbar4, Toolbar3}) {
    const int width = bar->sizeHint().width();
    bar->setGeometry(left, top, width, rowHeight);
    left += width + rowHeight / 2;
  }
  Pic0->move(Pic0->x(), top + rowHeight);
  VScroll1->move(VScroll1->x(), top + rowHeight);
}

}  // namespace lor
