// Acts on the first modal window of type W that opens while it lives, from
// inside that window's own event loop; a modal window of another type is
// closed, so that a wrong path fails the test instead of hanging it.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <type_traits>

#include <gtest/gtest.h>

namespace lor::test {

template <typename W>
class WhenModal {
 public:
  // `act` takes the window by reference or by pointer.
  template <typename F>
  explicit WhenModal(F act) {
    QObject::connect(&timer_, &QTimer::timeout, [this, act]() mutable {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      timer_.stop();
      if (auto* window = dynamic_cast<W*>(modal)) {
        acted_ = true;
        if constexpr (std::is_invocable_v<F&, W&>) {
          act(*window);
        } else {
          act(window);
        }
      } else {
        ADD_FAILURE() << "unexpected modal " << modal->metaObject()->className() << " "
                      << modal->objectName().toStdString();
        modal->close();
      }
    });
    timer_.start(5);
  }
  bool acted() const { return acted_; }

 private:
  QTimer timer_;
  bool acted_ = false;
};

}  // namespace lor::test
