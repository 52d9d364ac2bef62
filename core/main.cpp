// Lornum: the numbered-notation edition.
#include <QTimer>
#include <cstdlib>

#include "mainwin/Form1.h"
#include "mainwin/ProgramTitle.h"
#include "platform/Dialogs.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtEventLoop.h"

int main(int argc, char** argv) {
  QApplication& app = lor::EnsureApplication(argc, argv);
  const bool startCheck = std::getenv("LOR_QUIT_AFTER_START") != nullptr;
  lor::InstallQtEventLoop();
  // An automated start check answers every question with its default button.
  if (!startCheck) lor::InstallQtDialogs();
  lor::SetDefaultDialogTitle(lor::ProgramTitle());
  lor::Form1 form;
  form.show();
  if (startCheck) QTimer::singleShot(0, &app, &QApplication::quit);
  return app.exec();
}
