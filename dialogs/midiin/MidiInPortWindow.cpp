/*
 * Lets the user pick a MIDI input from a list whose row numbers serve as port numbers. A row
 * change writes MidiInPort at once, so OK only has to save the number with its name, while a
 * cancel must put the earlier number back. MidiInPortName changes only on OK.
 */
#include "dialogs/midiin/MidiInPortWindow.h"

#include <QListWidget>
#include <QPushButton>

#include "core/MidiPortFile.h"
#include "core/MidiPorts.h"
#include "dialogs/DialogPlacement.h"
#include "texts/MessageTexts.h"
#include "texts/WindowTexts.h"
#include "platform/Dialogs.h"

namespace lor {

namespace {

// The port preselected when the dialog opens: the last one for 255, the
// given one when it exists, else the first.
int PreselectedPort(int previous, int count) {
  // FillPorts leaves early on an empty list, so count is at least 1 here; with three ports, 255
  // gives row 2.
  if (previous == 255) return count - 1;
  if (previous >= 0 && previous < count) return previous;
  return 0;
}

}  // namespace

MidiInPortWindow::MidiInPortWindow(QWidget* parent, int portOnCancel) : QDialog(parent), portOnCancel_(portOnCancel) {
  setObjectName(QStringLiteral("frmDevCap"));
  // A fixed dialog without a close box; Esc still closes it as a cancel.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(TwipsSize(3105, 2085));
  lstIn = new QListWidget(this);
  lstIn->setObjectName(QStringLiteral("lstIn"));
  lstIn->setGeometry(TwipsRect(120, 120, 2865, 1260));
  cmdOK = new QPushButton(this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setGeometry(TwipsRect(945, 1530, 1215, 420));
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, [this] { OnOK(); });
  // Connected before FillPorts runs, so the preselected row reaches MidiInPort as well. Row -1
  // means no current row and is ignored.
  connect(lstIn, &QListWidget::currentRowChanged, this, [](int row) {
    if (row >= 0) MidiInPort = row;
  });
  ApplyTextsFrmDevCap(*this);
  CentreOnScreen(*this);
  MsgBox(MessageTexts.MsgRestartAfterMidiIn, vbOKOnly);
  FillPorts();
}

void MidiInPortWindow::FillPorts() {
  const std::vector<std::string> names = MidiInPortNames();
  if (names.empty()) return;
  for (const std::string& name : names) lstIn->addItem(QString::fromStdString(name));
  const int count = static_cast<int>(names.size());
  lstIn->setCurrentRow(PreselectedPort(PreviousMidiInPort, count));
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void MidiInPortWindow::OnOK() {
  // Null when no row has this number, as with an empty list; the name is then saved empty.
  const QListWidgetItem* item = lstIn->item(MidiInPort);
  const std::string name = item ? item->text().toStdString() : std::string();
  std::string why;
  // A failed save does not stop the dialog: the choice still holds for this run.
  if (!SaveMidiIni(MidiInPort, name, &why))
    MsgBox("无法保存MIDI输入设备的选择（" + why + "），下次还需要重新选择。", vbOKOnly | vbExclamation);
  MidiInPortName = name;
  accept();
}

void MidiInPortWindow::reject() {
  MidiInPort = portOnCancel_;
  QDialog::reject();
}

bool ShowMidiInPortWindow(QWidget* parent, int portOnCancel) {
  MidiInPortWindow window(parent, portOnCancel);
  return window.exec() == QDialog::Accepted;
}

}  // namespace lor
