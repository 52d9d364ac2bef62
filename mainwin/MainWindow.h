#pragma once
// The main window (Form1): menus, tool toolbars and palettes,
// the score picture Pic0 with its scroll bar, the bottom bar with tabs and
// status panels, the speed slider and the 56 ms timer.
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/qt/KeyMap.h"
#include "platform/qt/KeyRepeatPairs.h"
#include "platform/qt/PictureBox.h"

class QAction;
class QComboBox;
class QIcon;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QSlider;
class QTabBar;
class QTimer;
class QToolBar;

namespace lor {

class LyricBox;
class QtSurface;

// A play-cursor line inside Pic0, in twips.
struct CursorLine {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool Visible = false;
};

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // Controls, by the names the rest of the program uses.
  PictureBox* Pic0 = nullptr;
  QScrollBar* VScroll1 = nullptr;
  QWidget* Frame2 = nullptr;
  QTabBar* TabStrip1 = nullptr;
  QWidget* StatusBar1 = nullptr;
  std::array<QLabel*, 6> StatusPanels{};
  QScrollBar* HScroll1 = nullptr;
  // The zoom box (null in Lorstaff's window, which draws at one size).
  QComboBox* Combo1 = nullptr;
  std::array<QToolBar*, 15> Toolbar1{};
  QToolBar* Toolbar2 = nullptr;
  // Lorstaff's own toolbars (null in Lornum's window): Toolbar1(30), the
  // note values; Toolbar1(31), the voice modes, row shifts and lyrics;
  // Toolbar3, the drawing tools of the drawing lock; Toolbar4, the note
  // kinds, whose buttons "a0".."a9" are no Toolbar1 keys.
  QToolBar* NoteValueToolbar = nullptr;
  QToolBar* VoiceModeToolbar = nullptr;
  QToolBar* Toolbar3 = nullptr;
  QToolBar* Toolbar4 = nullptr;
  std::array<QAction*, 10> NoteKindButtons{};
  QSlider* Slider1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLabel* Label1 = nullptr;
  QTimer* Timer1 = nullptr;
  std::array<LyricBox*, 7> Text1{};
  std::array<QPushButton*, 7> Command1{};
  std::array<CursorLine, 7> Line1{};

  // A menu item by its name ("m14", "KSLQM(0)" …); nullptr when unknown.
  QAction* Menu(const QString& name) const;
  // A toolbar button by its key ("a1" … "a340", or a cursor-toolbar key).
  QAction* ToolButton(const QString& key) const;
  // A tool button's tooltip `text` with the keys that arm the tool or run
  // its menu command, when it does not name them itself.
  QString ToolTipWithShortcut(const QString& key, const QString& text) const;
  // Which toolbar holds the key: 0..14, 30 or 31 for Toolbar1, -1 for
  // Toolbar2 or none.
  int ToolbarIndexOf(const QString& key) const;
  const std::map<QString, QAction*>& MenuItems() const { return menus_; }
  const std::map<QString, QAction*>& ToolButtons() const { return buttons_; }

  // Window-side twips: 15 per pixel.
  int ScaleWidth() const;
  int ScaleHeight() const;
  int OuterHeight() const;

  // Recent-file captions from RecentFiles entries 1..5.
  void ShowRecentFiles();
  // Check marks and background from the current options (Initform).
  void Initform();
  // Ticks the voice-count item of VoiceCount (XXSZ_Click).
  void XXSZ_Click();
  void SetScoreScroll(int value, int max);
  // Speed slider value into PlaySpeed and the speed box.
  void Slider1_Change();
  void VScroll1_Change();
  // The page-count panel: removes the last 16 rows after asking, and the
  // question says how many filled columns would go. False when nothing
  // was removed.
  bool RemoveLast16Rows();
  // One timer tick.
  void Timer1_Timer();
  // The program's title, after the open score's file name when it has one,
  // then the marquee's text while the marquee runs.
  void ShowTitle();
  // One step of the title-bar marquee (Settings 1024..1027): a tip runs
  // into the caption from the right, once through, then the next tip is
  // chosen at random. `nowMs` is the time of the tick; nothing moves before
  // the step time has passed since the last step.
  void StepTitleMarquee(std::uint32_t nowMs);
  // Takes the marquee's text out of the caption; the next step puts it back.
  void ClearTitleMarquee();

