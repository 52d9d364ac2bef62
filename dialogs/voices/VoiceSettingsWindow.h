// The voice window ("设置与信息", OpenDlg): per voice its instrument or percussion
// set-up, playing manner, grouping and volume; the beat accents, tempo,
// octave base and metre; and the strip that stores these values as the
// settings of a bar. Every control writes Settings the moment it changes.
#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "core/Undo.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace lor {

class DrumView;

class VoiceSettingsWindow : public QDialog {
 public:
  static constexpr int kRows = 16;  // voices shown, 0..15

  explicit VoiceSettingsWindow(QWidget* parent = nullptr);

  // Texts, bar scroll range, centring, entry 0 and the drum view.
  void Load();
  // Refills every control from Settings; voice 0 is current afterwards.
  void 初始化OPENDLG();
  // The melodic/percussion switch of voice v.
  void SSPanel1_Click(int v);
  // Instrument captions; every percussion voice's program back to 35.
  void 刷新打击乐器号();
  void 绘制鼓设置线();
  // The metre keys of the main window move the metre scroll bars.
  void SetMetre(int numerator, int denominator);
  // Bar scroll to 0, showing entry 0.
  void ResetBarScroll();
  bool StartEntryStored() const { return startEntryStored_; }

  std::array<QRadioButton*, kRows> SSOption1{};
  std::array<QPushButton*, kRows> SSPanel1{};
  std::array<QLabel*, kRows> SSPanel2{};
  std::array<QPushButton*, kRows> SSPanel3{};
  std::array<QCheckBox*, kRows> Check1{};
  std::array<QCheckBox*, kRows> Check2{};
  std::array<QCheckBox*, kRows> Check3{};
  std::array<QScrollBar*, kRows> VScroll1{};
  std::array<QLabel*, kRows> Label6{};
  std::array<QScrollBar*, kRows> VScroll8{};
  std::array<QLabel*, kRows> Label15{};
  QListWidget* List1 = nullptr;
  QListWidget* List2 = nullptr;
  DrumView* Picture1 = nullptr;
  QScrollBar* VScroll7 = nullptr;
  QLabel* Label17 = nullptr;
  QScrollBar* VScroll3 = nullptr;
  QLabel* Label11 = nullptr;
  QScrollBar* VScroll5 = nullptr;
  QLabel* Label8 = nullptr;
  QScrollBar* VScroll6 = nullptr;
  QLabel* Label10 = nullptr;
  QScrollBar* VScroll2 = nullptr;
  QLabel* Label9 = nullptr;
  QCheckBox* Check4 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QScrollBar* HScroll1 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command7 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  // Construction (VoiceSettingsWindowLayout.cpp).
  void BuildVoiceRows();
  void BuildLowerPart();
  // Widens the instrument panels to the longest name of the two lists.
  void FitInstrumentPanels();
  void ConnectControls();

  // Voices, lists and scroll bars (VoiceSettingsWindowVoices.cpp).
  void SSOption1_Click(int v);
  void SelectVoice(int v);
  void List1_Click();
  void List2_Click();
  void SelectInstrument(int index);
  void SelectDrum(int index, bool fromMarker);
  void SSPanel3_Click(int v);
  void Grouping_Click(int v, QCheckBox* box, int value);
  void VScroll1_Change(int b);
  void VScroll8_Change(int v);
  void VScroll3_Change();
  void VScroll5_Change();
  void VScroll6_Change();
  void VScroll2_Change();
  void VScroll7_Change();
  void Check4_Click();
  void Command2_Click();
  void SetMelodicListState();
  void SetPercussionListState();
  void SetListStateOfCurrentVoice();
  void EnableBeatScrolls();
  void ShowPanelCaptions(int v);

  // The per-bar settings strip (VoiceSettingsWindowBarSets.cpp).
  void PrepareBarScroll();
  void HScroll1_Change();
  void SetBarScroll(int n);
  void Command3_Click();
  void Command5_Click();
  void Command6_Click();
  void Command7_Click();
  void StoreStartEntryOnClose();

  // Closing (VoiceSettingsWindowClosing.cpp).
  bool QueryUnload();
  void Unload();

  bool startEntryStored_ = false;
  // The values saved with the score as Load left them; a close that finds
  // them changed marks the score modified.
  std::vector<float> loadedScoreValues_;
  // The settings the window edits and the start entry, as it loaded them:
  // what undo gives back.
  SettingsRecord loadedSettings_;
  // Set while a list entry is chosen by the voice selection rather than by
  // a click or the drum marker.
  bool selectingVoice_ = false;
};

// Each program defines these: lornum/ui/VoiceDialogVariant.cpp, lorstaff/ui/VoiceDialogVariant.cpp.
// The option "同音组小节线不相连" edits: 1 while bar lines run through the
// staves of a system, 0 while they stop at each.
int BarlinesJoinedOption();
void SetBarlinesJoinedOption(int joined);
// The play mode ("演奏方式") a click on a voice's panel gives after `mode`.
int NextPlayMode(int mode);

}  // namespace lor
