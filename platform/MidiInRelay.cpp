/*
 * Packs each channel message into one word and posts it to the UI thread, where the callback runs
 * unless Stop came first.
 */
#include "platform/MidiInRelay.h"

#include <atomic>
#include <utility>

#include "platform/Clock.h"
#include "platform/EventLoop.h"

namespace lor {

// Queued calls share ownership of this, so it may outlive the relay.
struct MidiInRelay::Target {
  std::atomic<bool> live{true};
  MidiInCallback callback;
};

MidiInRelay::MidiInRelay(MidiInCallback callback) : target_(std::make_shared<Target>()) {
  target_->callback = std::move(callback);
}

MidiInRelay::~MidiInRelay() { Stop(); }

void MidiInRelay::Receive(const std::uint8_t* bytes, std::size_t n) {
  if (n == 0 || bytes[0] < 0x80 || bytes[0] >= 0xF0) return;
  std::uint32_t msg = bytes[0];
  // Bytes 0x90, 60, 100 give 0x643C90; missing data bytes stay 0.
  if (n > 1) msg |= static_cast<std::uint32_t>(bytes[1] & 0x7F) << 8;
  if (n > 2) msg |= static_cast<std::uint32_t>(bytes[2] & 0x7F) << 16;
  std::lock_guard lock(order_);
  const std::uint32_t time = timeGetTime();
  PostToUiThread([target = target_, msg, time] {
    if (target->live.load() && target->callback) target->callback(msg, time);
  });
}

void MidiInRelay::Stop() { target_->live.store(false); }

}  // namespace lor
