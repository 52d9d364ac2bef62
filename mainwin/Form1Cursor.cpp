// The entry cursor of keyboard entry and the controls of the bottom bar.
#include <QLabel>

#include "edit/ToolbarCommand.h"
#include "mainwin/Form1.h"

namespace lor {

void Form1::ConnectEntryControls() {
  StatusPanels[5]->installEventFilter(this);
  connect(this, &Form1::ToolbarKey, this, [](const QString& key, int index) {
    if (index >= 0) ToolbarCommand(key.toStdString(), index);
  });
}

}  // namespace lor
