// The voice window's load-time texts: caption, buttons, panels, headings
// and the two instrument lists.
#pragma once

class QWidget;

namespace lor {

void ApplyTextsOpenDlg(QWidget& window);

}  // namespace lor
