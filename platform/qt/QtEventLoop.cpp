/*
 * Gives the engine callbacks that pump Qt's event queue, schedule DrainUiJobs on the UI thread and
 * beep; each looks up the application object when called.
 */
#include "platform/qt/QtEventLoop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <cstdio>
#include <utility>

#include "platform/EventLoop.h"

namespace lor {

void InstallQtEventLoop() {
  EventLoopBackend backend;
  backend.processEvents = [] {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
  };
  // Queued on the application object, so the jobs run on its (the UI) thread.
  backend.wakeUi = [] {
    if (QCoreApplication* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(app, [] { DrainUiJobs(); }, Qt::QueuedConnection);
  };
  backend.beep = [] {
    // QApplication::beep needs a GUI application; without one the terminal bell goes to stderr,
    // flushed so that it sounds at once.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
      QApplication::beep();
    } else {
      std::fputc('\a', stderr);
      std::fflush(stderr);
    }
  };
  SetEventLoopBackend(std::move(backend));
}

}  // namespace lor
