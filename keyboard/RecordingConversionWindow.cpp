/*
 * Collects the settings for turning a keyboard recording into notes and starts the conversion. The
 * Settings table carries the state: the two bars write to it, ShowPanels forces the values into
 * range and refills the controls, and the conversion reads them from there. A single static
 * pointer tracks the existing window, so opening it again or returning from a pick on the score
 * reuses the same object. Hiding keeps that object and its chosen key, while closing ends the pick
 * mode and destroys it.
 */
#include "keyboard/RecordingConversionWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <string>

#include "core/Settings.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/keytext/KeyChoiceWindow.h"
#include "edit/EditorUi.h"
#include "edit/InputLock.h"
#include "texts/WindowTexts.h"

namespace lor {

namespace {

// Returned by reference so that the constructor can store the window here and the destructor can
// clear it.
RecordingConversionWindow*& LoadedWindow() {
  static RecordingConversionWindow* window = nullptr;
  return window;
}

// Position of a count in kConversionVoiceCounts: 8 gives 3. An unlisted count such as 3 gives 0,
// the same as a count of 1, so 0 alone does not prove that the count was found.
int VoiceCountIndex(int count) {
  for (int i = 0; i < 5; ++i)
    if (kConversionVoiceCounts[i] == count) return i;
  return 0;
}

}  // namespace

RecordingConversionWindow* LoadedConversionWindow() { return LoadedWindow(); }

RecordingConversionWindow::RecordingConversionWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form4"));
  MakeFixedDialog(*this);
  // Closing deletes the object, so every pointer to the window must come from
  // LoadedConversionWindow, which the destructor resets.
  setAttribute(Qt::WA_DeleteOnClose);
  menuBar_ = new QMenuBar(this);
  qca12 = menuBar_->addAction(QStringLiteral("qca12"));
  qca12->setObjectName(QStringLiteral("qca12"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(menuBar_);
  auto* face = new QWidget(this);
  face->setFixedSize(TwipsSize(4200, 2040));
  layout->addWidget(face);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  const auto panel = [face](const char* name, int top) {
    auto* label = new QLabel(face);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(TwipsRect(240, top, 1800, 360));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    return label;
  };
  const auto bar = [face](const char* name, int top) {
    auto* b = new QScrollBar(Qt::Horizontal, face);
    b->setObjectName(QString::fromUtf8(name));
    b->setGeometry(TwipsRect(2160, top + 45, 1800, 270));
    return b;
  };
  SSPanel5 = panel("SSPanel5", 240);
  VoiceCountBar = bar("VoiceCountBar", 240);
  // The bar holds a position in kConversionVoiceCounts, not a count; its range must match the five
  // entries there and the loop in VoiceCountIndex.
  VoiceCountBar->setRange(0, 4);
  SSPanel2 = panel("SSPanel2", 720);
  TargetVoiceBar = bar("TargetVoiceBar", 720);
  SSPanel7 = new QPushButton(face);
  SSPanel7->setObjectName(QStringLiteral("SSPanel7"));
  SSPanel7->setGeometry(TwipsRect(240, 1320, 1800, 480));
  Command1 = new QPushButton(face);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(TwipsRect(2160, 1320, 1800, 480));

  // The first fill happens before the bars are connected; later fills depend on the signal
  // blockers in ShowPanels.
  LoadedWindow() = this;
  Form_Load();
  connect(VoiceCountBar, &QScrollBar::valueChanged, this, [this](int index) {
    Settings[si::ConvertVoiceCount] = static_cast<float>(kConversionVoiceCounts[index]);
    ShowPanels();
  });
  connect(TargetVoiceBar, &QScrollBar::valueChanged, this, [this](int voice) {
    // The bar counts voices from 1 and the setting from 0: position 2 stores 1.
    Settings[si::ConvertTargetVoice] = static_cast<float>(voice - 1);
    ShowPanels();
  });
  connect(SSPanel7, &QPushButton::clicked, this, [this] { SSPanel7_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(qca12, &QAction::triggered, this, [this] { qca12_Click(); });
}

RecordingConversionWindow::~RecordingConversionWindow() {
  if (LoadedWindow() == this) LoadedWindow() = nullptr;
}

void RecordingConversionWindow::Form_Load() {
  ApplyTextsForm4(*this);
  CentreOnScreen(*this);
  ShowPanels();
}

// Writes the corrected values back, so the conversion uses what the panels show. With 4 voices a
// target of 5 becomes 0, the first voice, not the last one.
void RecordingConversionWindow::ShowPanels() {
  int count = Settings.Int(si::ConvertVoiceCount);
  // Index 0 stands for 1 as well as for unlisted counts, so this keeps 1 and turns something like
  // 3 into 1.
  if (VoiceCountIndex(count) == 0) count = 1;
  int target = Settings.Int(si::ConvertTargetVoice);
  if (target < 0 || target >= count) target = 0;
  Settings[si::ConvertVoiceCount] = static_cast<float>(count);
  Settings[si::ConvertTargetVoice] = static_cast<float>(target);
  // Without the blockers, setRange and setValue would fire valueChanged, whose handlers write to
  // the settings and call ShowPanels again.
  const QSignalBlocker blockCount(VoiceCountBar);
  const QSignalBlocker blockTarget(TargetVoiceBar);
  VoiceCountBar->setValue(VoiceCountIndex(count));
  // The range goes first because setValue is cut to the current range: going from 2 to 8 voices,
  // position 6 would otherwise end up at 2.
  TargetVoiceBar->setRange(1, count);
  TargetVoiceBar->setValue(target + 1);
  SSPanel5->setText(QString::fromUtf8("声部数目 %1").arg(count));
  SSPanel2->setText(QString::fromUtf8("第几声部 %1").arg(target + 1));
}

// The window is hidden, not closed: closing would set ConvertPickMode back to 0 and delete the
// object together with ChosenKeyIndex.
void RecordingConversionWindow::SSPanel7_Click() {
  EnterKeyboardInputLock();
  hide();
  Settings[si::ConvertPickMode] = 1;
  Settings[si::CursorSpriteErased] = 1;
  CallUi(EditorUi.SetStatusText, 1, std::string("系统信息：请选取要连接的点"));
}

// The key window hands its result over in KeyOffsetPlus2, the setting that also holds the key in
// use. The old value is therefore saved, the choice copied to ChosenKeyIndex and the old value put
// back. This order needs ShowKeyChoiceWindow to return only after the choice is made.
void RecordingConversionWindow::qca12_Click() {
  Settings[si::ConvertKeyFromDialog] = 1;
  const float before = Settings[si::KeyOffsetPlus2];
  ShowKeyChoiceWindow(this);
  ChosenKeyIndex = Settings.Int(si::KeyOffsetPlus2);
  Settings[si::KeyOffsetPlus2] = before;
  Settings[si::ConvertKeyFromDialog] = 0;
}

void RecordingConversionWindow::Command1_Click() {
  if (wxpzhn()) close();
}

// Ends the pick mode, so a window opened later starts at the first system unless a cell is picked
// again.
void RecordingConversionWindow::closeEvent(QCloseEvent* event) {
  Settings[si::ConvertPickMode] = 0;
  QDialog::closeEvent(event);
}

void ShowRecordingConversionWindow(QWidget* parent) {
  RecordingConversionWindow* window = LoadedConversionWindow();
  if (window == nullptr) window = new RecordingConversionWindow(parent);
  window->show();
  window->raise();
  window->activateWindow();
}

// Does nothing when the window no longer exists. Otherwise Form_Load also checks the stored
// settings again before the window is shown.
void ReturnToConversionWindow() {
  RecordingConversionWindow* window = LoadedConversionWindow();
  if (window == nullptr) return;
  window->Form_Load();
  window->show();
  window->raise();
}

}  // namespace lor
