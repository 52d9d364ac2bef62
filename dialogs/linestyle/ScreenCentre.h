#pragma once
// Placing a set-up window in the middle of the screen when it loads.
class QWidget;

namespace lor {

// Sizes the window to its contents and centres it on the primary screen.
void CentreOnScreen(QWidget& window);

}  // namespace lor
