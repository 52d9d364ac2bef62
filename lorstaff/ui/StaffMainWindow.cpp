/*
 * Keeps one main window in a function-local pointer, built when the installed start-up hook first
 * runs, and points the global MainCanvas at its picture box's surface before the fonts are
 * measured.
 */
#include "lorstaff/ui/StaffMainWindow.h"

#include <memory>

#include "core/PageGeometry.h"
#include "core/Startup.h"
#include "lorstaff/render/OutputDevice.h"
#include "platform/qt/PictureBox.h"

namespace lor::lorstaff {

namespace {

constexpr const char* kCaption = "Lorvane专业版";

std::unique_ptr<StaffMainWindow>& TheWindow() {
  static std::unique_ptr<StaffMainWindow> window;
  return window;
}

}  // namespace

StaffMainWindow::StaffMainWindow() {
  setWindowTitle(QString::fromUtf8(kCaption));
  Canvas = new PictureBox(this);
  setCentralWidget(Canvas);
  resize(1024, 768);
  MainCanvas = &Canvas->Surface();
  // The load step of the window: the digit font measured on its canvas.
  MeasureFonts();
}

// Canvas is a child widget, deleted only after this body, so its surface can still be compared
// here. A MainCanvas that has since been pointed elsewhere is left alone.
StaffMainWindow::~StaffMainWindow() {
  if (MainCanvas == &Canvas->Surface()) MainCanvas = nullptr;
}

StaffMainWindow* TheMainWindow() { return TheWindow().get(); }

void DestroyMainWindow() { TheWindow().reset(); }

void InstallMainWindowHooks() {
  StartupHooks.ShowMainWindow = [] {
    if (!TheWindow()) TheWindow() = std::make_unique<StaffMainWindow>();
    TheWindow()->showMaximized();
  };
}

}  // namespace lor::lorstaff
