/*
 * Draws the tool glyph over the score picture and takes it away again by copying a saved box of
 * pixels. MoveTo restores the old box, saves the one at the new point and then draws; Erase and
 * Hide only restore. Position, box size and the saved and erased flags live in Settings, where
 * other code can reach them.
 */
#include "mainwin/mouse/CursorSprite.h"

#include <algorithm>

#include "core/Settings.h"
#include "core/ToolState.h"
#include "platform/Rounding.h"
#include "platform/qt/QtSurface.h"
#include "render/GlyphAtlas.h"

namespace lor {

namespace {

constexpr int kHalfWidth = 20, kHalfHeight = 70;

// Drawing made with retained drawing off lies over the retained picture
// until the next retained drawing; once that has happened the sprite is
// gone and the saved box is stale.
bool SpriteStillShown(const QtSurface& picture) { return &picture.DisplayImage() != &picture.RetainedImage(); }

}  // namespace

void CursorSprite::PutBackground() {
  // The half sizes come from Settings as the last MoveTo stored them, together with the position
  // they belong to.
  const int halfW = Settings.Int(si::CursorBoxHalfSize), halfH = Settings.Int(si::CursorBoxHalfSize + 1);
  picture_.BitBlt(RoundHalfEven(Settings[si::MouseX] - halfW), RoundHalfEven(Settings[si::MouseY] - halfH), 2 * halfW,
                  2 * halfH, saved_, 0, 0, kSrcCopy);
}

void CursorSprite::Erase() {
  if (Settings.Int(si::CursorSpriteErased) != 0 || Settings.Int(si::CursorBackgroundSaved) != 1) return;
  if (!SpriteStillShown(picture_)) return;
  // The caller's drawing mode is put back afterwards, whereas MoveTo ends with retained drawing
  // on.
  const bool retained = picture_.AutoRedraw();
  picture_.SetAutoRedraw(false);
  PutBackground();
  picture_.SetAutoRedraw(retained);
}

void CursorSprite::Hide() {
  Erase();
  Settings[si::CursorBackgroundSaved] = 0;
}

void CursorSprite::MoveTo(double px, double py, const std::function<void()>& extras) {
  picture_.SetAutoRedraw(false);
  // The very first move after start only counts.
  Settings[si::MouseMoveCount] = std::min(Settings[si::MouseMoveCount] + 1.0f, 2.0f);
  if (Settings.Int(si::MouseMoveCount) >= 2) {
    // Must come before the save below, or the old glyph would be copied into the new background
    // where the boxes overlap.
    if (Settings.Int(si::CursorSpriteErased) == 0 && Settings.Int(si::CursorBackgroundSaved) == 1 &&
        SpriteStillShown(picture_))
      PutBackground();
    saved_.BitBlt(0, 0, 2 * kHalfWidth, 2 * kHalfHeight, picture_, RoundHalfEven(px - kHalfWidth),
                  RoundHalfEven(py - kHalfHeight), kSrcCopy);
    if (Settings.Int(si::CursorSpriteErased) != 0) {
      Settings[si::CursorSpriteErased] = 0;
    } else if (GlyphAtlasPicture != nullptr) {
      // The glyph is centred by its own size, not by the box: one 16 pixels wide at px = 100
      // starts at 92.
      const GlyphBox box = AtlasBox(CursorId);
      CopyAtlasGlyph(picture_, RoundHalfEven(px - box.width / 2.0), RoundHalfEven(py - box.height / 2.0), CursorId);
      if (extras) extras();
    }
    Settings[si::CursorBackgroundSaved] = 1;
    Settings[si::MouseX] = static_cast<float>(px);
    Settings[si::MouseY] = static_cast<float>(py);
    Settings[si::CursorBoxHalfSize] = kHalfWidth;
    Settings[si::CursorBoxHalfSize + 1] = kHalfHeight;
  }
  picture_.SetAutoRedraw(true);
}

}  // namespace lor
