// The player (`PlayScore`, `ResetPlayState`): a polling loop that yields to
// the window on every pass and sends the compiled score on the MIDI output.
#include "playback/PlayLoop.h"

#include <algorithm>
#include <string>

#include "core/Helpers.h"
#include "core/MidiPorts.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "playback/Checkpoints.h"
#include "playback/PerformanceSettings.h"
#include "playback/PlayClock.h"
#include "playback/PlaybackEdition.h"
#include "playback/Player.h"
#include "playback/PlayerState.h"
#include "playback/PlayerWindow.h"
#include "playback/VoiceEvents.h"
#include "playback/VoiceRoute.h"

namespace lor {

namespace {

// One column further for voice v, then the column reached is loaded.
void VoiceStep(int v) {
  StepVoiceRoute(v, PlayerVoices[v]);
  LoadVoiceEvents(v);
}

void StopEnding() {
  Settings[si::PlayControl] = 5;
  SilenceMidiOut();
}

void NaturalEnding() {
  SilenceMidiOut();
  if (PlayerWindow.HideCursorLines) PlayerWindow.HideCursorLines();
  Settings[si::PlayStatus] = 1;
}

void ResumeEntry() {
  SendProgramChanges(1);
  const double c = PlayClock();
  const int voices = VoicesInPlay();
  for (int j = 1; j <= voices; ++j) ShiftPlayTimes(PlayerVoices[j], c - PlayClockAtRound);
  ForgetLoadedBars();
  if (Settings.Int(si::ReplayRequest) == 1) {
    Settings[si::ReplayRequest] = 0;
    if (Settings.Int(si::CheckpointCount) != 1)
      Settings[si::CheckpointSlot] = static_cast<float>(std::abs(Settings.Int(si::CheckpointSlot) - 1));
    RestorePlaySnapshot();
  }
  Settings[si::PlayControl] = 0;
}

// Real milliseconds the loop may wait before its next pass: until shortly
// before the next note-off or step, as long as every queue is full. Passes
// are what load the queues, so a voice with room in its queue gets none.
int IdleMilliseconds() {
  constexpr int kMaxWait = 15;     // the window stays responsive
  constexpr double kMargin = 2.0;  // the last stretch is polled pass by pass
  if (Settings.Int(si::PlayCursorState) == 0 || Settings.Int(si::CheckpointRequest) == 1) return 0;
  const double now = PlayClock();
  double next = now + 1e9;
  const int voices = VoicesInPlay();
  for (int j = 1; j <= voices; ++j) {
    const PlayerVoiceState& p = PlayerVoices[j];
    if (p.Ended == 0 && p.QueueDepth <= 3) return 0;
    next = std::min(next, NextPendingTime(p));
    if (p.QueueDepth > 0) next = std::min(next, p.StartTime + p.Queue[0].PlayLength);
  }
  if (next <= now) return 0;
  const double rate = PlaySpeed / 4.0;
  const double realMs = rate > 0 ? (next - now) / rate : kMaxWait;
  return static_cast<int>(std::clamp(realMs - kMargin, 0.0, static_cast<double>(kMaxWait)));
}

struct RunningScope {
  RunningScope() { ++PlayerRunDepth; }
  ~RunningScope() { --PlayerRunDepth; }
};

}  // namespace

void ResetPlayState() {
  PlayerVoices.fill(PlayerVoiceState{});
  AdvancingVoices.fill(0);
  AdvancingCount = 0;
  ChannelMap.fill(0);
  ClearPlaySnapshots();
  CurrentVoice = 0;
  AllVoicesEnded = 0;
  ForgetLoadedBars();
  const std::string text = PlayerWindow.StartRowText ? PlayerWindow.StartRowText() : "1";
  const int voices = std::max(VoicesInPlay(), 1);
  // The box may name any number; play starts on a row of the score.
  const int lastRow = std::max(Settings.Int(si::LastRow), 0);
  const int startRow = std::clamp(LeadingNumber(text), 1, lastRow + 1);
  const int startLine = voices * ((startRow - 1) / voices);
  for (auto& p : PlayerVoices) {
    p.VoiceColumn = FirstColumn - 1;
    p.LineOffset = startLine;
  }
}

void PlayScore() {
  RunningScope running;
  if (Settings.Int(si::PlayControl) == 2) {
    ResumeEntry();
  } else {
    ResetPlayState();
    Settings[si::PlayCursorState] = 0;
    ApplyInitialSettings(0);
    if (ThisPlaybackEdition().SendPansAtStart) SendVoicePans();
  }
  for (;;) {
    if (Settings.Int(si::CheckpointRequest) == 1) {
      Settings[si::CheckpointRequest] = 0;
      SavePlaySnapshot();
    }
    WaitBeforeNextPass(IdleMilliseconds());
    YieldToWindow();
    PlayClockAtRound = PlayClock();
    Settings[si::PlayClockAtRound] = static_cast<float>(PlayClockAtRound);
    if (Settings.Int(si::PlayControl) == 1) {
      StopEnding();
      return;
    }
    const int voices = VoicesInPlay();
    for (CurrentVoice = 1; CurrentVoice <= voices; ++CurrentVoice) {
      SendDueEvents();
      if (AllVoicesEnded == 1) {
        NaturalEnding();
        return;
      }
      PlayerVoiceState& p = PlayerVoices[CurrentVoice];
      if (p.QueueDepth <= 3 && p.Ended == 0) VoiceStep(CurrentVoice);
    }
    if (voices == 0) {
      NaturalEnding();
      return;
    }
  }
}

}  // namespace lor
