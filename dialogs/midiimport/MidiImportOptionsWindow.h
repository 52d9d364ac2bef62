// MIDI import options window ("选择midi特性"): shows the tempo, metre and key
// the file gives and lets the user choose others and empty beats before
// the music; every box left at "缺省" keeps the file's value.
#pragma once

#include <QDialog>

#include "midi/MidiImportState.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace lor {

class MidiImportOptionsWindow : public QDialog {
 public:
  // The choices are written into `options` as the boxes are used.
  MidiImportOptionsWindow(QWidget* parent, const MidiImportInfo& info, ImportOptions& options);

  QLabel* Label1 = nullptr;  // "选择调性"
  QLabel* Label2 = nullptr;  // "选择节拍"
  QLabel* Label3 = nullptr;  // "选择速度"
  QLabel* Label4 = nullptr;  // the file's tempo
  QLabel* Label5 = nullptr;  // the file's key
  QLabel* Label6 = nullptr;  // the file's metre
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;  // "其实拍"
  QComboBox* Combo1 = nullptr;  // key
  QComboBox* Combo2 = nullptr;  // metre
  QComboBox* Combo3 = nullptr;  // tempo
  QComboBox* Combo4 = nullptr;  // empty beats at the start
  QPushButton* Command1 = nullptr;  // "开始读取"

  // 改变起始: the start-beat list for a bar of n beats.
  void ChangeStartBeats(int beats);

 private:
  void Combo1_Click(int index);
  void Combo2_Click(int index);
  void Combo3_Click(int index);
  void Combo4_Click(int index);

  ImportOptions& options_;
};

// Shows the window modally over the main window; closing it by its button
// or its close box goes on with the import.
void ShowMidiImportOptionsWindow(const MidiImportInfo& info, ImportOptions& options);

// Installs the window as the import's options step.
void InstallMidiImportOptionsHook();

}  // namespace lor
