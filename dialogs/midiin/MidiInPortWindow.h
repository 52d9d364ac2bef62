// The MIDI input port dialog (frmDevCap): lists the input ports, keeps the choice in
// MidiInPort and saves it to "MidiPort.ini" on OK.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace lor {

class MidiInPortWindow : public QDialog {
 public:
  // Loading shows the restart advice, fills the list and preselects a port.
  // `portOnCancel` is what MidiInPort goes back to when the dialog is
  // closed without OK.
  MidiInPortWindow(QWidget* parent, int portOnCancel);

  QListWidget* lstIn = nullptr;
  QPushButton* cmdOK = nullptr;

  void reject() override;

 private:
  void FillPorts();
  void OnOK();
  int portOnCancel_;
};

// Shows the dialog modally. True when the user chose with OK.
bool ShowMidiInPortWindow(QWidget* parent, int portOnCancel);

}  // namespace lor
