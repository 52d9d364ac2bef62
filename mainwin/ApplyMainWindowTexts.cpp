/*
 * Fills the window's visible texts from UTF-8 tables, matching panels and tabs by position but
 * buttons and menu items by key, so entries without a counterpart in the window are passed over.
 */
#include "mainwin/ApplyMainWindowTexts.h"

#include <QAction>
#include <QLabel>
#include <QTabBar>

#include "mainwin/MainWindow.h"
#include "mainwin/ToolRows.h"
#include "texts/MainWindowTexts.h"
#include "texts/MessageTexts.h"

namespace lor {

namespace {

void SetTip(MainWindow& form, const KeyedText& entry) {
  const QString key = QString::fromUtf8(entry.key);
  // A table may name a button this window does not have; its tip is then dropped.
  if (QAction* button = form.ToolButton(key)) button->setToolTip(form.ToolTipWithShortcut(key, QString::fromUtf8(entry.text)));
}

}  // namespace

void ApplyTextsForm1(MainWindow& form) {
  form.ShowTitle();
  const auto& panels = StatusPanelTexts();
  // Stops at the shorter of the two lists, so a surplus panel keeps its text and a surplus table
  // entry is ignored.
  for (std::size_t i = 0; i < panels.size() && i < form.StatusPanels.size(); ++i) {
    form.StatusPanels[i]->setText(QString::fromUtf8(panels[i].text));
    form.StatusPanels[i]->setToolTip(QString::fromUtf8(panels[i].tooltip));
  }
  const auto& tabs = TabCaptions();
  for (int i = 0; i < form.TabStrip1->count() && i < static_cast<int>(tabs.size()); ++i)
    form.TabStrip1->setTabText(i, QString::fromUtf8(tabs[static_cast<std::size_t>(i)]));
  for (const KeyedText& entry : CursorToolbarTips()) SetTip(form, entry);
  for (const KeyedText& entry : ToolButtonTips()) SetTip(form, entry);
  // The edition's tips come last because a later tip replaces an earlier one for the same button.
  for (const KeyedText& entry : EditionToolTips()) SetTip(form, entry);
  for (const KeyedText& entry : MenuCaptions()) {
    QAction* item = form.Menu(QString::fromUtf8(entry.key));
    if (item == nullptr) continue;
    const QString caption = QString::fromUtf8(entry.text);
    if (caption == "-") {
      // A separator keeping the item's name would show it as a section header.
      item->setSeparator(true);
      item->setText(QString());
    } else {
      item->setText(caption);
    }
  }
}

}  // namespace lor