  // File commands. Each returns false when the user cancelled or the
  // command failed, so a caller that depends on it (close, new, open)
  // stops and nothing is lost.
  int YesNoCancel();
  bool M14_Click();
  bool CXWJ_Click();
  struct ScoreFileType;
  // Save as with `proposal` in the dialog, which lists files of `kind`:
  // the score goes on under the chosen name.
  bool SaveUnderNewName(const std::string& proposal, const ScoreFileType& kind);
  bool M12_Click();
  bool Opennew_Click();
  bool KSLQM_Click(int index);
  // Opens `path` into the window: the old score stays on failure.
  bool OpenScore(const std::string& path);
  // The same with another reader of the file (false when it refused it).
  bool OpenScoreWith(const std::string& path, const std::function<bool(const std::string&)>& load);
  // The file an untitled score was made from (an imported MIDI file): the
  // first save proposes its name with the program's own extension.
  std::string UntitledSource;
  // A score took the place of another: the tool armed for the old one is
  // put down (a two-click mark's first click was made on a page that is
  // gone) and the starting tool is armed.
  void PutDownArmedTool();

  // A save dialog's filter ("名称|*.ext") and the extension it proposes.
  struct ScoreFileType {
    const char* filter;
    const char* extension;
  };

  // Each program defines these: lornum/ui/ScoreFileDialogs.cpp, lorstaff/ui/ScoreFileDialogs.cpp.
  // The open dialog and the chosen file opened (M12's own part); false when
  // cancelled or the file could not be read.
  bool OpenChosenScore();
  // The save dialog's type for the open score.
  ScoreFileType SaveFileKind() const;
  // The program's own score files, whatever the voices' notation: the type
  // its open dialog lists and the program writes in its own version.
  ScoreFileType OwnFileKind() const;
  // A recent file opened (KSLQM's own part): an old staff file converted
  // where the program converts it.
  bool OpenRecentScore(const std::string& path);

  // The score picture's mouse.
  void Pic0_MouseDown(int button, int shift, double x, double y);
  void Pic0_MouseUp(int button, int shift, double x, double y);
  // Also called with made-up arguments to redraw the tool cursor.
  void Pic0_MouseMove(int button, int shift, double x, double y);
  void Pic0_DblClick();
  void Pic0_DragDrop(double x, double y);

  // The entry cursor of keyboard entry and the bottom bar's controls.
  void 光标控制(const std::string& key);
  void 修正光标();
  void Text3_Change();
  void TabStrip1_Click();
  // The window's key handlers (the focus slider passes its keys here too).
  void Form_KeyDown(int keyCode, int shift);
  void Form_KeyUp(int keyCode, int shift);
  QSlider* Slider2 = nullptr;
  // The score takes the keys back from the bottom bar's boxes, where a
  // click or the window's activation may have left them; the lyric boxes,
  // the entry's own holder and other windows keep them.
  void GiveScoreTheKeyboard();

  // Print preview (also the menu "dyyl" and the tab "排版效果").
  void dyyp_Click();
  // Opens the pop-up menu for the cell at (x, y); what became of it: not
  // shown, shown, or shown and closed after it took the right button's
  // release (a menu shown while the button is down takes it).
  enum class PopupOutcome { NotShown, Shown, TookRightRelease };
  PopupOutcome OpenScorePopup(double x, double y);
  // State of the right-click value stepping: 4, 8, 16 or 32; 0 at first.
  std::int32_t NoteValueStep = 0;
  // Test seam: called in place of showing the pop-up menu at the pointer.
  std::function<void()> PopupShowOverride;

  // --- mouse ---
  // The picture under the tool-cursor sprite (40 x 140 pixels).
  std::unique_ptr<QtSurface> picCopy;
  // y of the current press, rounded; 0 from a release to the next press.
  std::int32_t PressY = 0;
  // Degree bit stepped by the middle button: 1, 2, 4 … 64; 0 at first.
  std::int32_t MiddleButtonDegree = 0;
  // From a drag start in drag mode to the release that drops the symbol.
  bool SymbolDragActive = false;
  // Puts the background saved under the tool-cursor sprite back.
  void RestoreCursorBackground();
  // Shows a symbol just written by a click at once: the glyph `glyph` of
  // the atlas centred at the pixel point, on the retained picture.
  void StampToolGlyph(double px, double py, int glyph);
  // --- end mouse ---
  // --- entry cursor and keys ---
  // Shows or hides the row of live entry's cursor keys (Toolbar2) in a
  // place of its own above the score.
  void ShowEntryToolbar(bool shown);
  // Puts the "V" of keyboard entry over the entry cursor; each timer tick
  // during computer-keyboard or MIDI-keyboard entry.
  void MoveEntryCursorLabel();
  // Left and Backspace step back, Right forward, Up and Down change the row.
  void 上下左右键动光标(int keyCode);
  // The numbered input method ("简谱专用输入"): a pressed key arms a degree,
  // a rest, an octave or a duration line, or moves the entry cursor; a
  // degree or a rest is then placed at the cursor.
  void 简谱专用键(int keyCode);
  // Places the armed symbol on the numbered-note line at the entry cursor
  // and moves the cursor on by the duration-line mode's columns.
  void 简谱专用输入法();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 public:
  // --- end entry cursor and keys ---
  // --- menus ---
  // Unticks the sixteen voice-count items.
  void false设置();
  // --- end menus ---
  // --- life cycle ---
  // The Activate handler: redraws the page and reopens the MIDI output
  // when another program took it meanwhile.
  void Form_Activate();
  // Converts the old staff file at `path` and opens the result, which is
  // saved beside it under a new name; false when it could not be read.
  bool ImportOldScore(const std::string& path);
  // --- end life cycle ---
  // --- MIDI export ---
  // After the export dialog's OK: asks for the file, confirms replacing
  // one, writes the MIDI file. The score, its name and ScoreModified stay.
  // True when the file was written.
  bool DoneMIDI();
  // --- end MIDI export ---
  // --- wiring ---
  // --- end wiring ---

