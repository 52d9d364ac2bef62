#pragma once
// Palette buttons made when the palette first shows: ten of the twelve
// glyph palettes start hidden, and making their two hundred tool buttons
// (each a widget to create, style and lay out) before the main window
// could show made the start wait for buttons nobody had asked to see.
#include <QList>

class QAction;
class QToolBar;

namespace lor {

// Adds `actions` to the hidden toolbar `bar` when it first shows. The
// actions work before that (their triggers, checks and tips); only the
// buttons that show them wait.
void AddActionsOnFirstShow(QToolBar* bar, const QList<QAction*>& actions);

}  // namespace lor
