// The MIDI jukebox "快乐点歌台" (Form2): 50 song buttons listing the ".mid"
// files of a folder or of a disc (a saved song list), in pages; a click
// plays a song, loop mode ("循环") plays the list one song after another.
// While it is open it takes the place of the main window and plays on its
// own MIDI output. Songs are dragged with the right mouse button onto the
// jukebox icon (added to the disc) or onto the signboard (taken off it);
// hidden corners show the folder, drive and disc controls and the scenery
// speed; the signboard chooses scenery pictures that scroll behind the
// buttons; the keys 9, 9, 8 switch to the scenery alone.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <string>

#include "midi/JukeboxPlayer.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace lor {

class JukeboxDriveList;
class JukeboxFolderList;
class JukeboxMediaControl;

class JukeboxWindow : public QWidget {
 public:
  static constexpr int kSongButtons = 50;
  // The client area in twips.
  static constexpr int kClientWidth = 7305;
  static constexpr int kClientHeight = 6690;

  explicit JukeboxWindow(QWidget* parent);
  ~JukeboxWindow() override;

  // Controls, by the names the rest of the program uses.
  std::array<QPushButton*, kSongButtons> mnusounds{};
  QWidget* Picture2 = nullptr;
  JukeboxMediaControl* MMControl1 = nullptr;
  QPushButton* SSCommand1 = nullptr;  // "退出"
  QPushButton* SSCommand2 = nullptr;  // next page
  QPushButton* SSCommand3 = nullptr;  // next song
  QPushButton* SSCommand4 = nullptr;  // the signboard
  QPushButton* SSCommand5 = nullptr;  // "循环"
  JukeboxFolderList* Dir1 = nullptr;
  JukeboxDriveList* Drive1 = nullptr;
  QScrollBar* VScroll1 = nullptr;
  QLabel* SSPanel1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Image2 = nullptr;
  std::array<QLabel*, 2> Picture1{};
  std::array<QLabel*, 2> Label1{};
  QTimer* Timer1 = nullptr;  // 500 ms: icons and loop mode
  QTimer* Timer2 = nullptr;  // 56 ms: the scenery

  JukeboxPlayer& Player() { return player_; }

  // --- songs and pages (JukeboxWindowSongs.cpp) ---
  // Lists the folder list's folder.
  void Dir1_Change();
  // A click in the folder list: back from a disc to the folder.
  void Dir1_Click();
  void Drive1_Change();
  void SSCommand2_Click();
  void SSCommand3_Click();
  void mnusounds_Click(int button);
  // Plays the current song in loop mode.
  void playbutton();
  void SSCommand5_Click();
  void Timer1_Timer();
  // Captions and underline of the song buttons from the list.
  void ShowSongButtons();

  // --- discs, drags and corners (JukeboxWindowDiscs.cpp) ---
  // Reads the current disc onto the buttons (progmidi).
  void progmidi();
  void VScroll1_Change();
  // Takes the song of a button as the one being dragged; false for an
  // empty button.
  bool BeginSongDrag(int button);
  // Drops on the jukebox icon (add to the disc) and on the signboard
  // (take off the disc).
  void Image_DragDrop();
  void SSCommand4_DragDrop();
  // The pointer over the window's background, in twips.
  void Form_MouseMove(int x, int y);

  // --- scenery and keys (JukeboxScenery.cpp) ---
  void SSCommand4_LeftClick();
  void SSCommand4_OtherClick();
  void Label1_Click(int index);
  void Form_KeyDown(int keyCode);
  // One step of the scrolling pictures.
  void PicChange();
  // Icons or picture boxes, as the scenery state asks.
  void ShowSceneryOrIcons();

  // Closing: stops the music, gives the MIDI output and the main window
  // back (Form_QueryUnload).
  void Form_QueryUnload();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildSongButtons();
  void BuildBar();
  void BuildCornerControls();
  void BuildScenery();
  void Form_Load();
  // The song the player has open plays: the media control and the pump.
  void PlayerChanged();
  void PumpPlayer();
  // Says why a song cannot be played.
  void ShowPlayError(const std::string& path, const std::string& why);
  void StartDrag(int button);
  // A scenery box to a place in twips (noted for the next opening), and
  // its picture; false when the picture cannot be loaded.
  void MoveSceneryBox(int box, double left, double top);
  bool LoadSceneryPicture(int box, const std::string& path);
  // The scenery-only view (JukeboxSceneryOnly) or the normal one.
  void ShowSceneryOnlyView();

  JukeboxPlayer player_;
  QTimer pumpTimer_;
  // The window's caption from the text module.
  QString baseTitle_;
  // A message box is open from a timer tick: the ticks wait meanwhile.
  bool busy_ = false;
  // Songs that failed one after another in loop mode.
  std::size_t loopFailures_ = 0;
  bool closed_ = false;
};

// "快乐点歌台" (the main window's menu item m31): hands the main window over
// and opens the jukebox without waiting, then closes the program's MIDI
// output, which the jukebox's player uses meanwhile. An open jukebox is
// brought to the front instead.
void OpenJukebox();

// The open jukebox, or nullptr.
JukeboxWindow* Jukebox();

// For the start-up: Hooks.JukeboxRefresh lists the working folder.
void InstallJukeboxHooks();

// Each program defines this: lornum/ui/JukeboxMainWindow.cpp,
// lorstaff/ui/JukeboxMainWindow.cpp.
// Hides the main window, stops its timer and disables its score canvas while
// the jukebox is open.
void HandMainWindowToJukebox();

// Each program defines this: lornum/ui/JukeboxMainWindow.cpp,
// lorstaff/ui/JukeboxMainWindow.cpp.
// Shows the main window again, starts its timer and enables its score canvas.
void ReturnMainWindowFromJukebox();

}  // namespace lor
