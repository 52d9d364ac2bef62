#include "mainwin/Form1.h"

#include "mainwin/ProgramTitle.h"

namespace lor {

Form1::Form1(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form1");
  setWindowTitle(QString::fromUtf8(ProgramTitle()));
  // Room for a page at zoom 1 (12,090 twips) and the palettes beside it.
  resize(1024, 768);
}

}  // namespace lor
