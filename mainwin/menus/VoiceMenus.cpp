/*
 * Fills and connects the two voice menus from tables that pair an item name with a voice count.
 * ConnectVoiceMenus runs the set-up; after that, handlers tied to the opening of each menu refresh
 * it from Settings, so a count changed elsewhere shows the next time the menu opens. Count items
 * go to ChangeVoiceCount, conversion items to ConvertVoiceLayout. The step-input pair works
 * differently: it is marked again on each click, from StepInputMode.
 */
#include "mainwin/menus/VoiceMenus.h"

#include <QAction>
#include <QMenu>

#include "core/CoreHooks.h"
#include "core/MidiPorts.h"
#include "core/Settings.h"
#include "dialogs/marksdialogs/VoiceLabelWindow.h"
#include "dialogs/titles/TitlesWindow.h"
#include "edit/EditorState.h"
#include "mainwin/MainWindow.h"
#include "mainwin/menus/MenuItems.h"
#include "marks/VoiceLayout.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

struct VoiceItem {
  const char* name;
  int count;
};

// The sixteen count items in menu order.
constexpr VoiceItem kCountItems[16] = {
    {"DSBYY", 1},       {"DSBECZ", 2},      {"声部设置3", 3},   {"DSBSCZ", 4},      {"声部设置5", 5},
    {"声部设置6", 6},   {"声部设置7", 7},   {"JXBCZ", 8},       {"声部设置9", 9},   {"声部设置10", 10},
    {"声部设置11", 11}, {"声部设置12", 12}, {"声部设置13", 13}, {"声部设置14", 14}, {"声部设置15", 15},
    {"slczld", 16},
};

// The count items this menu runs; the others are whole-score commands.
constexpr VoiceItem kOwnCountItems[] = {{"DSBYY", 1}, {"DSBECZ", 2}, {"DSBSCZ", 4}, {"JXBCZ", 8}, {"slczld", 16}};

constexpr VoiceItem kConversionItems[15] = {
    {"ytor", 2},    {"zhd3g", 3},   {"ytos", 4},    {"zhd5g", 5},   {"zhd6g", 6},
    {"zhd7g", 7},   {"ytob", 8},    {"zhd9g", 9},   {"zhd10g", 10}, {"zhd11g", 11},
    {"zhd12g", 12}, {"zhd13g", 13}, {"zhd14g", 14}, {"zhd15g", 15}, {"yto16", 16},
};

// The input-port choice needs its window; without one the item is greyed.
void OfferMidiInChoice(MainWindow& form) {
  if (QAction* item = form.Menu(QStringLiteral("xzmdsrsb")))
    item->setEnabled(static_cast<bool>(Hooks.ShowMidiInPortDialog));
}

// Step input of MIDI-keyboard entry (Lorstaff's window has the items):
// "单步输入(左手键盘右手鼠标)" on, "缺省输入" off; the mark shows the mode.
void MarkStepInput(MainWindow& form) {
  // Any mode other than 1 counts as default input, so exactly one of the two marks is asked for.
  Mark(form, "dbsr", StepInputMode == 1);
  Mark(form, "qssr", StepInputMode != 1);
}

void ConnectStepInputItems(MainWindow& form) {
  for (const char* name : {"dbsr", "qssr"})
    if (QAction* item = form.Menu(QString::fromUtf8(name))) item->setCheckable(true);
  OnItem(form, "dbsr", [&form] {
    StepInputMode = 1;
    MarkStepInput(form);
  });
  OnItem(form, "qssr", [&form] {
    StepInputMode = 0;
    MarkStepInput(form);
  });
  MarkStepInput(form);
}

void SetSeparators(MainWindow& form) {
  QMenu* menu = SubMenu(form, "XXSZ");
  if (menu == nullptr) return;
  // insertSeparator puts the line before the given action, so the counts from 11 up form a group
  // of their own.
  if (QAction* eleven = form.Menu(QString::fromUtf8("声部设置11"))) menu->insertSeparator(eleven);
  // The set-up commands stand apart from the counts.
  if (QAction* line = form.Menu(QStringLiteral("BMSZ"))) line->setSeparator(true);
}

}  // namespace

void MainWindow::false设置() {
  for (const VoiceItem& item : kCountItems) Mark(*this, item.name, false);
}

void MainWindow::XXSZ_Click() {
  // All ticks are cleared first, because the loop below only ever sets one and the tick of the
  // previous count would stay.
  false设置();
  // A fractional or out-of-range count ticks no item.
  const float count = Settings[si::VoiceCount];
  for (const VoiceItem& item : kCountItems)
    if (static_cast<float>(item.count) == count) Mark(*this, item.name, true);
}

// Enables strictly larger counts only: with 4 voices the items for 2, 3 and 4 are greyed and those
// from 5 to 16 can be chosen.
void nxzh_Click(MainWindow& form) {
  const float voices = Settings[si::VoiceCount];
  for (const VoiceItem& item : kConversionItems)
    if (QAction* action = form.Menu(QString::fromUtf8(item.name))) action->setEnabled(item.count > voices);
}

void ConnectVoiceMenus(MainWindow& form) {
  SetSeparators(form);
  for (const VoiceItem& item : kOwnCountItems) {
    // Copied into the handler, which runs long after this loop pass has ended.
    const int count = item.count;
    OnItem(form, item.name, [count] { ChangeVoiceCount(count); });
  }
  OnOpen(form, "XXSZ", [&form] {
    form.XXSZ_Click();
    OfferMidiInChoice(form);
  });
  OnItem(form, "xzmdsrsb", [] { ChooseMidiInPort(); });
  // Also done once here, so the item has the right state before the menu is first opened.
  OfferMidiInChoice(form);
  ConnectStepInputItems(form);
  OnItem(form, "szysbj", [&form] {
    Show音色标记(&form);
    RedrawPage(0);
  });
  OnItem(form, "SZZCZQ", [&form] { ShowTitlesWindow(&form); });

  OnOpen(form, "nxzh", [&form] { nxzh_Click(form); });
  for (const VoiceItem& item : kConversionItems) {
    const int count = item.count;
    // The present count is read at the click, not at connection time, so the conversion starts
    // from the layout the score has by then.
    OnItem(form, item.name, [count] { ConvertVoiceLayout(Settings.Int(si::VoiceCount), count); });
  }
}

}  // namespace lor
