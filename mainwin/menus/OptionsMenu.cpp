/*
 * Binds the items of the options menu to values in Settings and keeps their check marks in step.
 * Two tables describe them: switches, which flip one value, and choice groups, where an item
 * stores its own value and takes the mark from the others. ConnectOptionsMenu walks both tables
 * and connects a handler per item; the handler writes the value first, then sets the marks, then
 * redraws the page if its row asks for it. The colour items work apart from the tables, on
 * MainWindowOptions, after a dialog.
 */
#include "dialogs/linestyle/BarNumberStyleDialog.h"
#include "dialogs/linestyle/FineTuneDialog.h"
#include "mainwin/menus/OptionsMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/PageGeometry.h"
#include "core/Settings.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MainWindowOptions.h"
#include "mainwin/menus/MenuItems.h"
#include "mainwin/menus/ScoreBackground.h"
#include "texts/MessageTexts.h"
#include "platform/Dialogs.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

// When a switch shows its check mark, from the value after the flip.
enum class MarkRule { Always, WhenZero, WhenNotZero, WhenNotOne };

// With WhenZero the mark means a stored 0: "zdpdxjsz" is marked at 0, and the click that makes it
// 1 clears the mark. WhenNotOne also marks values other than 0 and 1.
bool Marked(MarkRule rule, int value) {
  switch (rule) {
    case MarkRule::WhenZero: return value == 0;
    case MarkRule::WhenNotZero: return value != 0;
    case MarkRule::WhenNotOne: return value != 1;
    case MarkRule::Always: break;
  }
  return true;
}

// An item that flips one value between 0 and 1.
struct Switch {
  const char* name;
  int index;
  MarkRule mark;
  bool redraw;
};

constexpr Switch kSwitches[] = {
    {"scxz", si::ProtectMode, MarkRule::Always, false},
    {"zdpdxjsz", si::AutoBarCheckOff, MarkRule::WhenZero, false},
    {"zdjclxlx", si::AutoLineTypeCheck, MarkRule::WhenZero, false},
    {"xsztxjbh", si::HideMeterChanges, MarkRule::WhenZero, true},
    {"yxhdqy", si::SlideToPick, MarkRule::WhenZero, false},
    {"Xsys", si::LayoutOptions + 2, MarkRule::WhenNotZero, true},
    {"clgc", si::ProcessLyrics, MarkRule::WhenNotOne, true},
    {"GZFY", si::AuditionOff, MarkRule::WhenNotOne, false},
    {"ymqh", si::PageSwitch, MarkRule::WhenNotOne, false},
    {"XSFM", si::ShowCover, MarkRule::WhenZero, false},
};

// What follows a choice besides its marks.
enum class After { Nothing, Redraw, ResetTitle };

// An item that sets one value; the items of a group share the value and
// only the chosen one is marked.
struct Choice {
  const char* name;
  // Called at the moment of choice, so an item can work out its number then, as "yihh" does from
  // the current columns.
  std::function<float()> value;
};

struct ChoiceGroup {
  int index;
  std::vector<Choice> items;
  After after;
};

std::function<float()> Fixed(float value) {
  return [value] { return value; };
}

std::vector<Choice> InsertDeleteChoices() {
  static const char* const kNames[10] = {"crsc1(0)", "crsc1(1)", "crsc1(2)", "crsc1(3)", "crsc1(4)",
                                         "crsc1(5)", "crsc1(6)", "crsc1(7)", "crsc1(8)", "crsc1(9)"};
  std::vector<Choice> items;
  // The stored count is the index plus one: "crsc1(0)" stores 1 and "crsc1(9)" stores 10.
  for (int i = 0; i < 10; ++i) items.push_back({kNames[i], Fixed(static_cast<float>(i + 1))});
  // "一行": the columns of one line of the current page.
  items.push_back({"yihh", [] { return static_cast<float>(ColumnCount - FirstColumn); }});
  return items;
}

const std::vector<ChoiceGroup>& ChoiceGroups() {
  // Static, because the menu handlers keep references to these groups and choices long after
  // ConnectOptionsMenu returns; a local vector would leave them dangling.
  static const std::vector<ChoiceGroup> groups = {
      {si::LineColourChoice, {{"BZS", Fixed(0)}, {"LJSE", Fixed(1)}}, After::Redraw},
      {si::TieProcessPasses, {{"CLYC", Fixed(0)}, {"CLDC", Fixed(1)}}, After::Nothing},
      {si::OptimiseMemory, {{"YHSD", Fixed(0)}, {"YHNC", Fixed(1)}}, After::Nothing},
      {si::ClefAddManual, {{"ZDTJ", Fixed(0)}, {"SDTJ", Fixed(1)}}, After::Nothing},
      {si::InsertDeleteCount, InsertDeleteChoices(), After::Nothing},
      {si::ModeTwoBeyondBar, {{"fsezys", Fixed(0)}, {"fsezyw", Fixed(1)}}, After::Nothing},
      {si::BarsPerLine, {{"bzdtj", Fixed(-1)}, {"ssyf", Fixed(0)}, {"sbyf", Fixed(1)}, {"yhwxj", Fixed(2)}},
       After::Nothing},
      {si::StackIntoChords, {{"zjqd", Fixed(0)}, {"zddj", Fixed(1)}}, After::Nothing},
      {si::ScrollByVoices, {{"ashyygd", Fixed(0)}, {"gjsbsjd", Fixed(1)}}, After::Nothing},
      {si::MarqueeStepMs, {{"PTJS", Fixed(500)}, {"KSJS", Fixed(200)}, {"TZJS", Fixed(0)}}, After::ResetTitle},
      // Lorstaff's tie style; Lornum's window has no items for it.
      {si::TieStyle, {{"ZRLX", Fixed(0)}, {"SPLX", Fixed(1)}}, After::Redraw},
  };
  return groups;
}