  // Each program defines these: lornum/ui/MainWindowSurfaces.cpp, lorstaff/ui/MainWindowSurfaces.cpp.
  // Hands the page drawing the window's surfaces: the score picture and
  // the hidden glyph atlas.
  void AttachRenderSurfaces();
  // Takes them back before the window goes.
  void DetachRenderSurfaces();

  // The score picture: as wide as the window shows it, and as much wider as
  // the horizontal scroll bar reaches; the bar's value moves it left.
  void FitScorePicture();
  // Pixels the picture moves for one step of the horizontal scroll bar.
  static constexpr int kScrollStepPixels = 20;

  // Each program defines this: lornum/ui/ZoomBox.cpp, lorstaff/ui/MainWindowStart.cpp.
  // The zoom box at the end of the first tool row, where the program has one.
  void BuildZoomBox();

  // Each program defines these: lornum/ui/MainWindowStart.cpp, lorstaff/ui/MainWindowStart.cpp.
  // The tool armed when the window loads.
  void ArmStartingTool();
  // Hides the controls the program's window has not.
  void HideUnusedControls();

  // A checkable button `key` on Toolbar1 member `index`: its clicks go to
  // ToolbarKey, and it shows the engine's pressed state afterwards.
  QAction* AddToolButton(QToolBar* bar, int index, const QString& key, const QIcon& icon, const QString& tip);
  // The same button's action, owned by `bar` but not yet placed on it.
  QAction* NewToolAction(QToolBar* bar, int index, const QString& key, const QIcon& icon, const QString& tip);

  // Each program defines this: lornum/ui/ToolRows.cpp, lorstaff/ui/MainWindowToolbars.cpp.
  // The toolbars the program has besides the tool rows and the palettes.
  void BuildEditionToolbars();

  // Palette icons and group tooltips of the Chinese or the Western symbols.
  void ShowSymbolLibrary(bool western);

 signals:
  // A toolbar key was clicked: key, toolbar index (-1 = cursor toolbar).
  void ToolbarKey(const QString& key, int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Notes the keys that a menu shortcut takes before they arrive as presses.
  bool event(QEvent* event) override;

 private:
  void BuildMenus();
  void BuildPopupMenu();
  void ConnectPopupMenu();
  void BuildToolbars();
  void BuildBottomBar();
  void BuildLineWidgets();
  void ConnectMenus();
  void ConnectMouse();
  // The score picture and the pictures its drawing copies from follow the
  // screen's scale (mainwin/MainWindowScreenScale.cpp).
  void FollowScreenScale();
  void ConnectEntryControls();
  void Form_Load();
  bool QueryUnload();
  void Form_Unload();
  // Lyric boxes into the score before a save or close.
  void FlushLyricBoxes();
  void WriteSafetyCopy();

  QMenu* tccd_ = nullptr;
  std::map<QString, QAction*> menus_;
  std::map<QString, QAction*> buttons_;
  std::map<QString, int> buttonToolbar_;
  std::unique_ptr<QtSurface> atlas_;
  bool unloaded_ = false;
  // What the marquee shows after the title, and when it last stepped.
  QString marqueeText_;
  std::uint32_t marqueeStepTimeMs_ = 0;
  // Keys pressed with a modifier: their releases are no plain keys.
  ChordedKeys chords_;
  // A key press or release as the window's KeyDown or KeyUp takes it.
  void KeyEvent(const QKeyEvent& event);
  // A key held under auto-repeat reaches KeyEvent as one key held.
  KeyRepeatPairs repeats_{[this](const QKeyEvent& event) { KeyEvent(event); }};
};

// The one main window, created on first use (which loads it).
MainWindow& MainForm();
bool MainFormExists();
void DestroyMainForm();

}  // namespace lor
