// The electronic keyboard window ("超级电子琴", FORMDZQ): 51 piano keys
// played with the mouse or the computer keyboard, eight scroll bars for the
// sound, the drum accompaniment's timer, the recorder with its files and
// replay, the key maps with their learn mode, and the menus. Shown modally
// from the main window's "演奏电子琴", or loaded hidden while it serves the
// editor's computer-keyboard entry; the main window then passes its keys to
// Form_KeyDown and Form_KeyUp.
#pragma once

#include <QDialog>
#include <QKeyEvent>
#include <array>
#include <map>
#include <string>

#include "platform/qt/KeyRepeatPairs.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QTimer;

namespace lor {

struct PianoKeyLook;

class KeyboardWindow : public QDialog {
 public:
  explicit KeyboardWindow(QWidget* parent = nullptr);
  ~KeyboardWindow() override;

  // The eight sound controls, in their order on the window.
  enum Bar { Program, Octave, Tonic, Layout, Metre, Pan, Tempo, Volume, kBarCount };

  std::array<QPushButton*, 51> SSRibbon2{};
  std::array<QScrollBar*, kBarCount> Bars{};
  std::array<QLabel*, kBarCount> CaptionLabels{};  // Label1(0..6), Label1(11)
  std::array<QLabel*, kBarCount> ValueLabels{};    // Label2(0..7)
  QPushButton* Command1 = nullptr;  // "乐曲存盘"
  QPushButton* Command2 = nullptr;  // "转换乐谱"
  QPushButton* Command4 = nullptr;  // "调入旧曲"
  QPushButton* Command5 = nullptr;  // "清除余音"
  QPushButton* Command6 = nullptr;  // "乐曲重奏" / "重奏停止" / "钢琴重奏"
  QPushButton* Command7 = nullptr;  // "伴奏关闭" / "伴奏开启"
  QPushButton* Command9 = nullptr;  // "退出演奏"
  QTimer* Timer1 = nullptr;         // the accompaniment's beat

  // A menu item by name ("CXJL", "kbdzq(0)" …); nullptr when unknown.
  QAction* Menu(const std::string& name) const;

  // Each program defines this: lornum/ui/KeyboardWindowEntry.cpp,
  // lorstaff/ui/KeyboardWindowEntry.cpp.
  // The load handler: texts, recent list, "dzqj.ini", the controls, the
  // key map, and the live entry's set-up, after which the user's keyboard
  // tempo and transposition, and the score's modified flag, are as before
  // unless the window serves live entry.
  void Form_Load();
  // Each program defines this: lornum/ui/KeyboardWindowEntry.cpp,
  // lorstaff/ui/KeyboardWindowEntry.cpp.
  // The key handlers, also called by the main window while the window
  // serves computer-keyboard entry.
  void Form_KeyDown(int keyCode, int shift);
  // Each program defines this: lornum/ui/KeyboardWindowEntry.cpp,
  // lorstaff/ui/KeyboardWindowEntry.cpp.
  void Form_KeyUp(int keyCode, int shift);

  // The parts of the load handler both programs share: steps 1 to 5, and
  // the frame around the live entry's set-up `init`.
  void LoadWindowState();
  void PrepareLiveEntry(void (*init)());
  // Shows what a key handler asks for.
  void ShowKeyLook(const PianoKeyLook& look);

  // initdzq: every control from Settings.
  void initdzq();
  // falsecon / truecon: lock and unlock the controls around a replay.
  void falsecon();
  void truecon();
  // The change handler of a sound control.
  void Bar_Change(Bar bar);
  // A click on the caption label of a sound control (only the first does
  // anything: it switches the first bar between instrument and drum).
  void Label1_Click(Bar bar);
  void Timer1_Timer();

  void Command5_Click();  // "清除余音"
  void Command7_Click();  // accompaniment off and on
  void Command6_Click();  // replay and stop
  void Command2_Click();  // to the conversion window
  void CXJL_Click();      // "重 新 记 录"
  void HYJQ_Click();      // "调 入 旧 曲"
  void GQCP_Click();      // "乐 曲 存 盘"
  void CXWJDZQ_Click();   // "存 新 文 件"
  void kbdzq_Click(int index);
  void ZDYJP_Click();     // learn mode
  void SaveKeyMapCommand(int layout);  // "自定存盘  3" / "自定存盘  4"
  void BZSZ_Click(int index);          // the accent editor of metre index + 1
  void YZSBZLD_Click();   // " 演奏随伴奏力度"
  void FS_Click(int mode);  // "方式 0" / "方式 1"
  void YDyd_Click();      // "恢 复 预 定"
  void BCSZ_Click();      // "保 存 设 置"
  void BZXX_Click();      // "帮 助 信 息"

  // loadfilelistdzq and savefilechange2: the five recent recordings.
  void loadfilelistdzq();
  void savefilechange2(const std::string& path);
  // DOERROR: a warning box with the text of a failure.
  static void DOERROR(const std::string& what);

  // Releases the computer keys still held: their note-offs go out, as they
  // would at their real release, which will not come to this window.
  void ReleaseHeldKeys();

  // Closing: refused during a replay (false); otherwise the window stops
  // serving live entry.
  bool QueryUnload();
  // The unload handler: "dzqj.ini" unless "保 存 设 置" is unticked, the
  // main window's timer back on and its page redrawn, pan back to the
  // middle, the MIDI output reset.
  void Form_Unload();

  // Set by "转换乐谱": the conversion window opens once this window is gone.
  bool ConversionRequested = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void BuildControls();
  void BuildMenus();
  void ConnectControls();
  QAction* AddItem(QMenu* menu, const char* name);
  void ShowRecentCaptions();
  void OpenRecording(const std::string& path);
  bool WriteRecording(const std::string& path);
  void SetBarValue(Bar bar, int value);
  void ShowBarValue(Bar bar);

  QMenuBar* menuBar_ = nullptr;
  std::map<std::string, QAction*> menus_;
  bool unloaded_ = false;
  // The load found the window serving live entry.
  bool servesLiveEntry_ = false;
  // A key press or release as Form_KeyDown or Form_KeyUp takes it.
  void KeyEvent(const QKeyEvent& event);
  // A key held under auto-repeat reaches KeyEvent as one key held.
  KeyRepeatPairs repeats_{[this](const QKeyEvent& event) { KeyEvent(event); }};
};

// The loaded window, nullptr when none.
KeyboardWindow* LoadedKeyboardWindow();

// "演奏电子琴": the main window's timer off, the keyboard window modal; then,
// when the user asked for it there, the conversion window.
void ShowKeyboardWindowModal(QWidget* parent);

// The keyboard-entry tool's window: loaded hidden above the screen, and
// unloaded again.
void LoadKeyboardWindowHidden();
void UnloadKeyboardWindow();

}  // namespace lor
