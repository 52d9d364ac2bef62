/*
 * Builds the layout dialog and keeps its controls in step with the layout values. A user's change
 * runs through a control's signal into the setters, which store it at once; Command1 then lays out
 * and redraws the page. In the other direction, Load fills the controls from Settings and 保留初始化
 * fills them from LoadedLayoutValues, with flags that keep check boxes from toggling their slots
 * meanwhile. Closing hides the window unless the program is exiting, so one instance serves until
 * UnloadLayoutWindow deletes it.
 */
#include "dialogs/layout/LayoutWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "core/PageGeometry.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "dialogs/DialogHooks.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/layout/LayoutSlots.h"
#include "dialogs/layout/LayoutWindowHooks.h"
#include "platform/Dialogs.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/RedrawPage.h"
#include "render/Relayout.h"
#include "texts/WindowTexts.h"

namespace lor {

namespace {

// Ties a bar to its number label by name: "VScroll4" has the label "VScroll4Value".
QString ValueLabelName(const QString& scrollName) { return scrollName + QStringLiteral("Value"); }

// Resets a flag however the block is left.
class FlagScope {
 public:
  FlagScope(float& flag, float value) : flag_(flag) { flag_ = value; }
  // Writes 0, not the value found at the start, so two scopes on the same flag must not be nested:
  // the inner one would clear it too early.
  ~FlagScope() { flag_ = 0; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  float& flag_;
};

}  // namespace

LayoutCentreWindow::LayoutCentreWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SeZiWindow"));
  setWindowTitle(QStringLiteral("排版中心"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  auto* checks = new QGridLayout;
  for (int i = 0; i < 12; ++i) {
    check1_[static_cast<std::size_t>(i)] = new QCheckBox(this);
    QCheckBox* box = check1_[static_cast<std::size_t>(i)];
    box->setObjectName(IndexedName("Check1", i));
    // Three boxes to a row: box 7 goes to row 2, column 1.
    checks->addWidget(box, i / 3, i % 3);
    // toggled also fires when code changes a box, which is why the filling loops raise
    // LayoutCheckFill.
    connect(box, &QCheckBox::toggled, this, [this, i] { Check1_Click(i); });
  }
  layout->addLayout(checks);

  // Seven groups in two columns, each its caption over its scroll bars.
  auto* scrolls = new QGridLayout;
  int groups = 0;
  auto group = [&](const char* captionName) {
    auto* inner = new QGridLayout;
    auto* caption = new QLabel(this);
    caption->setObjectName(QLatin1String(captionName));
    inner->addWidget(caption, 0, 0, 1, 4);
    // Groups fill the grid from left to right: the fifth one, counted as 4, goes to row 2, column
    // 0.
    scrolls->addLayout(inner, groups / 2, groups % 2, Qt::AlignTop);
    ++groups;
    return inner;
  };
  auto place = [&](QGridLayout* inner, QScrollBar* bar) {
    // A vertical bar and its label take columns 0 and 1, a horizontal one columns 2 and 3, so a
    // group can hold one of each. The label is found by name, so AddScroll must have made it
    // already.
    const int column = bar->orientation() == Qt::Vertical ? 0 : 2;
    inner->addWidget(bar, 1, column);
    inner->addWidget(findChild<QLabel*>(ValueLabelName(bar->objectName())), 1, column + 1);
  };
  QGridLayout* inner = group("Label1");
  place(inner, AddScroll("VScroll4", Qt::Vertical, -810, 1590, 15, 60, SetLineSpacingAdjust));
  inner = group("Label2");
  place(inner, AddScroll("VScroll1", Qt::Vertical, -1000, 990, 15, 60, SetPageOffsetVertical));
  place(inner, AddScroll("HScroll2", Qt::Horizontal, -956, 956, 15, 60, SetPageOffsetHorizontal));
  inner = group("Label4");
  place(inner, AddScroll("VScroll2", Qt::Vertical, -990, 990, 15, 60, SetTitleOffsetVertical));
  place(inner, AddScroll("HScroll3", Qt::Horizontal, -1995, 1995, 15, 90, SetTitleOffsetHorizontal));
  inner = group("Label6");
  place(inner, AddScroll("VScroll3", Qt::Vertical, -600, 600, 15, 60, SetLyricOffsetVertical));
  place(inner, AddScroll("HScroll4", Qt::Horizontal, -195, 195, 15, 15, SetLyricOffsetHorizontal));
  inner = group("Label16");
  QScrollBar* noteSpacing = AddScroll("VScroll6", Qt::Vertical, 0, 390, 15, 60, SetNoteSpacing);
  {
    // Shows 195 at the start without running the handler, which would otherwise write it to the
    // NoteSpacing slot.
    const QSignalBlocker quiet(noteSpacing);
    noteSpacing->setValue(195);
  }
  place(inner, noteSpacing);
  place(inner, AddScroll("HScroll5", Qt::Horizontal, -30, 30, 15, 15, SetNoteSpacingFine));
  inner = group("Label18");
  place(inner, AddScroll("HScroll6", Qt::Horizontal, -10, 10, 1, 1, SetExtensionLineSpacing));
  inner = group("Label19");
  place(inner, AddScroll("HScroll7", Qt::Horizontal, 0, 30, 1, 1, SetFirstLineIndent));
  layout->addLayout(scrolls);
  // Setting up the bars sent no signal to the labels, so their first numbers are written here.
  WriteValueLabels();

  // Only code chooses the paper kind; the options are never shown.
  for (int i = 0; i < 2; ++i) {
    option1_[static_cast<std::size_t>(i)] = new QRadioButton(this);
    option1_[static_cast<std::size_t>(i)]->setObjectName(IndexedName("Option1", i));
    option1_[static_cast<std::size_t>(i)]->hide();
  }

  auto* buttons = new QGridLayout;
  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setEditable(true);
  combo1_->addItems({QStringLiteral("A4"), QStringLiteral("16K")});
  combo1_->setCurrentIndex(-1);
  // The prompt is set before the signal is connected; otherwise it would be passed on as a paper
  // name.
  combo1_->setEditText(QStringLiteral("纸张类型"));
  // Typing and choosing from the list both change the text.
  connect(combo1_, &QComboBox::currentTextChanged, this, [this] { Combo1_Change(); });
  buttons->addWidget(combo1_, 0, 0);
  AddEditionControls(*buttons);
  auto* refresh = new QPushButton(this);
  refresh->setObjectName(QStringLiteral("Command1"));
  refresh->setAutoDefault(false);
  connect(refresh, &QPushButton::clicked, this, [this] { Command1_Click(); });
  buttons->addWidget(refresh, 1, 1);
  auto* print = new QPushButton(this);
  print->setObjectName(QStringLiteral("Command2"));
  print->setAutoDefault(false);
  connect(print, &QPushButton::clicked, this, [this] { Command2_Click(); });
  buttons->addWidget(print, 1, 2);
  layout->addLayout(buttons);

  ApplyTextsSeZiWindow(*this);
}

// Makes a bar and its number label and registers the handler. The range is set before the
// connection, so creating a bar never calls the handler. The bar and the label belong to the
// window.
QScrollBar* LayoutCentreWindow::AddScroll(const char* name, Qt::Orientation orientation, int min, int max, int small,
                                  int large, std::function<void(double)> onChange) {
  auto* bar = new QScrollBar(orientation, this);
  bar->setObjectName(QLatin1String(name));
  bar->setRange(min, max);
  bar->setSingleStep(small);
  bar->setPageStep(large);
  if (orientation == Qt::Vertical) {
    bar->setMinimumHeight(80);
  } else {
    bar->setMinimumWidth(120);
  }
  auto* value = new QLabel(this);
  value->setObjectName(ValueLabelName(bar->objectName()));
  value->setMinimumWidth(40);
  // This copy lets SetScroll call the handler directly. It must be taken before the lambda below
  // moves onChange away.
  scrollHandlers_[bar->objectName()] = onChange;
  connect(bar, &QScrollBar::valueChanged, this, [value, onChange = std::move(onChange)](int v) {
    value->setNum(v);
    onChange(v);
  });
  return bar;
}

void LayoutCentreWindow::SetScroll(const char* name, double value) {
  // A value beyond the bar's range (a damaged file) stops at its end. The
  // bar shows whole twips; its handler gets the value itself, so a value
  // with a fraction is stored unchanged.
  QScrollBar* bar = findChild<QScrollBar*>(QLatin1String(name));
  // On a bar from -990 to 990 a value of 5000 becomes 990. A value of 12.5 is kept, while the bar
  // and the label show 12.
  const double kept = std::clamp(value, static_cast<double>(bar->minimum()), static_cast<double>(bar->maximum()));
  const int shown = RoundHalfEven(kept);
  const bool moved = bar->value() != shown;
  {
    // Without the blocker the signal would first hand the rounded number to the handler. It also
    // bypasses the label, which is therefore written separately below.
    const QSignalBlocker quiet(bar);
    bar->setValue(shown);
  }
  if (auto* label = findChild<QLabel*>(ValueLabelName(bar->objectName()))) label->setNum(shown);
  // A whole number the bar already shows does not call the handler; a fraction does, because the
  // bar's position cannot tell it from the rounded value.
  if (moved || kept != shown) scrollHandlers_.at(bar->objectName())(kept);
}

// Bars without a matching label, such as those inside other controls, are passed over.
void LayoutCentreWindow::WriteValueLabels() {
  for (QScrollBar* bar : findChildren<QScrollBar*>())
    if (auto* label = findChild<QLabel*>(ValueLabelName(bar->objectName()))) label->setNum(bar->value());
}

void LayoutCentreWindow::SetCheckFromSlot(int index, float slotValue) {
  // The slots are inverted: 0 means ticked, anything else unticked.
  check1_[static_cast<std::size_t>(index)]->setChecked(slotValue == 0);
}

void LayoutCentreWindow::SelectPaperKind(int index) {
  option1_[static_cast<std::size_t>(index)]->setChecked(true);
  // Called by hand because the hidden options have no signal connected.
  Option1_Click(index);
}

void LayoutCentreWindow::Load() {
  // The flag in LoadedLayoutValues is separate from the one in Settings: it is up while 保留初始化
  // runs, and Load then leaves the controls to it.
  if (LoadLocked == 1 || LoadedLayoutValues[si::LayoutDialogLoading] == 1) return;
  // While this is up, Check1_Click neither toggles a slot nor sets a box again.
  FlagScope loading(Settings[si::LayoutDialogLoading], 1);
  ApplyTextsSeZiWindow(*this);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Centred across the screen and placed at its top edge.
    move(area.x() + (area.width() - frameGeometry().width()) / 2, area.y());
  }
  LayoutCheckFill = 1;
  for (int i = 0; i < 12; ++i) SetCheckFromSlot(i, Settings[si::LayoutOptions + i]);
  LayoutCheckFill = 0;
  if (Settings.Int(si::PaperKind) == 1) SelectPaperKind(1);
  SetScroll("HScroll6", Settings[si::ExtensionLineSpacing]);
  // The indent comes from its layout global, not from a Settings slot.
  SetScroll("HScroll7", FirstLineIndent);
  SetScroll("HScroll2", Settings[si::PageOffset + 1]);
  SetScroll("HScroll3", Settings[si::TitleOffset + 1]);
  SetScroll("HScroll4", Settings[si::LyricOffset + 1]);
  SetScroll("HScroll5", Settings[si::NoteSpacingFine]);
  SetScroll("VScroll1", Settings[si::PageOffset]);
  SetScroll("VScroll2", Settings[si::TitleOffset]);
  SetScroll("VScroll3", Settings[si::LyricOffset]);
  SetScroll("VScroll4", Settings[si::LineSpacingAdjust]);
  SetScroll("HScroll6", Settings[si::ExtensionLineSpacing]);
  SetScroll("VScroll6", Settings[si::NoteSpacing]);
  WriteValueLabels();
  FillEditionControls();
}

// Takes the values from LoadedLayoutValues into the controls; SetScroll's handlers then write them
// to Settings and the layout globals. Scroll values out of range are clamped on the way.
void LayoutCentreWindow::保留初始化() {
  // Stops Load while the loaded values go into the controls.
  FlagScope takingOver(LoadedLayoutValues[si::LayoutDialogLoading], 1);
  const LayoutValueTable& v = LoadedLayoutValues;
  // Keeps Check1_Click from toggling slots as the boxes change. A box that does change is set once
  // more from Settings, so it ends up showing the slot there.
  LayoutCheckFill = 1;
  for (int i = 0; i < 12; ++i) SetCheckFromSlot(i, v[si::LayoutOptions + i]);
  LayoutCheckFill = 0;
  // Any stored value other than 1 counts as kind 0, so the print offsets are set in either case.
  SelectPaperKind(v[si::PaperKind] == 1 ? 1 : 0);
  // The reader left the page offsets and the fine spacing out of Settings;
  // their handlers apply them here, moving the page by the difference.
  SetScroll("HScroll6", v[si::ExtensionLineSpacing]);
  SetScroll("HScroll2", v[si::PageOffset + 1]);
  SetScroll("HScroll3", v[si::TitleOffset + 1]);
  SetScroll("HScroll4", v[si::LyricOffset + 1]);
  SetScroll("VScroll1", v[si::PageOffset]);
  SetScroll("VScroll2", v[si::TitleOffset]);
  SetScroll("VScroll6", v[si::NoteSpacing]);
  SetScroll("VScroll3", v[si::LyricOffset]);
  SetScroll("HScroll5", v[si::NoteSpacingFine]);
  SetScroll("VScroll4", v[si::LineSpacingAdjust]);
  SetScroll("HScroll6", v[si::ExtensionLineSpacing]);
  WriteValueLabels();
  FillEditionControls();
}

// Outside loading, a user's click toggles the slot and the box is then redrawn from it, so the
// slot decides what is shown. The blocker stops that redraw from coming back here as another
// click.
void LayoutCentreWindow::Check1_Click(int index) {
  if (Settings[si::LayoutDialogLoading] == 0) {
    const int slot = si::LayoutOptions + index;
    if (LayoutCheckFill == 0) Settings.Toggle(slot);
    const QSignalBlocker quiet(check1_[static_cast<std::size_t>(index)]);
    SetCheckFromSlot(index, Settings[slot]);
  }
  // Runs during loading too, so ProcessLyrics follows the first option whichever box changed.
  Settings[si::ProcessLyrics] = Settings[si::LayoutOptions];
}

void LayoutCentreWindow::Option1_Click(int index) { SetPaperKind(index); }

// Runs on every edit of the text, also while a name is half typed; SetPaperName leaves the page
// values alone for a name it does not know.
void LayoutCentreWindow::Combo1_Change() { SetPaperName(combo1_->currentText().toStdString()); }

// Lets the user change a slot's font and returns false, with the slot untouched, when the dialog
// is cancelled. An empty name keeps the old face, and the size is taken over only if takesSize is
// set. Italic starts off and its choice is not stored.
bool AskSlotFont(FontSlot& slot, bool takesSize) {
  FontChoice font{slot.face, slot.size, slot.bold != 0, false};
  if (!ShowFontDialog(font)) return false;
  if (!font.name.empty()) slot.face = font.name;
  if (takesSize) slot.size = static_cast<float>(font.size);
  slot.bold = font.bold ? 1 : 0;
  return true;
}

// The order matters: the layout is renewed before the page is drawn, and both are done before the
// preview hook runs. Hooks that were not set are skipped.
void LayoutCentreWindow::Command1_Click() {
  if (LayoutWindowCommands.SizePreviewWindow) LayoutWindowCommands.SizePreviewWindow();
  Relayout();
  RedrawPage(0);
  // Up just for the preview call below and back to 0 when the method returns.
  FlagScope request(Settings[si::RelayoutRequest], 1);
  if (LayoutWindowCommands.PrintPreview) LayoutWindowCommands.PrintPreview();
}

void LayoutCentreWindow::Command2_Click() {
  if (LayoutWindowCommands.Print) LayoutWindowCommands.Print();
}

void LayoutCentreWindow::closeEvent(QCloseEvent* event) {
  // At program exit the close must go through; ignoring it would keep the window alive.
  if (Settings[si::Exiting] == 1) {
    event->accept();
    return;
  }
  // Kept for the next showing, with every value it holds.
  event->ignore();
  hide();
}

namespace {

// Holds the single instance. The pointer turns null when the window is deleted, also by its
// parent, and LayoutWindow then builds a new one.
QPointer<LayoutCentreWindow>& TheWindow() {
  static QPointer<LayoutCentreWindow> window;
  return window;
}

}  // namespace

LayoutCentreWindow& LayoutWindow() {
  QPointer<LayoutCentreWindow>& window = TheWindow();
  if (window.isNull()) window = new LayoutCentreWindow(MainWindowOrNull());
  return *window;
}

LayoutCentreWindow* LayoutWindowIfLoaded() { return TheWindow().data(); }

// Deletes the window with the values its controls held and lays the score out again; without a
// window it does nothing, not even the layout.
void UnloadLayoutWindow() {
  QPointer<LayoutCentreWindow>& window = TheWindow();
  if (window.isNull()) return;
  delete window.data();
  Relayout();
}

}  // namespace lor
