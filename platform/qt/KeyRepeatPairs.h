#pragma once
// A key held down under X's key auto-repeat: the repeats arrive as a
// release and a press of the key with the same time stamp, and Qt does not
// always mark them as repeats. A window hands its key presses and releases
// through here: a release stamped by the window system waits until the
// event after it shows whether it was half of such a pair (a press of the
// same key with the same stamp: the release is dropped and the press goes
// on as a repeated press, as a held key's repeats come elsewhere), or until
// a moment has passed. A key held is then one press and one release however
// the system repeats it.
#include <QKeyEvent>
#include <QTimer>
#include <functional>
#include <memory>

namespace lor {

class KeyRepeatPairs {
 public:
  using Deliver = std::function<void(const QKeyEvent&)>;
  explicit KeyRepeatPairs(Deliver deliver);
  ~KeyRepeatPairs();
  KeyRepeatPairs(const KeyRepeatPairs&) = delete;
  KeyRepeatPairs& operator=(const KeyRepeatPairs&) = delete;

  // A key press or release of the window.
  void Hand(const QKeyEvent& event);
  // The release held back, if any, goes on now.
  void Flush();
  // How many releases all windows hold back: none once every key handed
  // over has been handled.
  static int HeldReleases();

 private:
  Deliver deliver_;
  void Hold(const QKeyEvent& release);
  std::unique_ptr<QKeyEvent> Release();

  std::unique_ptr<QKeyEvent> held_;
  QTimer wait_;
};

}  // namespace lor
