#include "platform/qt/KeyRepeatPairs.h"

namespace lor {

namespace {

// Far longer than the gap between the two halves of a repeat, far shorter
// than any key held on purpose.
constexpr int kPairWaitMs = 25;

int g_heldReleases = 0;

bool PairedRelease(const QKeyEvent& release, const QKeyEvent& press) {
  return press.type() == QEvent::KeyPress && press.key() == release.key() &&
         press.nativeScanCode() == release.nativeScanCode() && press.timestamp() == release.timestamp();
}

}  // namespace

KeyRepeatPairs::KeyRepeatPairs(Deliver deliver) : deliver_(std::move(deliver)) {
  wait_.setSingleShot(true);
  wait_.setInterval(kPairWaitMs);
  QObject::connect(&wait_, &QTimer::timeout, [this] { Flush(); });
}

void KeyRepeatPairs::Hand(const QKeyEvent& event) {
  if (held_ && PairedRelease(*held_, event)) {
    Release();
    wait_.stop();
    deliver_(event);
    return;
  }
  Flush();
  // Only a release with the window system's stamp can be half of a pair.
  if (event.type() == QEvent::KeyRelease && !event.isAutoRepeat() && event.timestamp() != 0) {
    Hold(event);
    wait_.start();
    return;
  }
  deliver_(event);
}

void KeyRepeatPairs::Flush() {
  wait_.stop();
  if (!held_) return;
  const std::unique_ptr<QKeyEvent> release = Release();
  deliver_(*release);
}

KeyRepeatPairs::~KeyRepeatPairs() { Release(); }

int KeyRepeatPairs::HeldReleases() { return g_heldReleases; }

void KeyRepeatPairs::Hold(const QKeyEvent& release) {
  held_.reset(release.clone());
  ++g_heldReleases;
}

std::unique_ptr<QKeyEvent> KeyRepeatPairs::Release() {
  if (held_) --g_heldReleases;
  return std::move(held_);
}

}  // namespace lor
