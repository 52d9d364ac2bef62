// The electronic keyboard window's sound controls, accompaniment switch,
// replay button and the set-up and locking of its controls.
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "core/MidiPorts.h"
#include "core/Settings.h"
#include "dialogs/DialogPlacement.h"
#include "edit/EditorState.h"
#include "keyboard/Accompaniment.h"
#include "keyboard/KeyMapFiles.h"
#include "keyboard/KeyboardMessages.h"
#include "keyboard/KeyboardReplay.h"
#include "keyboard/KeyboardSettingsFile.h"
#include "keyboard/KeyboardState.h"
#include "keyboard/KeyboardWindow.h"
#include "texts/WindowTexts.h"
#include "platform/Rounding.h"

namespace lor {

namespace {

const char* const kProgramCaption = "音色选择";
const char* const kDrumCaption = "伴奏音色";

// The low byte is red, the next green and the third blue: 0x00FF8000 gives red 0, green 128, blue
// 255. The top byte is ignored.
QColor ColourOf(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

// Changes two roles in a copy of the widget's own palette, so its other colours stay as they were.
void Paint(QWidget& widget, std::uint32_t bgr) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, ColourOf(bgr));
  palette.setColor(QPalette::WindowText, Qt::white);
  widget.setPalette(palette);
}

}  // namespace

void KeyboardWindow::LoadWindowState() {
  ApplyTextsFORMDZQ(*this);
  CentreOnScreen(*this);
  loadfilelistdzq();
  LoadKeyboardSettings();
  // Has to follow LoadKeyboardSettings, because it copies the settings into the bars, captions and
  // ticks.
  initdzq();
  // The keys follow the layout the bar shows.
  ReadKeyMap(Settings.Int(si::KeyboardLayout));
  Menu("ZDYJP")->setChecked(Settings.Int(si::KeyLearnMode) == 1);
  // The tick is the reverse of the setting: 0 shows it, and only at 0 does Form_Unload write the
  // settings file.
  Menu("BCSZ")->setChecked(Settings.Int(si::KeyboardSettingsUnsaved) == 0);
}

// Runs init while keeping what the user had: tempo and key go to KeyboardForm, the entry cursor
// and the modified mark to locals. In live entry the user's tempo and key stay in KeyboardForm
// until Form_Unload puts them back.
void KeyboardWindow::PrepareLiveEntry(void (*init)()) {
  // Read before init and written back last, so the mark is the same after the set-up as before it.
  const float modified = Settings[si::ScoreModified];
  KeyboardForm.UserTempo = Settings[si::KeyboardTempo];
  KeyboardForm.UserTonic = Settings[si::KeyTonic];
  // The set-up's own start at the top of the score gives way to the entry
  // cursor the user has put.
  const EntryCursor cursor = KeyboardCursor;
  init();
  KeyboardCursor = cursor;
  // The set-up takes the score's tempo and key for the entry; a window that
  // only plays keeps the user's, and opening it changes nothing in the score.
  servesLiveEntry_ = Settings.Int(si::KeyboardWindowActive) == 1;
  if (!servesLiveEntry_) {
    Settings[si::KeyboardTempo] = KeyboardForm.UserTempo;
    Settings[si::KeyTonic] = KeyboardForm.UserTonic;
  }
  Settings[si::ScoreModified] = modified;
}

