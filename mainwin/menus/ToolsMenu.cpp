#include "dialogs/layout/PartOutputWindow.h"
#include "mainwin/menus/ToolsMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>

#include "core/Helpers.h"
#include "core/Settings.h"
#include "edit/BlockEdit.h"
#include "edit/ToolbarCommand.h"
#include "mainwin/MainWindow.h"
#include "mainwin/menus/MenuItems.h"
#include "marks/BarLines.h"
#include "marks/Reflow.h"
#include "platform/Dialogs.h"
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

constexpr const char* kBeautifyStaffOnly = "美化乐谱整理简谱行的音符间距；这首乐曲没有简谱行，不能美化。";
constexpr const char* kBeautifyNeedsBars =
    "美化乐谱按自动小节线的宽度整理音符间距，这首乐曲（例如调入的MIDI乐曲）还没有自动小节线。"
    "请先用“可心工具 → 加小节线”加上小节线，再美化乐谱。";

// "美化乐谱": the automatic re-layout of the numbered rows (bars of equal
// width, notes spaced by their values, beats grouped), as one undo step;
// a score it cannot tidy is told why instead of being left unchanged in
// silence.
void BeautifyScore() {
  if (ScoreNotationKind() == 2) {
    MsgBox(kBeautifyStaffOnly, vbOKOnly | vbInformation);
    return;
  }
  if (!ReflowScore()) MsgBox(kBeautifyNeedsBars, vbOKOnly | vbInformation);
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
  OnItem(form, "mhyp", [] { BeautifyScore(); });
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
