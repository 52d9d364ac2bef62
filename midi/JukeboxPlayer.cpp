#include "midi/JukeboxPlayer.h"

#include <algorithm>
#include <cmath>

namespace lor {

namespace {

// The longest wait Pump asks for, so that a long rest in a song never
// leaves the caller's timer armed for minutes.
constexpr double kLongestWaitMs = 1000;
// A timer may wake its caller a little late: Pump asks to be woken this
// much early, and the caller then calls again at once until the message
// is due.
constexpr double kWakeEarlyMs = 1;

}  // namespace

JukeboxPlayer::JukeboxPlayer(Clock clock) : clock_(clock) {}

JukeboxPlayer::~JukeboxPlayer() { Close(); }

bool JukeboxPlayer::Open(const std::filesystem::path& file, std::string& why) {
  Close();
  SmfSchedule schedule;
  if (!LoadSmfSchedule(file, schedule, why)) return false;
  if (midiOutOpen(&output_, MIDI_MAPPER) != MMSYSERR_NOERROR) {
    output_ = 0;
    why = MsgJukeboxNoOutput;
    return false;
  }
  schedule_ = std::move(schedule);
  file_ = file;
  mode_ = JukeboxMode::Stopped;
  next_ = 0;
  positionMs_ = 0;
  return true;
}

bool JukeboxPlayer::Play() {
  if (mode_ == JukeboxMode::Playing) return true;
  if (mode_ != JukeboxMode::Stopped) return false;
  if (next_ >= schedule_.Messages.size() && positionMs_ >= schedule_.LengthMs) {
    next_ = 0;
    positionMs_ = 0;
  }
  startedAt_ = clock_() - positionMs_;
  mode_ = JukeboxMode::Playing;
  Pump();
  return mode_ != JukeboxMode::NotReady;
}

void JukeboxPlayer::Stop() {
  if (mode_ == JukeboxMode::Playing) {
    positionMs_ = std::min(Elapsed(), schedule_.LengthMs);
    mode_ = JukeboxMode::Stopped;
  }
  SilenceAll();
}

void JukeboxPlayer::Rewind() {
  if (mode_ != JukeboxMode::Playing && mode_ != JukeboxMode::Stopped) return;
  SilenceAll();
  next_ = 0;
  positionMs_ = 0;
  startedAt_ = clock_();
}

void JukeboxPlayer::Close() {
  if (output_ != 0) {
    SilenceAll();
    midiOutClose(output_);
    output_ = 0;
  }
  schedule_ = SmfSchedule{};
  file_.clear();
  mode_ = JukeboxMode::NothingOpen;
  next_ = 0;
  positionMs_ = 0;
}

int JukeboxPlayer::Pump() {
  if (mode_ != JukeboxMode::Playing) return -1;
  const double now = Elapsed();
  const std::vector<TimedMidiMessage>& messages = schedule_.Messages;
  while (next_ < messages.size() && messages[next_].TimeMs <= now) {
    if (midiOutShortMsg(output_, messages[next_].Message) == MMSYSERR_INVALHANDLE) {
      OutputLost();
      return -1;
    }
    ++next_;
  }
  if (next_ >= messages.size() && now >= schedule_.LengthMs) {
    mode_ = JukeboxMode::Stopped;
    positionMs_ = schedule_.LengthMs;
    return -1;
  }
  const double due = next_ < messages.size() ? messages[next_].TimeMs : schedule_.LengthMs;
  return static_cast<int>(std::clamp(std::floor(due - now - kWakeEarlyMs), 0.0, kLongestWaitMs));
}

double JukeboxPlayer::Elapsed() const { return clock_() - startedAt_; }

void JukeboxPlayer::SilenceAll() {
  if (output_ != 0) midiOutSilenceAll(output_);
}

void JukeboxPlayer::OutputLost() {
  positionMs_ = std::min(Elapsed(), schedule_.LengthMs);
  mode_ = JukeboxMode::NotReady;
}

}  // namespace lor