// Brings the whole window into line with Settings, both on loading and after YDyd_Click has
// restored the defaults.
void KeyboardWindow::initdzq() {
  Settings[si::AccompBeat] = 0;
  for (QPushButton* key : SSRibbon2) key->setDown(false);
  const bool drum = Settings.Int(si::AccompSoundToggle) != 0;
  CaptionLabels[Program]->setText(QString::fromUtf8(drum ? kDrumCaption : kProgramCaption));
  if (drum) {
    SetBarValue(Program, Settings.Int(si::AccompDrumNote));
  } else if (Bars[Program]->value() != Settings.Int(si::KeyboardProgram)) {
    SetBarValue(Program, Settings.Int(si::KeyboardProgram));
  } else {
    // A scroll bar emits valueChanged only when its value really changes. If it already stands at
    // the program, no signal would come, so the program is sent directly.
    SendMelodyProgram();
  }
  // The setting counts semitones and the bar octaves: 24 shows as 2, and Bar_Change turns 2 back
  // into 24.
  SetBarValue(Octave, RoundHalfEven(Settings[si::KeyboardOctave] / 12.0));
  SetBarValue(Tonic, Settings.Int(si::KeyTonic));
  SetBarValue(Layout, Settings.Int(si::KeyboardLayout));
  SetBarValue(Metre, Settings.Int(si::AccompMeter));
  SetBarValue(Pan, Settings.Int(si::KeyboardPan));
  SetBarValue(Volume, Settings.Int(si::KeyboardVolume));
  SetBarValue(Tempo, Settings.Int(si::KeyboardTempo));
  // A bar that was already at its value gives no change signal, so the labels are written here for
  // all of them.
  for (int b = 0; b < kBarCount; ++b) ShowBarValue(static_cast<Bar>(b));

  // A child widget named "face" must exist before this runs, as the result is dereferenced at
  // once.
  Paint(*findChild<QWidget*>(QStringLiteral("face")), KeyboardForm.BackColor);
  for (QLabel* label : ValueLabels) Paint(*label, KeyboardForm.BackColor);
  // The caption tells what the next click will do, not the present state: with MetronomeOff at 1
  // it offers to switch the accompaniment on.
  Command7->setText(QString::fromUtf8(Settings.Int(si::MetronomeOff) == 1 ? "伴奏开启" : "伴奏关闭"));
  Menu("YZSBZLD")->setChecked(Settings.Int(si::AccompAccentsOff) == 0);
  // Tests against 1 in both lines, so exactly one of the two modes is ticked whatever the setting
  // holds.
  Menu("FS0")->setChecked(Settings.Int(si::KeyboardSoundMode) != 1);
  Menu("FS1")->setChecked(Settings.Int(si::KeyboardSoundMode) == 1);
}

void KeyboardWindow::SetBarValue(Bar bar, int value) { Bars[static_cast<std::size_t>(bar)]->setValue(value); }

void KeyboardWindow::ShowBarValue(Bar bar) {
  ValueLabels[static_cast<std::size_t>(bar)]->setText(QString::number(Bars[static_cast<std::size_t>(bar)]->value()));
}

// Stores the bar's value in its setting, carries out what must follow at once, and refreshes the
// label last.
void KeyboardWindow::Bar_Change(Bar bar) {
  const int v = Bars[static_cast<std::size_t>(bar)]->value();
  switch (bar) {
    case Program:
      // One bar serves two settings. With AccompSoundToggle at 0 it picks the melody program,
      // which is sent immediately; otherwise it picks the drum note, which is just stored here.
      if (Settings.Int(si::AccompSoundToggle) == 0) {
        Settings[si::KeyboardProgram] = static_cast<float>(v);
        SendMelodyProgram();
      } else {
        Settings[si::AccompDrumNote] = static_cast<float>(v);
      }
      break;
    case Octave: Settings[si::KeyboardOctave] = static_cast<float>(12 * v); break;
    case Tonic: Settings[si::KeyTonic] = static_cast<float>(v); break;
    case Layout:
      Settings[si::KeyboardLayout] = static_cast<float>(v);
      ReadKeyMap(v);
      break;
    case Metre:
      // The beat goes back to 0 so that a position reached in the old metre is not carried into
      // the new one.
      Settings[si::AccompBeat] = 0;
      Settings[si::AccompMeter] = static_cast<float>(v);
      break;
    case Pan:
      Settings[si::KeyboardPan] = static_cast<float>(v);
      SendPanToAllChannels(v);
      break;
    case Tempo:
      Settings[si::KeyboardTempo] = static_cast<float>(v);
      // The tempo is stored first, because AccompanimentIntervalMs is given no argument to get it
      // from.
      Timer1->setInterval(AccompanimentIntervalMs());
      break;
    case Volume:
      Settings[si::KeyboardVolume] = static_cast<float>(v);
      // Maps the bar to a factor above 0: 127 gives 1.0, 63 gives 0.5, and 0 still gives 1/128.
      Settings[si::KeyboardVelocityFactor] = static_cast<float>((v + 1) / 128.0);
      break;
    // The number of bars, not a bar itself, so there is nothing to store.
    case kBarCount: break;
  }
  ShowBarValue(bar);
}

