#pragma once
// The MIDI-export dialog (Formbanquan): the title, copyright and extra text that go into
// an exported MIDI file, the copyright at most 100 and the others 125 by
// the measure of a MIDI file's texts. Shown modally from the menu "zhmidi"; OK keeps the
// texts in MidiExportInfo, Cancel leaves them as they were.
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace lor {

class MainWindow;
class MeasuredTextBox;

class MidiExportTextsWindow : public QDialog {
  Q_OBJECT
 public:
  explicit MidiExportTextsWindow(QWidget* parent = nullptr);

  // Index 0 the copyright text, 1 the title, 2 the extra text, as in
  // MidiExportInfo. The title box opens with its text selected: a name
  // typed takes the place of the one it holds.
  std::array<QLabel*, 3> Label1{};
  std::array<MeasuredTextBox*, 3> txtNote{};
  QPushButton* Command1 = nullptr;  // OK
  QPushButton* Command2 = nullptr;  // Cancel
  QPushButton* Command3 = nullptr;  // stereo set-up

  // OK: keeps the three texts and closes the dialog as accepted.
  void Command1_Click();
};

// The menu command "zhmidi": the dialog, then, after OK and the pending
// window events, the export itself (MainWindow::DoneMIDI). True when a file was
// written.
bool ShowMidiExportTextsWindow(MainWindow& form);

// Connects the menu item "zhmidi" of the window to ShowMidiExportTextsWindow; a
// second call changes nothing.
void ConnectMidiExport(MainWindow& form);

}  // namespace lor
