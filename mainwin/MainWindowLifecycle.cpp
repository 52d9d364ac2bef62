// The main window's life: loading, activation, resizing, the 56 ms timer
// with the safety copy and the title marquee, and closing.
#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <memory>
#include <random>

#include "core/Helpers.h"
#include "core/MidiPorts.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/SafetyCopies.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/ToolState.h"
#include "core/Utf8.h"
#include "dialogs/layout/LayoutWindow.h"
#include "edit/EditorState.h"
#include "edit/NumberedNoteEntry.h"
#include "edit/ToolbarButtons.h"
#include "keyboard/KeyboardWindow.h"
#include "keyboard/KeyboardWindowHooks.h"
#include "keyboard/RecordingConversionWindow.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MainWindowLayout.h"
#include "mainwin/files/RecentFiles.h"
#include "mainwin/files/SettingsFile.h"
#include "mainwin/palette/SymbolPalette.h"
#include "mainwin/preview/PrintCommands.h"
#include "mainwin/ApplyMainWindowTexts.h"
#include "texts/MessageTexts.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

constexpr long kSafetyCopyTicks = 2600;
constexpr int kMarqueeWidth = 45;
constexpr int kMarqueeGap = 11;
constexpr int kMarqueeNewsStepMs = 500;
constexpr int kRandomTips = 33;
// The blank stretch the tip runs in from: full-width spaces, one for each
// place of the window not yet reached by the text.
constexpr char16_t kMarqueeFiller = u'\u3000';

// Answers every box with its default button, so a timer tick never waits
// for the user.
class SilentDialogs : public DialogProvider {
 public:
  int MessageBox(const std::string&, int style, const std::string&) override {
    return DecodeMsgBoxStyle(style).defaultAnswer();
  }
  std::string Input(const std::string&, const std::string&, const std::string&) override { return ""; }
  std::string OpenFile(const std::string&, const std::string&, const std::string&) override { return ""; }
  std::string SaveFile(const std::string&, const std::string&, const std::string&) override { return ""; }
  bool Colour(std::uint32_t&) override { return false; }
  bool Font(FontChoice&) override { return false; }
};

// Ticks between two safety copies: LOR_SAFETY_COPY_TICKS, when it holds a
// positive number, lets a test see copies written within seconds.
long SafetyCopyTicks() {
  static const long ticks = [] {
    const char* set = std::getenv("LOR_SAFETY_COPY_TICKS");
    const long chosen = set != nullptr ? std::strtol(set, nullptr, 10) : 0;
    return chosen > 0 ? chosen : kSafetyCopyTicks;
  }();
  return ticks;
}

// The drawing assumes 15 twips per pixel, that is 96 dots per inch.
bool ScreenIs96Dpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen == nullptr || std::lround(screen->logicalDotsPerInch()) == 96;
}

}  // namespace

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    Form_Activate();
  } else if (Settings.Int(si::KeyboardWindowActive) == 1) {
    // The releases of keys held for the entry will not reach this window.
    ReleaseKeyboardWindowKeys();
  }
}

void MainWindow::Form_Activate() {
  // Another program (the staff edition) may have taken the output while
  // this window was in the background.
  if (MidiOutIsOpen == 0) OpenMidiOut();
  try {
    RedrawPage(0);
  } catch (const std::exception&) {
  }
}

void MainWindow::Form_Load() {
  ScreenRowCount = Pic0->width() * 15 < 15000 ? 4 : 6;
  HideUnusedControls();
  resizeEvent(nullptr);
  ApplyTextsForm1(*this);
  SymbolPaletteObject(*this).工具栏图标对应(QStringLiteral("中"));
  Pic0->Surface().SetFontTransparent(true);
  MeasureFonts();
  BuildGlyphAtlas();
  if (!ScreenIs96Dpi()) MsgBox(MessageTexts.MsgScreenDpi);
  Timer1->stop();
  // Every tool button starts up and enabled, but undo, redo, pause and
  // resume, which wait for something to act on.
  ResetToolbarButtons();
  ArmStartingTool();
  if (UpdateStatusBar) UpdateStatusBar();
  Savefilelist();
  ShowRecentFiles();
  Initform();
  Slider1_Change();
  Pic0_MouseMove(0, 0, 1111, 1111);
  Timer1->start();
  const std::filesystem::path icon = ProgramFolder() / "little.ico";
  std::error_code ec;
  if (std::filesystem::is_regular_file(icon, ec)) setWindowIcon(QIcon(QString::fromStdString(icon.string())));
}

