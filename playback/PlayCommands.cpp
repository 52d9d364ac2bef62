#include "playback/PlayCommands.h"

#include <cstdlib>
#include <optional>

#include "core/BarSetValues.h"
#include "core/MidiPorts.h"
#include "core/Settings.h"
#include "playback/Checkpoints.h"
#include "playback/JumpState.h"
#include "playback/PerformanceCompiler.h"
#include "playback/Player.h"
#include "playback/PlayerWindow.h"

namespace lor {

namespace {

void ShowState(PlayState state) {
  if (PlayerWindow.ShowPlayState) PlayerWindow.ShowPlayState(state);
}

void TurnCheckpointSlot() {
  if (Settings.Int(si::CheckpointCount) != 1)
    Settings[si::CheckpointSlot] = static_cast<float>(std::abs(Settings.Int(si::CheckpointSlot) - 1));
}

// While the player runs, the start values and the sets of the bars it has
// passed are in force; otherwise, paused included, the score's own values
// stand (metre, tempo, the voice tables: what a save writes and the
// dialogs show, edits made during a pause among them). A pause keeps the
// player's values for the resume.
std::optional<BarSetValues> ScoreValues;
std::optional<BarSetValues> PausedPlayValues;

void EnterPlay(bool resuming) {
  ScoreValues.emplace();
  if (resuming && PausedPlayValues) PausedPlayValues->Restore();
  PausedPlayValues.reset();
}

void LeavePlay() {
  if (PlaySessionOpen()) PausedPlayValues.emplace();
  if (ScoreValues) ScoreValues->Restore();
  ScoreValues.reset();
}

}  // namespace

bool PlaySessionOpen() { return Settings.Int(si::PlaySession) == 1; }

void PlayOrStop() {
  Settings[si::CommandIssued] = 1;
  if (PlayerWindow.ResetCursorLines) PlayerWindow.ResetCursorLines();
  Settings[si::CheckpointCount] = 0;
  if (PlaySessionOpen()) {
    Settings[si::PlaySession] = 0;
    Settings[si::PlayControl] = 1;
    // A paused player is not running: silence it here.
    if (!PlayerRunning()) SilenceMidiOut();
    if (PlayerWindow.HideCursorLines) PlayerWindow.HideCursorLines();
    if (PlayerWindow.ScrollPageTo) PlayerWindow.ScrollPageTo(0);
    ShowState(PlayState::Idle);
    return;
  }
  Settings[si::PlayControl] = 0;
  Settings[si::PlayedLineCount] = 0;
  Settings[si::CheckpointSlot] = 0;
  if (Settings.Int(si::FollowPlayback) == 0) {
    if (PlayerWindow.ScrollPageTo) PlayerWindow.ScrollPageTo(0);
    if (PlayerWindow.ShowCursorLines) PlayerWindow.ShowCursorLines();
  } else if (PlayerWindow.HideCursorLines) {
    PlayerWindow.HideCursorLines();
  }
  EnterPlay(false);
  CompileScore();
  Settings[si::PlaySession] = 1;
  Settings[si::PlayStatus] = 2;
  ShowState(PlayState::Playing);
  Settings[si::PlayFromButton] = 1;
  PlayScore();
  Settings[si::PlayFromButton] = 0;
  LeavePlay();
  if (Settings.Int(si::PlayStatus) == 1) {
    Settings[si::PlayStatus] = 0;
    ShowState(PlayState::Idle);
  }
}

void PauseOrResume() {
  Settings[si::CommandIssued] = 1;
  SilenceMidiOut();
  if (!PlaySessionOpen()) return;
  if (Settings.Int(si::PlayControl) == 5) {
    Settings[si::PlayControl] = 2;
    Settings[si::PlayStatus] = 2;
    // Edits made while paused are compiled; what playing has taken so far
    // stays taken.
    EnterPlay(true);
    SaveJumpState();
    CompileScore();
    RestoreJumpState();
    ShowState(PlayState::Playing);
    PlayScore();
    LeavePlay();
    if (Settings.Int(si::PlayStatus) == 1) {
      Settings[si::PlayStatus] = 0;
      ShowState(PlayState::Idle);
    }
    return;
  }
  if (Settings.Int(si::PlayControl) == 0 && Settings.Int(si::PlayStatus) == 2) {
    Settings[si::PlayControl] = 1;
    ShowState(PlayState::Paused);
  }
}

void ReplayFromCheckpoint() {
  Settings[si::CommandIssued] = 1;
  if (!PlaySessionOpen() || Settings.Int(si::PlayControl) != 5) return;
  if (Settings.Int(si::CheckpointCount) <= 0) return;
  Settings[si::ReplayRequest] = 1;
  if (PlayerWindow.ResetCursorLines) PlayerWindow.ResetCursorLines();
  RestorePlaySnapshot();
  TurnCheckpointSlot();
}

}  // namespace lor
