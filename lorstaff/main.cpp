// Lorstaff: the staff-notation edition.
#include <QTimer>
#include <cstdlib>

#include "core/CoreHooks.h"
#include "core/Startup.h"
#include "dialogs/titles/AboutWindow.h"
#include "lorstaff/ui/StaffMainWindow.h"
#include "mainwin/MainWindowOptions.h"
#include "mainwin/files/SettingsFile.h"
#include "mainwin/texts/MessageTexts.h"
#include "platform/qt/MusicFonts.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtEventLoop.h"
#include "platform/qt/QtSurface.h"
#include "render/PrintTarget.h"

namespace {

// The window-side steps of the start: fonts, texts, the settings file, the
// option defaults, the splash and the main window.
void InstallWindowHooks() {
  lor::Hooks.FontFaceInstalled = [](const std::string& face) { return lor::FontFaceInstalled(face); };
  lor::Hooks.AddFontFile = [](const std::filesystem::path& file) { lor::AddFontFile(file); };
  lor::Hooks.MainWindowOptionDefaults = lor::预定1;
  lor::StartupHooks.ApplyMessageTexts = lor::ApplyMessageTexts;
  lor::StartupHooks.LoadSettingsFile = lor::Loadini;
  lor::StartupHooks.SaveSettingsFile = [] { lor::Saveini1(); };
  lor::lorstaff::InstallMainWindowHooks();
  lor::InstallAboutSplash();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication& app = lor::EnsureApplication(argc, argv);
  const bool startCheck = std::getenv("LOR_QUIT_AFTER_START") != nullptr;
  lor::InstallQtEventLoop();
  // An automated start check answers every question with its default button.
  if (!startCheck) lor::InstallQtDialogs();
  lor::MapChineseFaces();
  InstallWindowHooks();

  // The picture that glyphs are measured on and that print drawing goes to
  // while no printer is chosen.
  lor::QtSurface previewPicture(794, 1123);
  lor::PrintTarget = &previewPicture;

  lor::StartupArgs args;
  if (argc > 1) args.commandLine = argv[1];
  args.executable = QCoreApplication::applicationFilePath().toStdString();
  // A start check that ends before the main window shows has failed.
  if (lor::Main(args) == lor::StartOutcome::Ended) return startCheck ? 3 : 0;
  const lor::lorstaff::StaffMainWindow* window = lor::lorstaff::TheMainWindow();
  if (startCheck && (window == nullptr || !window->isVisible())) return 4;

  if (startCheck) QTimer::singleShot(0, &app, &QApplication::quit);
  const int result = app.exec();
  lor::lorstaff::DestroyMainWindow();
  lor::PrintTarget = nullptr;
  return result;
}
