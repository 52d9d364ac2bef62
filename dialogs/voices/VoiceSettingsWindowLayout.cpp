// Construction of the voice window's controls. Captions come from the
// window's text table when it loads; only design texts are set here.
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "dialogs/DialogPlacement.h"
#include "dialogs/voices/DrumView.h"
#include "dialogs/voices/VoiceSettingsWindow.h"

namespace lor {

namespace {

// The instrument and percussion lists are at least this wide, pixels.
constexpr int kListWidth = 190;

// The parent owns the widget, so nothing here deletes it. W needs a constructor that takes just
// the parent.
template <class W>
W* Named(QWidget* parent, const QString& name) {
  auto* w = new W(parent);
  w->setObjectName(name);
  return w;
}

QLabel* Panel(QWidget* parent, const QString& name) {
  auto* label = Named<QLabel>(parent, name);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// The design text stays until something else sets a caption; left out, the label starts empty.
QLabel* Caption(QWidget* parent, const QString& name, const QString& design = QString()) {
  auto* label = Named<QLabel>(parent, name);
  label->setText(design);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// A vertical scroll bar whose top end is its largest value.
QScrollBar* UpwardScroll(QWidget* parent, const QString& name, int lo, int hi, int largeStep) {
  auto* bar = Named<QScrollBar>(parent, name);
  bar->setOrientation(Qt::Vertical);
  bar->setRange(lo, hi);
  bar->setPageStep(largeStep);
  // A vertical scroll bar normally has its smallest value at the top. This flips the picture, and
  // the next line makes wheel-up and Page Up raise the value to match.
  bar->setInvertedAppearance(true);
  bar->setInvertedControls(false);
  bar->setFixedHeight(90);
  return bar;
}

}  // namespace

// The order matters: both build steps add to the outer layout, so it must exist first. The signals
// are connected last because ConnectControls needs every control, and because setting ranges and
// start values would otherwise already run the change handlers.
VoiceSettingsWindow::VoiceSettingsWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("OpenDlg");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(false);
  auto* outer = new QVBoxLayout(this);
  // The window keeps to its size hint: the user cannot resize it, and it grows by itself when
  // FitInstrumentPanels widens a panel or list.
  outer->setSizeConstraint(QLayout::SetFixedSize);
  BuildVoiceRows();
  BuildLowerPart();
  ConnectControls();
}

// Lays out sixteen voices in two halves of eight on one grid of fifteen columns. Row 0 is the
// title, row 1 the group headings, rows 2 to 9 the voices.
void VoiceSettingsWindow::BuildVoiceRows() {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  grid->addWidget(Panel(this, "SSPanel4(3)"), 0, 0, 1, 15);
  // Left column: option, kind, instrument, manner, groups one, two, piano;
  // the right column mirrors it.
  constexpr int kLeftGroups[3] = {4, 5, 6};
  // These are the left columns mirrored, 14 - 4, 14 - 5 and 14 - 6, and must stay in step with the
  // column lambda below.
  constexpr int kRightGroups[3] = {10, 9, 8};
  const char* heads[3] = {"Label18", "Label20", "Label16"};
  for (int k = 0; k < 3; ++k) {
    grid->addWidget(Caption(this, IndexedName(heads[k], 0)), 1, kLeftGroups[k]);
    grid->addWidget(Caption(this, IndexedName(heads[k], 1)), 1, kRightGroups[k]);
  }
  auto* options = new QButtonGroup(this);
  options->setExclusive(true);
  for (int v = 0; v < kRows; ++v) {
    const bool left = v < 8;
    const int row = 2 + v % 8;
    // Voice 10, for example, goes to row 2 + 10 % 8 = 4 on the right: its option button lands in
    // column 14 and its last check box in column 8.
    auto column = [left](int leftColumn) { return left ? leftColumn : 14 - leftColumn; };
    SSOption1[v] = Named<QRadioButton>(this, IndexedName("SSOption1", v));
    options->addButton(SSOption1[v], v);
    SSPanel1[v] = Named<QPushButton>(this, IndexedName("SSPanel1", v));
    SSPanel2[v] = Panel(this, IndexedName("SSPanel2", v));
    // Only the starting width; FitInstrumentPanels sets the final one, which is never below this.
    SSPanel2[v]->setFixedWidth(150);
    SSPanel3[v] = Named<QPushButton>(this, IndexedName("SSPanel3", v));
    // Check2 stands before Check1 on purpose: it is the box for group 1 and Check1 the one for
    // group 2, as ConnectControls passes them.
    Check2[v] = Named<QCheckBox>(this, IndexedName("Check2", v));
    Check1[v] = Named<QCheckBox>(this, IndexedName("Check1", v));
    Check3[v] = Named<QCheckBox>(this, IndexedName("Check3", v));
    grid->addWidget(SSOption1[v], row, column(0));
    grid->addWidget(SSPanel1[v], row, column(1));
    grid->addWidget(SSPanel2[v], row, column(2));
    grid->addWidget(SSPanel3[v], row, column(3));
    grid->addWidget(Check2[v], row, column(4), Qt::AlignCenter);
    grid->addWidget(Check1[v], row, column(5), Qt::AlignCenter);
    grid->addWidget(Check3[v], row, column(6), Qt::AlignCenter);
  }
  // Column 7 holds no widget and separates the two halves.
  grid->setColumnMinimumWidth(7, 16);
  // QLayout itself has no addLayout. The cast is unchecked and relies on the constructor having
  // installed a box layout.
  static_cast<QBoxLayout*>(layout())->addLayout(grid);
}

// Adds two rows under the voices: the scroll bars, lists and drum view, then the strip with the
// bar settings and closing buttons.
void VoiceSettingsWindow::BuildLowerPart() {
  auto* lower = new QHBoxLayout;
  // Beat accents and voice volumes: sixteen numbered scroll bars each.
  auto sixteenBars = [this](int title, const char* numbers, std::array<QScrollBar*, kRows>& bars, const char* barName,
                            std::array<QLabel*, kRows>& values, const char* valueName) {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(1);
    grid->addWidget(Panel(this, IndexedName("SSPanel4", title)), 0, 0, 1, kRows);
    for (int i = 0; i < kRows; ++i) {
      // The visible numbers run from 1 to 16, while the object names and array positions run from
      // 0 to 15.
      grid->addWidget(Caption(this, IndexedName(numbers, i), QString::number(i + 1)), 1, i);
      bars[i] = UpwardScroll(this, IndexedName(barName, i), 0, 120, 10);
      grid->addWidget(bars[i], 2, i, Qt::AlignHCenter);
      values[i] = Caption(this, IndexedName(valueName, i));
      // Three-digit values side by side need the smaller type.
      QFont small = values[i]->font();
      // A 9 point font becomes 7.2 points.
      small.setPointSizeF(small.pointSizeF() * 0.8);
      values[i]->setFont(small);
      grid->addWidget(values[i], 3, i);
    }
    return grid;
  };
  lower->addLayout(sixteenBars(0, "Label12", VScroll1, "VScroll1", Label6, "Label6"));
  lower->addLayout(sixteenBars(1, "Label13", VScroll8, "VScroll8", Label15, "Label15"));

  auto* values = new QGridLayout;
  // Takes the bar and label members by reference and fills them in, so each call both creates the
  // controls and sets the window's pointers to them.
  auto addValue = [&](int column, const char* caption, QScrollBar*& bar, const char* barName, int lo, int hi,
                      int largeStep, QLabel*& label, const char* labelName) {
    values->addWidget(Caption(this, caption), 0, column);
    bar = UpwardScroll(this, barName, lo, hi, largeStep);
    values->addWidget(bar, 1, column, Qt::AlignHCenter);
    label = Caption(this, labelName);
    values->addWidget(label, 2, column);
  };
  // A new scroll bar stands at 0, so a range that begins higher moves it to its lower end: this
  // one starts at 20, the two ranges from 1 start at 1.
  addValue(0, "Label1", VScroll3, "VScroll3", 20, 600, 30, Label11, "Label11");
  addValue(1, "Label3", VScroll5, "VScroll5", -3, 3, 1, Label8, "Label8");
  addValue(2, "Label5", VScroll6, "VScroll6", 1, 16, 1, Label10, "Label10");
  // Column 3 has no scroll bar; the slash sits in the row of the value labels, so the two numbers
  // beside it read as a metre such as 3 / 4.
  values->addWidget(Caption(this, "Label14", " /"), 2, 3);
  addValue(4, "Label4", VScroll2, "VScroll2", 1, 16, 1, Label9, "Label9");
  lower->addLayout(values);

  List1 = Named<QListWidget>(this, "List1");
  List2 = Named<QListWidget>(this, "List2");
  for (QListWidget* list : {List1, List2}) list->setFixedSize(kListWidth, 150);
  List2->setEnabled(false);
  lower->addWidget(List1);
  lower->addWidget(List2);

  Picture1 = Named<DrumView>(this, "Picture1");
  Picture1->setFixedSize(70, 150);
  // The scroll bar and the arrow label are children of the drum view, not of a layout. They are
  // placed in its pixel coordinates and appear and vanish with it.
  VScroll7 = Named<QScrollBar>(Picture1, "VScroll7");
  VScroll7->setOrientation(Qt::Vertical);
  VScroll7->setRange(12, 34);
  // The middle of the range, 11 steps from either end.
  VScroll7->setValue(23);
  VScroll7->setGeometry(0, 0, 14, 150);
  Label17 = Named<QLabel>(Picture1, "Label17");
  Label17->setText("->");
  Label17->move(15, 0);
  // An explicitly hidden child stays hidden when the window is shown, and takes no room in the
  // layout until it is shown itself.
  Picture1->hide();
  lower->addWidget(Picture1);
  static_cast<QBoxLayout*>(layout())->addLayout(lower);

  auto* strip = new QHBoxLayout;
  strip->addWidget(Panel(this, "SSPanel4(2)"));
  Command6 = Named<QPushButton>(this, "Command6(0)");
  HScroll1 = Named<QScrollBar>(this, "HScroll1");
  HScroll1->setOrientation(Qt::Horizontal);
  HScroll1->setMinimumWidth(200);
  Command4 = Named<QPushButton>(this, "Command4");
  Command7 = Named<QPushButton>(this, "Command7");
  Command3 = Named<QPushButton>(this, "Command3");
  Command5 = Named<QPushButton>(this, "Command5");
  // The order here is the order on screen. The list type is spelled out because the pointers have
  // different classes.
  for (QWidget* w : std::initializer_list<QWidget*>{Command6, HScroll1, Command4, Command7, Command3, Command5})
    strip->addWidget(w);
  // The stretch pushes the check box and the two buttons after it to the right edge.
  strip->addStretch();
  Check4 = Named<QCheckBox>(this, "Check4");
  Check4->setChecked(true);
  Command2 = Named<QPushButton>(this, "Command2");
  Command1 = Named<QPushButton>(this, "Command1");
  strip->addWidget(Check4);
  strip->addWidget(Command2);
  strip->addWidget(Command1);
  static_cast<QBoxLayout*>(layout())->addLayout(strip);
}

// Buttons and check boxes report clicked, which setting them from code does not emit. Scroll bars
// and lists report every change of value or row, so code that moves them runs the handlers too
// unless it blocks the signals, as SetBarScroll does.
void VoiceSettingsWindow::ConnectControls() {
  for (int v = 0; v < kRows; ++v) {
    connect(SSOption1[v], &QRadioButton::clicked, this, [this, v] { SSOption1_Click(v); });
    connect(SSPanel1[v], &QPushButton::clicked, this, [this, v] { SSPanel1_Click(v); });
    connect(SSPanel3[v], &QPushButton::clicked, this, [this, v] { SSPanel3_Click(v); });
    // The last argument is the group number the box stands for; Check1 is 2 and Check2 is 1.
    connect(Check1[v], &QCheckBox::clicked, this, [this, v] { Grouping_Click(v, Check1[v], 2); });
    connect(Check2[v], &QCheckBox::clicked, this, [this, v] { Grouping_Click(v, Check2[v], 1); });
    connect(Check3[v], &QCheckBox::clicked, this, [this, v] { Grouping_Click(v, Check3[v], 3); });
    connect(VScroll1[v], &QScrollBar::valueChanged, this, [this, v] { VScroll1_Change(v); });
    connect(VScroll8[v], &QScrollBar::valueChanged, this, [this, v] { VScroll8_Change(v); });
  }
  connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
  connect(List2, &QListWidget::currentRowChanged, this, [this] { List2_Click(); });
  connect(VScroll3, &QScrollBar::valueChanged, this, [this] { VScroll3_Change(); });
  connect(VScroll5, &QScrollBar::valueChanged, this, [this] { VScroll5_Change(); });
  connect(VScroll6, &QScrollBar::valueChanged, this, [this] { VScroll6_Change(); });
  connect(VScroll2, &QScrollBar::valueChanged, this, [this] { VScroll2_Change(); });
  connect(VScroll7, &QScrollBar::valueChanged, this, [this] { VScroll7_Change(); });
  connect(Check4, &QCheckBox::clicked, this, [this] { Check4_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  // Goes through closeEvent, so this button stores and hides or unloads just as the title bar's
  // close button does.
  connect(Command1, &QPushButton::clicked, this, [this] { close(); });
  connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
}

// Measures the texts the lists hold at that moment, so Load calls it after applying the texts.
// With empty lists the minimum widths apply.
void VoiceSettingsWindow::FitInstrumentPanels() {
  const QFontMetrics metrics(SSPanel2[0]->font());
  int widest = 0;
  for (const QListWidget* list : {List1, List2})
    for (int i = 0; i < list->count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(list->item(i)->text()));
  // The sunken frame and a little air on both sides.
  const int frame = SSPanel2[0]->width() - SSPanel2[0]->contentsRect().width();
  // With a frame of 2 pixels, a longest name of 170 gives 178, while one of 120 gives 128 and is
  // raised to 150.
  const int width = std::max(150, widest + frame + 6);
  for (QLabel* panel : SSPanel2) panel->setFixedWidth(width);
  // The lists show their longest entry whole beside their scroll bar.
  for (QListWidget* list : {List1, List2}) {
    // A widest entry of 200, a frame of 1 on each side and a 17 pixel scroll bar need 200 + 2 + 17
    // + 6 = 225 pixels.
    const int room = list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                     list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 6;
    list->setFixedWidth(std::max(kListWidth, room));
  }
}

}  // namespace lor
