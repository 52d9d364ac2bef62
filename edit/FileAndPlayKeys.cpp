// Keys a1 (save), a2 (open), a3 (play or stop), a4 (follow the music),
// a5 (pause or continue), a6 (back to the last checkpoint). The player
// itself runs in playback/; these branches keep the window lock and the
// buttons around its entry points.
#include <string>

#include "core/Settings.h"
#include "edit/EditorUi.h"
#include "edit/InputLock.h"
#include "edit/KeyBranches.h"
#include "edit/ToolbarButtons.h"
#include "playback/PlayCommands.h"

namespace lor {

namespace {

void ShowPlaying() {
  if (!InputLockOn()) EnterKeyboardInputLock();
  SetToolbarButtonEnabled(3, true);
  SetToolbarButtonEnabled(5, true);
  SetToolbarButtonEnabled(4, false);
  SetToolbarButtonEnabled(6, false);
}

// Stops seen, so that a play call can tell its piece's end from a stop
// pressed while it ran.
int stopCount = 0;

// After a stop or the end of the piece. A pause has left the lock already
// but kept the top menus locked; leaving again opens them.
void ShowIdle() {
  LeaveKeyboardInputLock();
  SetToolbarButtonEnabled(3, true);
  SetToolbarButtonEnabled(4, true);
  SetToolbarButtonEnabled(5, false);
  SetToolbarButtonEnabled(6, false);
}

void ShowPaused() {
  Settings[si::LiveInputActive] = 1;
  if (InputLockOn()) LeaveKeyboardInputLock();
  else Settings[si::LiveInputActive] = 0;
  SetToolbarButtonEnabled(6, true);
  SetToolbarButtonEnabled(20, false);
  // Leaving the lock wrote the welcome text; the pause says so after it.
  CallUi(EditorUi.SetStatusText, 1, std::string("系统信息：演奏暂停"));
}

void PlayKey() {
  if (PlaySessionOpen()) {
    ++stopCount;
    PlayOrStop();
    ShowIdle();
    return;
  }
  const int stops = stopCount;
  ShowPlaying();
  PlayOrStop();
  if (!PlaySessionOpen() && stopCount == stops) ShowIdle();
}

void PauseKey() {
  if (!PlaySessionOpen()) {
    PauseOrResume();
    return;
  }
  if (Settings.Int(si::PlayControl) == 5) {
    const int stops = stopCount;
    ShowPlaying();
    PauseOrResume();
    if (!PlaySessionOpen() && stopCount == stops) ShowIdle();
    return;
  }
  const bool wasPlaying = Settings.Int(si::PlayControl) == 0 && Settings.Int(si::PlayStatus) == 2;
  PauseOrResume();
  if (wasPlaying) ShowPaused();
}

void FollowKey() {
  Settings[si::CommandIssued] = 1;
  Settings.Toggle(si::FollowPlayback);
  const bool on = Settings.Int(si::FollowPlayback) == 1;
  if (on && PlaySessionOpen()) {
    SetToolbarButtonEnabled(5, true);
    SetToolbarButtonEnabled(6, true);
  }
  if (!on) {
    SetToolbarButtonEnabled(5, false);
    SetToolbarButtonEnabled(6, false);
  }
  SetToolbarButtonPressed(4, on);
}

}  // namespace

bool RunFileAndPlayKey(int key) {
  switch (key) {
    case 1:
      Settings[si::CommandIssued] = 1;
      CallUi(EditorUi.SaveScoreCommand);
      return true;
    case 2:
      Settings[si::CommandIssued] = 1;
      CallUi(EditorUi.OpenScoreCommand);
      return true;
    case 3: PlayKey(); return true;
    case 4: FollowKey(); return true;
    case 5: PauseKey(); return true;
    case 6: ReplayFromCheckpoint(); return true;
    default: return false;
  }
}

}  // namespace lor
