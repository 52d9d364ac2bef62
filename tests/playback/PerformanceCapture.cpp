#include "tests/playback/PerformanceCapture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/MidiPorts.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "platform/MidiOut.h"
#include "playback/JumpState.h"
#include "playback/PerformanceCompiler.h"
#include "playback/PerformanceSettings.h"
#include "playback/PlayClock.h"
#include "playback/PlayCommands.h"
#include "playback/Player.h"
#include "playback/PlayerState.h"
#include "playback/PlayerWindow.h"

namespace lor::test {

namespace {

// At speed 1 the play clock runs at a quarter of its time source: the
// clock can stop just after any due time, a quarter millisecond at most.
constexpr std::int32_t kCaptureSpeed = 1;
constexpr double kClockPerSourceUnit = kCaptureSpeed / 4.0;
// A message due at T goes out at the first clock value past T: half a
// step earlier is the best guess of T.
constexpr double kHalfStep = kClockPerSourceUnit / 2.0;
constexpr double kLimitMs = 2.0 * 3600.0 * 1000.0;
// Passes that keep changing the player's state at one clock value before
// the clock moves on anyway.
constexpr int kMaxPassesAtOneTime = 100000;

class Recorder : public MidiOutSink {
 public:
  void Send(const std::uint8_t* bytes, std::size_t n) override {
    Messages.push_back({ClockMs(), std::vector<std::uint8_t>(bytes, bytes + n)});
  }
  double ClockMs() const { return Now * kClockPerSourceUnit; }

  std::uint32_t Now = 0;
  bool StartKnown = false;
  double StartMs = 0;
  bool Overrun = false;
  std::vector<double> LastState;
  int PassesAtThisTime = 0;
  std::vector<CapturedMessage> Messages;  // times on the clock
};

Recorder* Active = nullptr;

// What a pass of the player can change; a pass that changes none of it
// would repeat itself at the same clock value.
std::vector<double> PlayerStateNow(const Recorder& r) {
  std::vector<double> state{static_cast<double>(r.Messages.size()), Settings[si::PlayCursorState]};
  for (int v = 1; v <= VoicesInPlay(); ++v) {
    const PlayerVoiceState& p = PlayerVoices[v];
    state.insert(state.end(), {static_cast<double>(p.VoiceColumn), static_cast<double>(p.VoiceRow),
                               static_cast<double>(p.QueueDepth), static_cast<double>(p.Ended),
                               static_cast<double>(p.Pending.size()), p.StartTime});
  }
  return state;
}

// The earliest note-on, note-off or step of any voice not before the clock.
double NextDueMs(double clock) {
  double next = std::numeric_limits<double>::infinity();
  for (int v = 1; v <= VoicesInPlay(); ++v) {
    const PlayerVoiceState& p = PlayerVoices[v];
    for (double due : {p.StartTime + p.Queue[0].SoundLength, p.StartTime + p.Queue[0].PlayLength})
      if (due >= clock) next = std::min(next, due);
    for (const PendingMessage& m : p.Pending)
      if (m.At >= clock) next = std::min(next, m.At);
  }
  return next;
}

std::uint32_t ReadSimulatedTime() { return Active->Now; }

// The clock stands still while the player still has work at this moment
// (loading columns, stepping through columns without length), then jumps
// just past the next due time. Nothing is sent late by the polling.
void AdvanceSimulatedTime() {
  Recorder& r = *Active;
  // The first step of the music turns the play cursor state on: the music
  // starts at the clock of the pass before this yield.
  if (!r.StartKnown && Settings.Int(si::PlayCursorState) == 1) {
    r.StartKnown = true;
    r.StartMs = r.ClockMs();
  }
  std::vector<double> state = PlayerStateNow(r);
  const bool changed = state != r.LastState;
  r.LastState = std::move(state);
  if (changed && ++r.PassesAtThisTime < kMaxPassesAtOneTime) return;
  r.PassesAtThisTime = 0;
  const double next = NextDueMs(r.ClockMs());
  if (std::isfinite(next) && next < kLimitMs) {
    r.Now = static_cast<std::uint32_t>(std::floor(next / kClockPerSourceUnit)) + 1;
  } else {
    r.Now += 1;
  }
  if (r.ClockMs() > kLimitMs) {
    r.Overrun = true;
    Settings[si::PlayControl] = 1;
  }
}

// The clock moves only in the yield above.
void NoWait(int) {}

// Puts the player on the recorder for its lifetime and gives everything
// back afterwards.
class PlayerSandbox {
 public:
  explicit PlayerSandbox(Recorder& recorder)
      : window_(PlayerWindow), settings_(Settings), speed_(PlaySpeed), output_(hMidiOut), outputOpen_(MidiOutIsOpen) {
    SaveJumpState();
    PlayerWindow = PlayerWindowHooks{};
    Active = &recorder;
    SetMidiOutTestSink(&recorder);
    midiOutOpen(&capture_, MIDI_MAPPER);
    hMidiOut = capture_;
    MidiOutIsOpen = 1;
    SetPlayTimeSource(&ReadSimulatedTime);
    SetPlayYield(&AdvanceSimulatedTime);
    SetPlayWait(&NoWait);
    PlaySpeed = kCaptureSpeed;
    ResetPlayClock();
  }

  ~PlayerSandbox() {
    midiOutClose(capture_);
    SetMidiOutTestSink(nullptr);
    SetPlayTimeSource(nullptr);
    SetPlayYield(nullptr);
    SetPlayWait(nullptr);
    Active = nullptr;
    RestoreJumpState();
    Settings = settings_;
    PlaySpeed = speed_;
    ResetPlayClock();
    hMidiOut = output_;
    MidiOutIsOpen = outputOpen_;
    PlayerWindow = window_;
  }

  PlayerSandbox(const PlayerSandbox&) = delete;
  PlayerSandbox& operator=(const PlayerSandbox&) = delete;

 private:
  PlayerWindowHooks window_;
  SettingsArray settings_;
  std::int32_t speed_;
  MidiOutHandle output_;
  std::int32_t outputOpen_;
  MidiOutHandle capture_ = 0;
};

}  // namespace

bool CapturePerformance(CapturedPerformance& out) {
  out = CapturedPerformance{};
  if (PlayerRunning() || PlaySessionOpen()) return false;

  Recorder recorder;
  {
    PlayerSandbox sandbox(recorder);
    ApplyInitialSettings(1);
    out.Tempo = Settings[si::Tempo];
    out.MeterNumerator = Settings.Int(si::MeterNumerator);
    out.MeterDenominator = Settings.Int(si::MeterDenominator);

    Settings[si::PlayControl] = 0;
    Settings[si::PlayedLineCount] = 0;
    Settings[si::CheckpointSlot] = 0;
    Settings[si::CheckpointCount] = 0;
    CompileScore();
    Settings[si::PlaySession] = 1;
    Settings[si::PlayStatus] = 2;
    PlayScore();
  }
  if (recorder.Overrun) {
    out = CapturedPerformance{};
    return false;
  }
  const double start = recorder.StartKnown ? recorder.StartMs : recorder.ClockMs();
  for (CapturedMessage& m : recorder.Messages) {
    m.TimeMs = m.TimeMs > start ? m.TimeMs - start - kHalfStep : 0.0;
    out.Messages.push_back(std::move(m));
  }
  return true;
}

}  // namespace lor::test
