// The jump-route window (设置跳转): the passes an ending is played on, one
// pass number 0..8 in each of up to four rows of digit buttons, under a
// text that says so, and "确 定", which closes the window keeping the route
// chosen. The close box drops the choices; every activation starts them
// afresh.
#pragma once

#include <array>
#include <string>

#include <QDialog>

class QCloseEvent;
class QLabel;
class QPushButton;

namespace lor {

class JumpRouteWindow : public QDialog {
 public:
  explicit JumpRouteWindow(QWidget* parent = nullptr);

  // Command1(9 * row + digit).
  std::array<QPushButton*, 36> Command1{};
  std::array<QLabel*, 4> Label1{};
  QLabel* Label2 = nullptr;  // what the rows and digits mean
  QPushButton* Command2 = nullptr;

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool confirmed_ = false;
};

// Shows the window without waiting, loading it when it is not loaded;
// when it is already open it comes forward, its choices cleared.
void Show设置跳转(QWidget* parent);
// The open window, or nullptr.
JumpRouteWindow* Open设置跳转();
// The route of the digits chosen since the window was last activated; it
// stays after the window closed.
std::string 跳转rt();
// Shows the window modally, for an ending placed without a route, and
// returns the route chosen there (empty when none was).
std::string Ask设置跳转(QWidget* parent);

}  // namespace lor
