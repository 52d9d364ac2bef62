#pragma once
// The new-score wizard (向导): shown modally at start when no score is opened and
// by the command "开始新曲". Its templates, style and bars-per-line choice
// act at once; the titles wait for OK. "设定音色及节拍" only hides it, so
// the voice dialog can bring the same window back with its choices.
#include <QDialog>
#include <array>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lor {

// Each program defines this: lornum/ui/EditionTexts.cpp, lorstaff/ui/EditionTexts.cpp.
// The hint of "调性设定": where the key-signature button is and how its
// choice is applied; each program's button looks different.
const char* KeySignatureHint();

// 1 while the user is in the voice dialog opened from the wizard.
inline std::int32_t ReturnToWizard = 0;

class NewScoreWizard : public QDialog {
 public:
  explicit NewScoreWizard(QWidget* parent = nullptr);

  std::array<QRadioButton*, 6> Option1{};  // the templates, by index
  QLineEdit* Text4 = nullptr;              // title
  QLineEdit* Text1 = nullptr;              // composer
  QLineEdit* Text2 = nullptr;              // lyricist
  QComboBox* Combo1 = nullptr;             // bars per line
  QPushButton* Command4 = nullptr;         // layout centre
  QPushButton* Command1 = nullptr;         // voice dialog
  QPushButton* Command3 = nullptr;         // key hint
  QPushButton* OKButton = nullptr;
  QLabel* Label1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QRadioButton* Option3 = nullptr;         // style 1
  QRadioButton* Option4 = nullptr;         // style 2

  void Form_Load();
  void Option1_Click(int index);
  void Combo1_Click(int listIndex);
  void Option3_Click();
  void Option4_Click();
  void Command1_Click();
  void Command3_Click();
  void Command4_Click();
  void OKButton_Click();

  // True once OK or the close button ended the window; a hidden window
  // (voice dialog) is kept.
  bool Unloaded() const { return unloaded_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void QueryUnload();
  // Buttons whose windows are not connected stay grey.
  void EnableConnectedButtons();

  bool unloaded_ = false;
};

// Shows the wizard modally: the window left hidden by "设定音色及节拍" if
// there is one, else a new one after its Load.
void ShowNewScoreWizard();

// The wizard window while it is loaded (shown or hidden), else nullptr.
NewScoreWizard* LoadedWizard();

// The voice dialog calls this when it closes: shows the wizard again when
// the dialog was opened from it.
void ReturnFromVoiceDialog();

// Makes the wizard the new-score step of the start and of "开始新曲", and
// gives it the layout centre.
void InstallWizardHooks();

}  // namespace lor
