// Control places of the key, text and jump windows, drawn in twips at 15
// twips to a pixel.
#pragma once

#include <QRect>
#include <QSize>

namespace lor {

inline constexpr int kTwipsPerPixel = 15;

inline QRect TwipsRect(int left, int top, int width, int height) {
  return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel};
}

inline QSize TwipsSize(int width, int height) { return {width / kTwipsPerPixel, height / kTwipsPerPixel}; }

}  // namespace lor
