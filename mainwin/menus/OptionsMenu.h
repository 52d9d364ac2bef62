#pragma once
// The options menu "顺心选项": switches and choices kept in Settings, each
// shown by a check mark, and the two colour items.

namespace lor {

class MainWindow;

// Connects every item of the menu (the whole-set commands "恢复预定",
// "保存状态" and "安全保护" are connected with the window's other menus),
// hides the items that stay hidden and greys those whose window is
// missing. Once per window.
void ConnectOptionsMenu(MainWindow& form);

}  // namespace lor
