// The main window's life: loading, activation, resizing, the 56 ms timer
// with the safety copy, and closing.
#include <QCloseEvent>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>
#include <exception>
#include <memory>

#include "core/Helpers.h"
#include "core/MidiPorts.h"
#include "core/ProgramState.h"
#include "core/ScoreFile.h"
#include "core/Settings.h"
#include "edit/NumberedNoteEntry.h"
#include "edit/ToolbarCommand.h"
#include "mainwin/Form1.h"
#include "mainwin/MainWindowLayout.h"
#include "mainwin/files/RecentFiles.h"
#include "mainwin/files/SettingsFile.h"
#include "mainwin/texts/ApplyTextsForm1.h"
#include "mainwin/texts/MessageTexts.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "render/OutputDevice.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

// Counted in AutosaveTick steps of 56 ms, so roughly every 146 seconds of normal work.
constexpr int kSafetyCopyTicks = 2600;

// Answers every box with its default button, so a timer tick never waits
// for the user.
class SilentDialogs : public DialogProvider {
 public:
  // The default is read from the style the caller passes, so each box gets the answer its own
  // caller chose for the Enter key.
  int MessageBox(const std::string&, int style, const std::string&) override {
    return DecodeMsgBoxStyle(style).defaultAnswer();
  }
  std::string Input(const std::string&, const std::string&, const std::string&) override { return ""; }
  std::string OpenFile(const std::string&, const std::string&, const std::string&) override { return ""; }
  std::string SaveFile(const std::string&, const std::string&, const std::string&) override { return ""; }
  bool Colour(std::uint32_t&) override { return false; }
  bool Font(FontChoice&) override { return false; }
};

}  // namespace

// Qt sends ActivationChange both on gaining and on losing the focus; isActiveWindow keeps the
// redraw to the gain. A failed redraw is dropped here because an exception must not leave a Qt
// event handler.
void Form1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    try {
      RedrawPage(0);
    } catch (const std::exception&) {
    }
  }
}

// Sets the window up in order: layout, texts, fonts and glyphs, then the menus' state. The timer
// rests meanwhile and starts in the last line, so no tick meets a half-built window.
void Form1::Form_Load() {
  // Pixels times 15 are twips, so the limit lies at 1000 pixels: 999 gives 14985 and 4 rows, 1000
  // gives 15000 and 6.
  ScreenRowCount = Pic0->width() * 15 < 15000 ? 4 : 6;
  // Called by hand to lay out the controls without waiting for a real resize; the handler must
  // therefore accept a null event.
  resizeEvent(nullptr);
  ApplyTextsForm1(*this);
  Pic0->Surface().SetFontTransparent(true);
  MeasureFonts();
  BuildGlyphAtlas();
  Timer1->stop();
  // The note tool with mi and a quarter is armed for a numbered first voice.
  if (IsStaffLine(0) == 0) ToolbarCommand("a33", 1);
  if (UpdateStatusBar) UpdateStatusBar();
  Savefilelist();
  ShowRecentFiles();
  Initform();
  // The slider's starting value sends no signal of its own here, so the speed and its text are set
  // by this call.
  Slider1_Change();
  Timer1->start();
}

// Borrows the normal save routine, with the dialogs silenced and the document's name and modified
// mark saved around it.
void Form1::WriteSafetyCopy() {
  auto previous = SetDialogProvider(std::make_unique<SilentDialogs>());
  const std::string savedName = CurrentFileName;
  const float savedModified = Settings[si::ScoreModified];
  try {
    SaveScoreFile((ProgramFolder() / "temp.mus").string());
  } catch (const std::exception&) {
    // The next tick of the count tries again.
  }
  CurrentFileName = savedName;
  Settings[si::ScoreModified] = savedModified;
  SetDialogProvider(std::move(previous));
}

void Form1::Timer1_Timer() {
  // A pending audition note-off is sent also during keyboard entry.
  SendAuditionNoteOffWhenDue(timeGetTime());
  // Everything below, the tick count included, pauses while keyboard or MIDI entry is active.
  if (Settings.Int(si::KeyboardWindowActive) == 1 || Settings.Int(si::MidiKeyboardEntry) == 1) return;
  if (Settings.Int(si::ScrollByVoices) == 1 && Settings.Int(si::VoiceCount) > 4) {
    VScroll1->setPageStep(Settings.Int(si::VoiceCount));
  } else if (const int rows = VisibleRowCount(); rows != 0) {
    VScroll1->setPageStep(rows);
  }
  Settings[si::AutosaveTick] += 1;
  if (Settings.Int(si::AutosaveTick) % kSafetyCopyTicks == 0 && Settings.Int(si::SafetyOff) == 0) WriteSafetyCopy();
  Settings[si::MarqueeStepMs] = 0;
}

// False means the window stays open. The modes that forbid closing are tested first, so no save
// question appears in them.
bool Form1::QueryUnload() {
  if (Settings.Int(si::ConvertPickMode) == 1 || Settings.Int(si::PlayStatus) == 2 ||
      Settings.Int(si::KeyboardWindowActive) == 1 || Settings.Int(si::MidiKeyboardEntry) == 1) {
    MsgBox(MessageTexts.MsgCannotCloseNow);
    return false;
  }
  const int answer = YesNoCancel();
  Settings[si::Exiting] = 1;
  if (answer == 2) return false;
  if (answer == 6) return M14_Click();
  return true;
}

// Safe to reach twice, as unloaded_ lets the work run once. Settings are written after the
// optional reload, so the order of Loadini and Saveini matters.
void Form1::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  Timer1->stop();
  CloseMidiOut();
  if (Settings.Int(si::KeepSessionOptions) != 0) {
    const float keep = Settings[si::KeepSessionOptions];
    Loadini();
    Settings[si::KeepSessionOptions] = keep;
  }
  Saveini();
  Settings[si::Exiting] = 1;
}

// The event must be ignored on refusal, or Qt would go on and close the window.
void Form1::closeEvent(QCloseEvent* event) {
  if (!QueryUnload()) {
    event->ignore();
    return;
  }
  Form_Unload();
  event->accept();
}

}  // namespace lor
