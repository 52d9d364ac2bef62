#pragma once
// The numbered edition's main window.
#include <QMainWindow>

namespace lor {

class Form1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit Form1(QWidget* parent = nullptr);
};

}  // namespace lor
