#include "platform/qt/ToolbarStyle.h"

#include <QGuiApplication>
#include <QStyleOption>
#include <QWidget>

namespace lor {

QIcon ToolbarStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const {
  if (standardIcon != SP_ToolBarHorizontalExtensionButton && standardIcon != SP_ToolBarVerticalExtensionButton)
    return QProxyStyle::standardIcon(standardIcon, option, widget);
  // The arrow points the other way in a right-to-left layout; nothing else
  // of the option or the widget changes it.
  const Qt::LayoutDirection direction = option   ? option->direction
                                        : widget ? widget->layoutDirection()
                                                 : QGuiApplication::layoutDirection();
  QIcon& icon = extensionArrows_[{standardIcon, direction}];
  if (icon.isNull()) icon = QProxyStyle::standardIcon(standardIcon, option, widget);
  return icon;
}

}  // namespace lor
