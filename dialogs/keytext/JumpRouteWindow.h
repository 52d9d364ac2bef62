// The jump-route window (设置跳转): four rows of digit buttons 0..8, one
// row per pass through a jump mark, and "确 定", which builds the route and
// closes the window. Every activation starts the choices afresh.
#pragma once

#include <array>
#include <string>

#include <QDialog>

class QLabel;
class QPushButton;

namespace lor {

class JumpRouteWindow : public QDialog {
 public:
  explicit JumpRouteWindow(QWidget* parent = nullptr);

  // Command1(9 * row + digit).
  std::array<QPushButton*, 36> Command1{};
  std::array<QLabel*, 4> Label1{};
  QPushButton* Command2 = nullptr;

 protected:
  bool event(QEvent* e) override;
};

// Shows the window without waiting, loading it when it is not loaded;
// when it is already open it comes forward, its choices cleared.
void Show设置跳转(QWidget* parent);
// The open window, or nullptr.
JumpRouteWindow* Open设置跳转();
// The route last built by "确 定"; it stays after the window closed.
std::string 跳转rt();

}  // namespace lor
