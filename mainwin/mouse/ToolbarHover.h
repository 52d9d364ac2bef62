// The pointer over the tool rows and palettes: the right-edge palettes
// (toolbars 3 and 4) bring up palette 5, and every toolbar gives the score
// picture its default pointer back.
#pragma once

#include <QObject>

class QToolBar;
class QWidget;

namespace lor {

class ToolbarHover : public QObject {
  Q_OBJECT

 public:
  // palette: the palette toolbar to show; picture: the score picture.
  ToolbarHover(QToolBar* palette, QWidget* picture, QObject* parent);
  // Watches the toolbar, which has the given index in Toolbar1.
  void Watch(QToolBar* toolbar, int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolBar* palette_;
  QWidget* picture_;
};

}  // namespace lor
