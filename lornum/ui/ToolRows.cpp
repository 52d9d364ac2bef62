// Lornum's tool rows (Toolbar1(0..2)): the keys of each row, the icons of
// numbered notation, the shared tooltips as they are. A staff row of a
// mixed score is written with staff values: the second row holds them
// (Toolbar1(30), "a-1".."a-7") in the place of the seven degrees, shown
// while a staff row is worked on.
#include <QAction>
#include <QToolBar>

#include "edit/EditorUi.h"
#include "mainwin/DeferredIcon.h"
#include "mainwin/MainWindow.h"
#include "mainwin/StaffNoteIcons.h"
#include "mainwin/ToolRows.h"
#include "mainwin/ToolbarButtonIcons.h"

namespace lor {

namespace {

constexpr int kStaffValueToolbar = 30;
constexpr const char* kDegreeKeys[] = {"a31", "a32", "a33", "a34", "a35", "a36", "a30"};

QString StaffValueKey(int value) { return QStringLiteral("a-%1").arg(value); }

void ShowNoteToolsOfRow(MainWindow& form, bool staffRow) {
  for (const char* key : kDegreeKeys) form.ToolButton(QString::fromLatin1(key))->setVisible(!staffRow);
  for (int value = 1; value <= 7; ++value) form.ToolButton(StaffValueKey(value))->setVisible(staffRow);
}

}  // namespace

const std::array<const char*, 3>& ToolRowKeys() {
  static const std::array<const char*, 3> rows = {
      "a1 a2 a20 a84 a3 a4 a5 a6 | a55 a8 a7 a9 a10 a56 | a14 a15 a16 a17 a38 a73 a74 a76 a77 a43 a44 | a18 a19 a24",
      "a31 a32 a33 a34 a35 a36 a30 a37 a87 | a45 a46 a71 a69 a70 | a13 a78 a81 a61 a62 a63 a64 a65 a66 a41 | "
      "a11 a12 a39 a47 a83 a42 a72 a48 a86 a29",
      "a23 a22 a21 a82 a67 a68 | a25 a26 a49 a50 a27 a28 a40 a51 a52 a60 | a53 a54 a57 a58 a59 | a96 a97 a98 a99 a100",
  };
  return rows;
}

QIcon ToolRowIcon(const QString& key) { return ToolbarButtonIcon(key); }

const std::vector<KeyedText>& EditionToolTips() {
  static const std::vector<KeyedText> none;
  return none;
}

void MainWindow::BuildEditionToolbars() {
  QToolBar* row = Toolbar1[1];
  QAction* rest = ToolButton(QStringLiteral("a37"));
  for (int value = 1; value <= 7; ++value) {
    const QString key = StaffValueKey(value);
    QAction* button = AddToolButton(row, kStaffValueToolbar, key,
                                    DeferredIcon([value] { return icons::NoteValueIcon(value, false); }, QSize(22, 22)),
                                    ToolTipWithShortcut(key, icons::NoteValueName(value, false)));
    // In the degrees' place, before the rest.
    row->removeAction(button);
    row->insertAction(rest, button);
    button->setVisible(false);
  }
  EditorUi.ShowNoteToolsOfRow = [](bool staffRow) {
    if (MainFormExists()) ShowNoteToolsOfRow(MainForm(), staffRow);
  };
}

}  // namespace lor
