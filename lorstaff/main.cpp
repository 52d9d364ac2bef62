// Lorstaff: the staff-notation edition.
#include <QTimer>
#include <cstdlib>

#include "core/Startup.h"
#include "dialogs/titles/AboutWindow.h"
#include "dialogs/wizard/NewScoreWizard.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MainWindowHooks.h"
#include "platform/Folders.h"
#include "platform/MidiOutFluidSynth.h"
#include "platform/SoundFontGate.h"
#include "platform/qt/MusicFonts.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtEventLoop.h"

namespace {

// The Qt-side steps of the start-up sequence: the main window's hooks and
// the about window as the splash.
void InstallWindowHooks() {
  lor::InstallMainWindowHooks();
  lor::InstallAboutSplash();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication& app = lor::EnsureApplication(argc, argv);
  // The synthesizer starts on a worker thread beside the making of the
  // windows, and the start's open of the MIDI output takes it; it reads its
  // SoundFont once the main window shows (its start-up hook releases the
  // read). It starts after the application, whose window-system plugin
  // would otherwise wait for the loading of the synthesizer's libraries.
  lor::HoldSoundFontLoads();
  lor::StartBuiltInSynthAhead();
  const bool startCheck = std::getenv("LOR_QUIT_AFTER_START") != nullptr;
  lor::InstallQtEventLoop();
  // An automated start check answers every question with its default button.
  if (!startCheck) lor::InstallQtDialogs();
  lor::MapChineseFaces();
  lor::RegisterMusicFonts(lor::FontFolder());

  InstallWindowHooks();
  // The wizard waits for the user; an automated start check goes without it.
  if (!startCheck) lor::InstallWizardHooks();
  lor::StartupArgs args;
  if (argc > 1) args.commandLine = argv[1];
  args.executable = QCoreApplication::applicationFilePath().toStdString();
  // A start check that ends before the main window shows has failed.
  if (lor::Main(args) == lor::StartOutcome::Ended) return startCheck ? 3 : 0;
  if (startCheck && !(lor::MainFormExists() && lor::MainForm().isVisible())) return 4;

  if (startCheck) QTimer::singleShot(0, &app, &QApplication::quit);
  const int result = app.exec();
  lor::DestroyMainForm();
  return result;
}
