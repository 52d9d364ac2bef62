#pragma once
// An icon drawn when it is first shown: the main window holds a few hundred
// tool buttons, most of them on palettes that start hidden, and drawing
// every picture (each a glyph of a music font or of the interface face)
// before the window could show made the start wait for all of them.
#include <QIcon>
#include <QSize>
#include <functional>

namespace lor {

// An icon that calls `make` the first time a picture of it is asked for and
// shows that icon from then on. `natural` is the size the drawn icon has,
// which a toolbar may ask for before anything is drawn.
QIcon DeferredIcon(std::function<QIcon()> make, QSize natural);

}  // namespace lor
