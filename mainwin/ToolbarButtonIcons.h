#pragma once
// Icons of the main window's three tool rows (Toolbar1(0..2)): the music
// fonts' own symbols where a button places one, else small drawings of
// numbered notation (digits with octave dots, underlines and dashes) and
// of the file, play and edit commands.
#include <QIcon>
#include <QString>

namespace lor {

// The icon of tool-row button `key` ("a1" .. "a100"); a null icon for a key
// the tool rows do not hold.
QIcon ToolbarButtonIcon(const QString& key);
// The play button's picture while a piece plays: a stop square.
QIcon StopPlayingIcon();

}  // namespace lor