void Choose(MainWindow& form, const ChoiceGroup& group, const Choice& chosen) {
  Settings[group.index] = chosen.value();
  // The chosen item is known by its address, so `chosen` must be an element of this very group,
  // not a copy. It is marked even if it was marked before, because Qt unticks a checkable item
  // that is clicked while ticked.
  for (const Choice& item : group.items) Mark(form, item.name, &item == &chosen);
  switch (group.after) {
    case After::Redraw: RedrawPage(0); break;
    // The marquee may have left its text in the caption.
    case After::ResetTitle: form.ClearTitleMarquee(); break;
    case After::Nothing: break;
  }
}

// The colour dialog, starting at `colour`; false (nothing changed) when
// cancelled.
bool AskColour(std::int32_t& colour) {
  // Only the low 24 bits go into the dialog and come back, so a stored -1 starts at 0xFFFFFF and
  // the result is never negative.
  std::uint32_t bgr = static_cast<std::uint32_t>(colour) & 0xFFFFFFu;
  if (!ShowColorDialog(bgr)) return false;
  colour = static_cast<std::int32_t>(bgr & 0xFFFFFFu);
  return true;
}

void ConnectColourItems(MainWindow& form) {
  OnItem(form, "YSSZ2", [&form] {
    // The dialog works on a copy, so a cancel leaves the option as it was. The new colour must
    // reach the surface before the redraw that paints it.
    std::int32_t colour = MainWindowOptions.BackgroundColour;
    if (!AskColour(colour)) return;
    MainWindowOptions.BackgroundColour = colour;
    ApplyBackgroundColour(form);
    Settings[si::CursorSpriteErased] = 1;
    RedrawPage(0);
  });
  OnItem(form, "KCXTYS", [] {
    std::int32_t colour = MainWindowOptions.ExtensionLineColour;
    if (!AskColour(colour)) return;
    MainWindowOptions.ExtensionLineColour = colour;
    Settings[si::CursorSpriteErased] = 1;
    RedrawPage(0);
  });
}

// Items that exist but are never shown, and those of them that are greyed.
void HideItems(MainWindow& form) {
  for (const char* name : {"scxz", "KCXTYS", "LXYS", "Phtj", "sccr", "xjtj", "zidon", "yxhdqy", "XSFM", "HDJS"})
    if (QAction* item = form.Menu(QString::fromUtf8(name))) item->setVisible(false);
  // The menu tree greys what it hides; these two hidden items still answer
  // trigger() like any other.
  for (const char* name : {"scxz", "KCXTYS"})
    if (QAction* item = form.Menu(QString::fromUtf8(name))) item->setEnabled(true);
  DisableItems(form, {"xjtj", "yxhdqy", "HDJS"});
}

}  // namespace

// Called twice for one window, this would connect second handlers, and a switch would flip and
// flip back on a single click.
void ConnectOptionsMenu(MainWindow& form) {
  HideItems(form);
  OnItem(form, "xjxh", [&form] { ShowBarNumberStyleDialog(&form); });
  static const struct {
    const char* name;
    int target;
  } kFineTune[] = {{"zytj", 1}, {"YCTZ", 2}, {"DZJH", 3}, {"PTYFSJ", 4}};
  for (const auto& item : kFineTune) {
    const int target = item.target;
    OnItem(form, item.name, [&form, target] { ShowFineTuneDialog(&form, target); });
  }
  // "sccr" is hidden but still marks the place of the separator.
  if (QMenu* options = SubMenu(form, "xtxx"))
    if (QAction* before = form.Menu(QStringLiteral("sccr"))) options->insertSeparator(before);

  for (const Switch& item : kSwitches) {
    // Checkable comes before Mark, since a Qt action shows a tick only when it is checkable.
    if (QAction* action = form.Menu(QString::fromUtf8(item.name))) action->setCheckable(true);
    Mark(form, item.name, Marked(item.mark, Settings.Int(item.index)));
    OnItem(form, item.name, [&form, item] {
      Settings.Toggle(item.index);
      // Qt has already flipped the tick of the clicked item by now, so the mark is set again from
      // the stored value; for "scxz" this keeps the tick at both 0 and 1.
      Mark(form, item.name, Marked(item.mark, Settings.Int(item.index)));
      if (item.redraw) RedrawPage(0);
    });
  }
  // "强制同步" is offered but changes nothing; its mark stays.
  if (QAction* action = form.Menu(QStringLiteral("qztb"))) action->setCheckable(true);
  Mark(form, "qztb", true);
  // Qt unticks the item on a click, so the handler ticks it again.
  OnItem(form, "qztb", [&form] { Mark(form, "qztb", true); });

  for (const ChoiceGroup& group : ChoiceGroups()) {
    for (const Choice& choice : group.items) {
      if (QAction* action = form.Menu(QString::fromUtf8(choice.name))) action->setCheckable(true);
      OnItem(form, choice.name, [&form, &group, &choice] { Choose(form, group, choice); });
    }
  }
  form.Menu(QStringLiteral("crsc1(0)"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  form.Menu(QStringLiteral("crsc1(4)"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
  form.Menu(QStringLiteral("yihh"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));

  ConnectColourItems(form);
}

}  // namespace lor