void MainWindow::WriteSafetyCopy() {
  FlushLyricBoxes();
  auto previous = SetDialogProvider(std::make_unique<SilentDialogs>());
  const std::string savedName = CurrentFileName;
  const float savedModified = Settings[si::ScoreModified];
  try {
    SaveSafetyCopy();
  } catch (const std::exception&) {
    // The next tick of the count tries again.
  }
  CurrentFileName = savedName;
  Settings[si::ScoreModified] = savedModified;
  SetDialogProvider(std::move(previous));
}

void MainWindow::StepTitleMarquee(std::uint32_t nowMs) {
  const int chosen = Settings.Int(si::MarqueeStepMs);
  const int step = chosen != 0 ? chosen : kMarqueeNewsStepMs;
  // Unsigned difference: right also across the clock's wrap.
  if (static_cast<std::uint32_t>(nowMs - marqueeStepTimeMs_) <= static_cast<std::uint32_t>(step)) return;
  const int startIndex = si::MarqueeWindow, lengthIndex = si::MarqueeWindow + 1;
  Settings[lengthIndex] += 1;
  if (Settings.Int(lengthIndex) > kMarqueeWidth) {
    Settings[lengthIndex] = kMarqueeWidth;
    Settings[startIndex] += 1;
    if (Settings[startIndex] > Settings[si::TipLength]) {
      // The tip has passed: news runs once, then a random tip follows.
      Settings[startIndex] = 0;
      Settings[lengthIndex] = 1;
      Settings[si::NewsPresent] = 0;
      std::mt19937 random(nowMs);
      const int tip = std::uniform_int_distribution<int>(1, kRandomTips)(random);
      Settings[si::TipIndex] = static_cast<float>(tip);
      Settings[si::TipLength] = static_cast<float>(Utf8Length(TipTexts[static_cast<std::size_t>(tip)]));
    }
  }
  const int length = std::clamp(Settings.Int(lengthIndex), 1, kMarqueeWidth);
  const int start = std::max(0, Settings.Int(startIndex));
  const int tipIndex = std::clamp(Settings.Int(si::TipIndex), 0, static_cast<int>(TipTexts.size()) - 1);
  const QString tip = QString::fromStdString(TipTexts[static_cast<std::size_t>(tipIndex)]);
  marqueeText_ = QString(kMarqueeGap, QLatin1Char(' ')) + QString(kMarqueeWidth - length + 1, QChar(kMarqueeFiller)) +
                 tip.mid(start, length);
  marqueeStepTimeMs_ = nowMs;
  ShowTitle();
}

void MainWindow::ClearTitleMarquee() {
  marqueeText_.clear();
  ShowTitle();
}

void MainWindow::Timer1_Timer() {
  // Opening, saving as and starting a score change the name from several
  // places, the engine's start among them; the tick brings the title along.
  ShowTitle();
  // A pending audition note-off is sent also during keyboard entry.
  SendAuditionNoteOffWhenDue(timeGetTime());
  // During keyboard entry the tick follows the entry cursor in place of
  // the scroll step; the notes entered are kept by the safety copy too.
  const bool entry = NumberedInputOn == 1 || Settings.Int(si::KeyboardWindowActive) == 1 ||
                     Settings.Int(si::MidiKeyboardEntry) == 1;
  if (entry) {
    MoveEntryCursorLabel();
  } else if (Settings.Int(si::ScrollByVoices) == 1 && Settings.Int(si::VoiceCount) > 4) {
    VScroll1->setPageStep(Settings.Int(si::VoiceCount));
  } else if (const int rows = VisibleRowCount(); rows != 0) {
    VScroll1->setPageStep(rows);
  }
  Settings[si::AutosaveTick] += 1;
  if (std::lround(Settings[si::AutosaveTick]) % SafetyCopyTicks() == 0 &&
      Settings.Int(si::SafetyOff) == 0 && !SafetyCopyUnanswered)
    WriteSafetyCopy();
  // Only news runs through the title, once; without news the title keeps
  // its caption.
  if (!entry && Settings.Int(si::NewsPresent) == 1) StepTitleMarquee(timeGetTime());
}

bool MainWindow::QueryUnload() {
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

void MainWindow::Form_Unload() {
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
  EndRunNormally();
  Settings[si::Exiting] = 1;
  UnloadPrintPreview();
  UnloadLayoutWindow();
  UnloadKeyboardWindow();
  if (RecordingConversionWindow* conversion = LoadedConversionWindow()) conversion->close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!QueryUnload()) {
    event->ignore();
    return;
  }
  Form_Unload();
  event->accept();
}

}  // namespace lor
