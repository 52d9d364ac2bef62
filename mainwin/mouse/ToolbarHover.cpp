/*
 * Filters pointer events of the watched toolbars to show the palette and reset the picture's
 * pointer.
 */
#include "mainwin/mouse/ToolbarHover.h"

#include <QEvent>
#include <QToolBar>
#include <QVariant>

namespace lor {

namespace {

constexpr const char* kIndexProperty = "lorToolbarIndex";

}  // namespace

ToolbarHover::ToolbarHover(QToolBar* palette, QWidget* picture, QObject* parent)
    : QObject(parent), palette_(palette), picture_(picture) {}

void ToolbarHover::Watch(QToolBar* toolbar, int index) {
  toolbar->setProperty(kIndexProperty, index);
  toolbar->installEventFilter(this);
}

bool ToolbarHover::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Enter || type == QEvent::MouseMove || type == QEvent::HoverMove) {
    // A toolbar without the property reads as 0, which matches neither palette index.
    const int index = watched->property(kIndexProperty).toInt();
    if ((index == 3 || index == 4) && palette_ != nullptr) palette_->setVisible(true);
    if (picture_ != nullptr) picture_->unsetCursor();
  }
  // The event is passed on, so the toolbar still reacts to the pointer itself.
  return QObject::eventFilter(watched, event);
}

}  // namespace lor
