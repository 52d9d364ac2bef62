#include "dialogs/layout/PartOutputWindow.h"
#include "mainwin/menus/ToolsMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>

#include "core/Settings.h"
#include "edit/BlockEdit.h"
#include "edit/ToolbarCommand.h"
#include "mainwin/MainWindow.h"
#include "mainwin/menus/MenuItems.h"
#include "marks/BarLines.h"
#include "playback/PerformanceCompiler.h"
#include "playback/VoiceCompiler.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

constexpr float kCheckpointStep = 5;
constexpr float kCheckpointLeast = 5;
constexpr float kCheckpointMost = 100;

void SetShortcut(MainWindow& form, const char* name, QKeyCombination keys) {
  if (QAction* item = form.Menu(QString::fromUtf8(name))) item->setShortcut(QKeySequence(keys));
}

// A display switch: flips the value, marks the item while it is 1.
void ConnectDisplaySwitch(MainWindow& form, const char* name, int index) {
  if (QAction* item = form.Menu(QString::fromUtf8(name))) item->setCheckable(true);
  OnItem(form, name, [&form, name, index] {
    Settings.Toggle(index);
    Mark(form, name, Settings.Int(index) == 1);
    RedrawPage(0);
  });
}

void ShowCheckpointInterval(MainWindow& form) { form.StatusPanels[0]->setText(CheckpointStatusText()); }

// Opening the menu names the two checkpoint items after the interval.
void RenameCheckpointItems(MainWindow& form) {
  const QString interval = QString::number(Settings[si::CheckpointInterval]);
  form.Menu(QStringLiteral("JWGYF"))->setText(interval + QString::fromUtf8(" 加五个音符"));
  form.Menu(QStringLiteral("JIANWGYF"))->setText(interval + QString::fromUtf8(" 减五个音符"));
}

}  // namespace

QString CheckpointStatusText() {
  const float interval = Settings[si::CheckpointInterval];
  // Numbers in status texts carry a blank where a minus sign would stand.
  const QString number = (interval < 0 ? QString() : QStringLiteral(" ")) + QString::number(interval);
  return QString::fromUtf8("系统信息:调试音符数 =") + number;
}

void ConnectToolsMenu(MainWindow& form) {
  OnItem(form, "jccw", [] {
    Settings.Toggle(si::ShowDurationCheck);
    CompileScore();
    RedrawPage(0);
  });
  OnItem(form, "kusjcu", [] { DeleteMarkedBlock(); });
  SetShortcut(form, "kusjcu", Qt::CTRL | Qt::Key_G);
  OnItem(form, "undofh", [] { ToolbarCommand("a53", 2); });
  OnItem(form, "redofh", [] { ToolbarCommand("a54", 2); });
  SetShortcut(form, "undofh", Qt::CTRL | Qt::Key_Z);
  SetShortcut(form, "redofh", Qt::CTRL | Qt::Key_A);
  // Nothing to undo or redo yet; the undo ring enables them as it fills.
  DisableItems(form, {"undofh", "redofh"});
  OnItem(form, "fpscgn", [] { ShowPartOutputWindow(); });
  OnItem(form, "jxjx", [] {
    AddBarLines();
    RedrawPage(0);
  });
  // Lorstaff's window has the item. The rests are written into the score,
  // so it counts as changed.
  OnItem(form, "zdbqxz", [] {
    AutoFillRests();
    Settings[si::ScoreModified] = 1;
  });

  OnItem(form, "ZDDD", [&form] {
    Settings.Toggle(si::AutoFlip);
    Mark(form, "ZDDD", Settings.Int(si::AutoFlip) == 1);
  });
  SetShortcut(form, "ZDDD", Qt::CTRL | Qt::Key_D);

  ConnectDisplaySwitch(form, "CCYF", si::PureNotes);
  ConnectDisplaySwitch(form, "LXTS", si::HideControlMarks);
  SetShortcut(form, "CCYF", Qt::CTRL | Qt::Key_Y);
  SetShortcut(form, "LXTS", Qt::CTRL | Qt::Key_T);

  OnItem(form, "JWGYF", [&form] {
    if (Settings[si::CheckpointInterval] < kCheckpointMost) Settings[si::CheckpointInterval] += kCheckpointStep;
    ShowCheckpointInterval(form);
  });
  OnItem(form, "JIANWGYF", [&form] {
    if (Settings[si::CheckpointInterval] > kCheckpointLeast) Settings[si::CheckpointInterval] -= kCheckpointStep;
    ShowCheckpointInterval(form);
  });
  SetShortcut(form, "JWGYF", Qt::CTRL | Qt::Key_W);
  SetShortcut(form, "JIANWGYF", Qt::CTRL | Qt::Key_E);
  OnOpen(form, "M4", [&form] { RenameCheckpointItems(form); });
}

}  // namespace lor
