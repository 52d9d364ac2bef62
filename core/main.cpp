// Lornum: the numbered-notation edition.
#include <QColor>
#include <QPixmap>
#include <QSplashScreen>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "core/CoreHooks.h"
#include "core/Startup.h"
#include "mainwin/MainWindowHooks.h"
#include "mainwin/texts/MessageTexts.h"
#include "platform/Folders.h"
#include "platform/qt/MusicFonts.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtEventLoop.h"

namespace {

// The Qt-side steps of the start-up sequence: fonts, the main window's
// hooks, and the splash screen.
struct Windows {
  std::unique_ptr<QSplashScreen> splash;
};

void InstallWindowHooks(Windows& windows) {
  lor::Hooks.FontFaceInstalled = [](const std::string& face) { return lor::FontFaceInstalled(face); };
  lor::Hooks.AddFontFile = [](const std::filesystem::path& file) { lor::AddFontFile(file); };
  lor::InstallMainWindowHooks();
  lor::StartupHooks.ShowSplash = [&windows] {
    QPixmap picture(420, 160);
    picture.fill(Qt::white);
    windows.splash = std::make_unique<QSplashScreen>(picture);
    windows.splash->showMessage(QString::fromStdString(lor::ProgramTitle()), Qt::AlignCenter, Qt::black);
    windows.splash->show();
  };
  lor::StartupHooks.HideSplash = [&windows] { windows.splash.reset(); };
}

}  // namespace

int main(int argc, char** argv) {
  QApplication& app = lor::EnsureApplication(argc, argv);
  const bool startCheck = std::getenv("LOR_QUIT_AFTER_START") != nullptr;
  lor::InstallQtEventLoop();
  // An automated start check answers every question with its default button.
  if (!startCheck) lor::InstallQtDialogs();
  lor::MapChineseFaces();
  lor::RegisterMusicFonts(lor::FontFolder());

  Windows windows;
  InstallWindowHooks(windows);
  lor::StartupArgs args;
  if (argc > 1) args.commandLine = argv[1];
  args.executable = QCoreApplication::applicationFilePath().toStdString();
  // A start check that ends before the main window shows has failed.
  if (lor::Main(args) == lor::StartOutcome::Ended) return startCheck ? 3 : 0;

  if (startCheck) QTimer::singleShot(0, &app, &QApplication::quit);
  const int result = app.exec();
  lor::DestroyMainForm();
  return result;
}
