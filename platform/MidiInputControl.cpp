/*
 * Opens one input device and keeps its messages in a queue whose front is the current one. The
 * device's callback unpacks each word and hands it to Receive, which filters, queues and, while
 * receiving, raises OnMessage. The handler reads the front message and calls Next to move on.
 */
#include "platform/MidiInputControl.h"

#include "platform/MidiIn.h"

namespace lor {

namespace {

constexpr int kSystemStatus = 0xF0;
constexpr int kSysExStatus = 0xF0;

MidiInputOpener& Opener() {
  static MidiInputOpener opener;
  return opener;
}

}  // namespace

void SetMidiInputOpener(MidiInputOpener opener) { Opener() = std::move(opener); }

MidiInputControl::~MidiInputControl() { Close(); }

int MidiInputControl::Open(int device) {
  Close();
  const MidiInputOpener open = Opener() ? Opener() : MidiInputOpener(midiInOpen);
  // The callback holds `this`, so the device must be closed before the control goes away; the
  // destructor does so. Three bytes are always passed on, so a two-byte message gets a zero third
  // byte.
  const int status = open(device, [this](std::uint32_t msg, std::uint32_t) {
    const auto byte = [msg](int shift) { return static_cast<std::uint8_t>((msg >> shift) & 0xFF); };
    Receive({byte(0), byte(8), byte(16)});
  });
  if (status != 0) return status;
  // Set only on success, so that Close does not shut an input this control did not open.
  ownsDevice_ = true;
  state_ = State::Open;
  return 0;
}

void MidiInputControl::Close() {
  if (ownsDevice_) midiInClose();
  ownsDevice_ = false;
  state_ = State::Closed;
  queue_.clear();
}

void MidiInputControl::StartReceiving() {
  // Messages queued earlier raise no event now; Waiting tells of them.
  if (state_ == State::Open) state_ = State::Receiving;
}

void MidiInputControl::StopReceiving() {
  if (state_ == State::Receiving) state_ = State::Open;
}

void MidiInputControl::SetSystemMessageDropped(int status, bool dropped) {
  if (status >= kSystemStatus && status <= 0xFF) dropped_[static_cast<std::size_t>(status - kSystemStatus)] = dropped;
}

int MidiInputControl::Byte(std::size_t i) const {
  if (queue_.empty() || queue_.front().size() <= i) return 0;
  return queue_.front()[i];
}

int MidiInputControl::Status() const { return Byte(0); }
int MidiInputControl::Data1() const { return Status() == kSysExStatus ? 0 : Byte(1); }
int MidiInputControl::Data2() const { return Status() == kSysExStatus ? 0 : Byte(2); }

std::string MidiInputControl::SysExText() const {
  if (Status() != kSysExStatus) return "";
  return std::string(queue_.front().begin(), queue_.front().end());
}

void MidiInputControl::Next() {
  if (!queue_.empty()) queue_.pop_front();
}

void MidiInputControl::Receive(const std::vector<std::uint8_t>& bytes) {
  if (state_ == State::Closed || bytes.empty() || bytes[0] < 0x80) return;
  if (bytes[0] >= kSystemStatus && dropped_[static_cast<std::size_t>(bytes[0] - kSystemStatus)]) return;
  // Queued before the event, so the handler finds it. With older messages still waiting, the
  // current one is the oldest, not this one.
  queue_.push_back(bytes);
  if (state_ == State::Receiving && OnMessage) OnMessage();
}

}  // namespace lor
