#include "platform/qt/QtApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/qt/ToolbarStyle.h"

namespace lor {

namespace {

// The toolkit's own texts (file dialogs, standard buttons, "file not found")
// in Chinese like the rest of the interface, whatever the system's language.
// Looked for beside the program first (a Windows install), then where the
// toolkit keeps its translations.
void LoadToolkitTranslations(QApplication& app) {
  auto* translator = new QTranslator(&app);
  const QString name = QStringLiteral("qt_zh_CN");
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"));
  if (translator->load(name, beside) ||
      translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

QApplication& Started(QApplication* app) {
  LoadToolkitTranslations(*app);
  QApplication::setStyle(new ToolbarStyle(QApplication::style()->name()));
  return *app;
}

}  // namespace

QApplication& EnsureApplication(int argc, char** argv) {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  static int s_argc = 1;
  static char s_name[] = "Lornum";
  static char* s_argv[] = {s_name, nullptr};
  if (argc > 0 && argv) {
    s_argc = argc;
    static char** keep = argv;
    return Started(new QApplication(s_argc, keep));
  }
  return Started(new QApplication(s_argc, s_argv));
}

}  // namespace lor
