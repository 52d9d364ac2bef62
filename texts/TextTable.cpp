/*
 * Carries out a text table on a live window. ApplyTextTable walks the entries in order and passes
 * each to a helper by its property; the helper finds the control by object name and picks the
 * setter that fits its actual widget class. A missing control, or one of a class the helper
 * doesn't handle, is passed over silently, so a misspelt target gives no error.
 */
#include "texts/TextTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace lor {

namespace {

void SetCaption(QWidget& window, const QString& name, const QString& text) {
  // Menu items are actions; a submenu's action carries the same name as the
  // menu itself, so the action is looked up first.
  if (auto* action = window.findChild<QAction*>(name)) {
    action->setText(text);
    return;
  }
  // When nothing is found the pointer is null, and qobject_cast of null yields null, so the whole
  // chain falls through without a separate check.
  QWidget* control = window.findChild<QWidget*>(name);
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
    group->setTitle(text);
  } else if (auto* menu = qobject_cast<QMenu*>(control)) {
    menu->setTitle(text);
  }
}

// Signals stay on here, so handlers connected to textChanged and the like run while the table is
// applied.
void SetText(QWidget& window, const QString& name, const QString& text) {
  QWidget* control = window.findChild<QWidget*>(name);
  if (auto* line = qobject_cast<QLineEdit*>(control)) {
    line->setText(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    // A fixed-list combo has no edit line; its text shows while nothing is
    // chosen.
    if (combo->isEditable()) {
      combo->setEditText(text);
    } else {
      combo->setPlaceholderText(text);
    }
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
    plain->setPlainText(text);
  } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
    // Plain text is set even on a rich editor, so characters such as "<" show as written and
    // aren't read as markup.
    rich->setPlainText(text);
  }
}

void SetListItem(QWidget& window, const QString& name, int item, const QString& text) {
  QWidget* control = window.findChild<QWidget*>(name);
  if (auto* list = qobject_cast<QListWidget*>(control)) {
    // QListWidget::item returns null for a row out of range, which covers negative and too large
    // indexes.
    if (QListWidgetItem* entry = list->item(item)) entry->setText(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    if (item >= 0 && item < combo->count()) combo->setItemText(item, text);
  }
}

}  // namespace

void ApplyTextTable(QWidget& window, const TextTable& table) {
  for (const TextAssignment& entry : table) {
    const QString name = QString::fromStdString(entry.target);
    const QString text = QString::fromStdString(entry.text);
    switch (entry.property) {
      case TextProperty::Caption:
        // An empty target stands for the window itself, as TitleOf produces it.
        if (name.isEmpty()) {
          window.setWindowTitle(text);
        } else {
          SetCaption(window, name, text);
        }
        break;
      case TextProperty::Text:
        SetText(window, name, text);
        break;
      case TextProperty::ListItem:
        SetListItem(window, name, entry.item, text);
        break;
    }
  }
}

}  // namespace lor
