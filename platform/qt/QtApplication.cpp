#include "platform/qt/QtApplication.h"

namespace lor {

QApplication& EnsureApplication(int argc, char** argv) {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  static int s_argc = 1;
  static char s_name[] = "Lornum";
  static char* s_argv[] = {s_name, nullptr};
  if (argc > 0 && argv) {
    s_argc = argc;
    static char** keep = argv;
    return *new QApplication(s_argc, keep);
  }
  return *new QApplication(s_argc, s_argv);
}

}  // namespace lor