// Switches the program bar between melody program and drum note. A replay has to be excluded here,
// since falsecon does not disable the caption labels.
void KeyboardWindow::Label1_Click(Bar bar) {
  if (bar != Program || Settings.Int(si::KeyboardReplayOn) == 1) return;
  // Toggled before the bar moves, because Bar_Change chooses the setting by this toggle. In the
  // other order a drum note of 40 would be stored as the melody program.
  Settings.Toggle(si::AccompSoundToggle);
  if (Settings.Int(si::AccompSoundToggle) == 1) {
    CaptionLabels[Program]->setText(QString::fromUtf8(kDrumCaption));
    SetBarValue(Program, Settings.Int(si::AccompDrumNote));
  } else {
    CaptionLabels[Program]->setText(QString::fromUtf8(kProgramCaption));
    if (Bars[Program]->value() != Settings.Int(si::KeyboardProgram)) {
      SetBarValue(Program, Settings.Int(si::KeyboardProgram));
    } else {
      SendMelodyProgram();
    }
  }
  ShowBarValue(Program);
}

bool KeyboardWindow::eventFilter(QObject* watched, QEvent* event) {
  for (int b = 0; b < kBarCount; ++b) {
    if (watched != CaptionLabels[static_cast<std::size_t>(b)]) continue;
    // A double click counts as one more click on the first label.
    if (event->type() == QEvent::MouseButtonPress) Label1_Click(static_cast<Bar>(b));
    // Qt delivers the second press of a double click as this event instead of another press.
    // Double-clicking the program label therefore toggles twice and ends where it began, while on
    // another label it toggles once.
    if (event->type() == QEvent::MouseButtonDblClick) Label1_Click(Program);
  }
  return QDialog::eventFilter(watched, event);
}

void KeyboardWindow::Timer1_Timer() { AccompanimentTick(); }

void KeyboardWindow::Command5_Click() {
  CloseMidiOut();
  OpenMidiOut();
  // Sent after the reopening so that the program reaches the newly opened port.
  SendMelodyProgram();
}

void KeyboardWindow::Command7_Click() {
  Settings.Toggle(si::MetronomeOff);
  Command7->setText(QString::fromUtf8(Settings.Int(si::MetronomeOff) == 1 ? "伴奏开启" : "伴奏关闭"));
}

// Locks the window for a replay. Command6 is left out on purpose, as it is the button that stops
// the replay.
void KeyboardWindow::falsecon() {
  for (const char* menu : {"A1", "A2"}) Menu(menu)->setEnabled(false);
  for (QScrollBar* bar : Bars) bar->setEnabled(false);
  for (QPushButton* button : {Command1, Command2, Command4, Command5, Command7}) button->setEnabled(false);
  for (QPushButton* key : SSRibbon2) key->setEnabled(false);
}

// Must list the same controls as falsecon, or one of them would stay locked after a replay.
void KeyboardWindow::truecon() {
  for (const char* menu : {"A1", "A2"}) Menu(menu)->setEnabled(true);
  for (QScrollBar* bar : Bars) bar->setEnabled(true);
  for (QPushButton* button : {Command1, Command2, Command4, Command5, Command7}) button->setEnabled(true);
  for (QPushButton* key : SSRibbon2) key->setEnabled(true);
}

// One button starts and stops the replay. The click that stops it comes while the first click's
// call is still inside ReplayRecording; that second call unlocks the controls and resets the
// caption, so the first has neither left to do when it gets Stopped. After any other ending the
// first call does both itself.
void KeyboardWindow::Command6_Click() {
  Settings.Toggle(si::KeyboardReplayOn);
  if (Settings.Int(si::KeyboardReplayOn) == 0) {
    // The running replay stops at its next pass.
    truecon();
    Command6->setText(QString::fromUtf8("乐曲重奏"));
    return;
  }
  falsecon();
  Command6->setText(QString::fromUtf8("重奏停止"));
  if (ReplayRecording() == ReplayEnd::Stopped) {
    Bar_Change(Program);
    CloseMidiOut();
    OpenMidiOut();
    return;
  }
  truecon();
  Command6->setText(QString::fromUtf8("钢琴重奏"));
}

// The index into HeldPcKeys is the key code, and a nonzero entry means held. Each held key goes
// through Form_KeyUp, the same path as a real release.
void KeyboardWindow::ReleaseHeldKeys() {
  for (int code = 0; code < static_cast<int>(KeyboardForm.HeldPcKeys.size()); ++code) {
    if (KeyboardForm.HeldPcKeys[static_cast<std::size_t>(code)] == 0) continue;
    Form_KeyUp(code, 0);
    // Cleared here as well, so a second call finds nothing held whatever Form_KeyUp did with the
    // entry.
    KeyboardForm.HeldPcKeys[static_cast<std::size_t>(code)] = 0;
  }
}

}  // namespace lor
