#include "mainwin/ButtonsOnFirstShow.h"

#include <QAction>
#include <QEvent>
#include <QToolBar>

namespace lor {

namespace {

// Watches a hidden toolbar for its first show, adds the actions then and
// goes away.
class AddOnShow : public QObject {
 public:
  AddOnShow(QToolBar* bar, QList<QAction*> actions) : QObject(bar), bar_(bar), actions_(std::move(actions)) {
    bar->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == bar_ && event->type() == QEvent::Show) {
      bar_->removeEventFilter(this);
      bar_->addActions(actions_);
      deleteLater();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QToolBar* bar_;
  QList<QAction*> actions_;
};

}  // namespace

void AddActionsOnFirstShow(QToolBar* bar, const QList<QAction*>& actions) { new AddOnShow(bar, actions); }

}  // namespace lor
