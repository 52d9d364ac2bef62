// The recording conversion window ("简谱转换设置", Form4), reached from the
// keyboard window's "转换乐谱": how the keyboard recording becomes notes of
// the open score. It sets the number of voices per system and the voice
// that receives the notes, lets the user pick the cell to start from on the
// score ("指定连接点") and the key of the notes ("选择调性"), and converts
// with "开 始 转 换". Shown without being modal, so the score can be clicked.
#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QMenuBar;
class QPushButton;
class QScrollBar;

namespace lor {

class RecordingConversionWindow : public QDialog {
 public:
  explicit RecordingConversionWindow(QWidget* parent = nullptr);
  ~RecordingConversionWindow() override;

  QLabel* SSPanel5 = nullptr;            // "声部数目 n"
  QScrollBar* VoiceCountBar = nullptr;   // 1, 2, 4, 8, 16 voices
  QLabel* SSPanel2 = nullptr;            // "第几声部 n"
  QScrollBar* TargetVoiceBar = nullptr;  // 1 .. the voice count
  QPushButton* SSPanel7 = nullptr;       // "指定连接点"
  QPushButton* Command1 = nullptr;       // "开 始 转 换"
  QAction* qca12 = nullptr;              // "选择调性"

  // The load handler, run again after a pick: texts, centred, the panels
  // from the settings.
  void Form_Load();
  // "指定连接点": locks the editor, hides the window and lets the next click
  // on the score pick the cell (the placement brings the window back).
  void SSPanel7_Click();
  // "选择调性": the numbered key window; its key is the notes' key.
  void qca12_Click();
  // "开 始 转 换": wxpzhn, then the window goes (it stays when the user
  // kept the voice count, to choose again).
  void Command1_Click();

  // Each program defines this: lornum/ui/RecordingConversion.cpp,
  // lorstaff/ui/RecordingConversion.cpp.
  // Adapts the score's voice count to the window's (after a real question,
  // since it removes every bar line) and converts the recording. False when
  // the user kept the voice count: nothing changed.
  bool wxpzhn();

  // The key chosen with "选择调性" (tonic + 2); -1 for the score's own key.
  int ChosenKeyIndex = -1;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowPanels();
  QMenuBar* menuBar_ = nullptr;
};

// The open window, nullptr when none.
RecordingConversionWindow* LoadedConversionWindow();

// Opens the window (a new one, or the open one raised).
void ShowRecordingConversionWindow(QWidget* parent);

// A cell was picked on the score (ConvertPick): the window comes back with
// its panels refilled.
void ReturnToConversionWindow();

// The voice counts the window offers.
inline constexpr int kConversionVoiceCounts[] = {1, 2, 4, 8, 16};

}  // namespace lor
