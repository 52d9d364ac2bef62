// Sizes and places of this folder's dialogs, which are laid out in twips.
#pragma once

class QWidget;

namespace lor::marksdialogs {

// Twips to screen pixels (15 twips to a pixel).
constexpr int Px(int twips) { return twips / 15; }

// Puts the window in the middle of the screen it is on.
void CentreOnScreen(QWidget& window);

// The window flags of a fixed set-up dialog: a close box, no minimise or
// maximise button.
void MakeFixedDialog(QWidget& window);

}  // namespace lor::marksdialogs
