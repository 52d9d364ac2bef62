/*
 * Lets the user pick clef, key and scope, and stores each pick straight into KeyDialogClef,
 * KeyDialogSharps and KeyDialogScope. The same three values fill the controls on opening, so the
 * window shows the last picks again. The dialog's result carries nothing: a pick stays even when
 * the window is closed without its OK button.
 */
#include "dialogs/marksdialogs/KeySignatureWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <array>

#include "marks/KeyPlacement.h"

namespace lor {

namespace {

// Ordered from seven sharps down to seven flats, so row r stands for 7 - r sharps. The two
// conversions in the constructor depend on this order.
constexpr std::array<const char*, 15> kKeyNames{"七个升号", "六个升号", "五个升号", "四个升号", "三个升号",
                                                "二个升号", "一个升号", "没有升降", "一个降号", "二个降号",
                                                "三个降号", "四个降号", "五个降号", "六个降号", "七个降号"};

// Button captions for clef codes 0..6.
constexpr std::array<const char*, 7> kClefNames{"高音谱号",   "中音谱号",   "低音谱号",    "打击乐(框)",
                                                "女高音谱号", "次中音谱号", "打击乐(竖线)"};

constexpr const char* kApplyHint =
    "选好谱号和调号后按“确定”，再在乐谱上点一下要设定的声部所在的行，调号就写在该行的开头。";

}  // namespace

KeySignatureWindow::KeySignatureWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("五线谱调号"));
  auto* grid = new QGridLayout(this);
  // The clef in force stays pressed, so the choice can be seen.
  auto* clefs = new QButtonGroup(this);
  // KeyDialogClef holds the clef code plus 10: the value 12 is code 2, the third name and the
  // third grid column.
  for (int index = 10; index <= 16; ++index) {
    auto* button = new QPushButton(QString::fromUtf8(kClefNames[static_cast<std::size_t>(index - 10)]), this);
    button->setObjectName(QStringLiteral("Clef%1").arg(index - 10));
    button->setMinimumSize(39, 42);
    button->setCheckable(true);
    button->setChecked(index == KeyDialogClef);
    // Keeps Enter for the OK button even when a clef button has the focus.
    button->setAutoDefault(false);
    clefs->addButton(button);
    grid->addWidget(button, 0, index - 10);
    connect(button, &QPushButton::clicked, this, [index] { KeyDialogClef = index; });
  }
  auto* list = new QListWidget(this);
  for (const char* name : kKeyNames) list->addItem(QString::fromUtf8(name));
  // Two sharps select row 5 and three flats (-3) row 10. A value outside -7..7 leaves the list
  // without a selection.
  if (KeyDialogSharps >= -7 && KeyDialogSharps <= 7) list->setCurrentRow(7 - KeyDialogSharps);
  grid->addWidget(list, 1, 0, 1, 7);
  // The reverse of the conversion above: row 0 gives 7, row 7 gives 0 and row 14 gives -7.
  connect(list, &QListWidget::itemClicked, this, [list] { KeyDialogSharps = 7 - list->currentRow(); });
  auto* scope = new QCheckBox(QStringLiteral("作用到以后的所有行"), this);
  grid->addWidget(scope, 2, 0, 1, 7);
  // The scope is stored as 0 when ticked and -1 when not.
  connect(scope, &QCheckBox::clicked, this, [scope] { KeyDialogScope = (scope->isChecked() ? 1 : 0) - 1; });
  grid->addWidget(new QLabel(QStringLiteral("附注：一次只能设定一个声部"), this), 3, 0, 1, 7);
  auto* hint = new QLabel(QString::fromUtf8(kApplyHint), this);
  hint->setObjectName(QStringLiteral("ApplyHint"));
  hint->setWordWrap(true);
  grid->addWidget(hint, 4, 0, 1, 7);
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  grid->addWidget(ok, 5, 5, 1, 2);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // Only -1 leaves the box unticked. Setting it from code does not emit clicked, so the stored
  // scope is not written back.
  scope->setChecked(1 + KeyDialogScope != 0);
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move((area.width() - width()) / 2, (area.height() - height()) / 2);
  }
}

void ShowKeySignatureWindow(QWidget* parent) {
  KeySignatureWindow window(parent);
  window.exec();
}

}  // namespace lor
