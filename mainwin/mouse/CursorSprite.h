// The tool cursor drawn over the score picture: the glyph of CursorId
// follows the pointer while a 40 x 140 pixel box of the picture under it is
// kept aside, so moving or erasing it never repaints the page. The sprite
// lies over the picture's retained drawing and disappears with the next
// retained drawing or clear.
#pragma once

#include <functional>

namespace lor {

class QtSurface;

class CursorSprite {
 public:
  // picture: the score picture; saved: a picture of at least 40 x 140
  // pixels that holds the background.
  CursorSprite(QtSurface& picture, QtSurface& saved) : picture_(picture), saved_(saved) {}

  // Moves the sprite to the pixel point (px, py): puts the old background
  // back, saves the new one and draws the glyph there, unless the page was
  // redrawn since (CursorSpriteErased), in which case only the background
  // is saved this time. extras draws what goes with the glyph (ledger
  // lines) while the sprite is being drawn.
  void MoveTo(double px, double py, const std::function<void()>& extras);

  // Puts the saved background back where it was taken, when the sprite is
  // still on the picture.
  void Erase();
  // Erases the sprite and forgets the background, for a pointer that left
  // the rows: the next move draws afresh.
  void Hide();

 private:
  void PutBackground();

  QtSurface& picture_;
  QtSurface& saved_;
};

}  // namespace lor
