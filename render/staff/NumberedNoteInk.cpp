/*
 * Fixed tables place a digit's octave dots and underlines, the low dots starting deeper with each
 * further underline.
 */
#include "render/staff/NumberedNoteInk.h"

#include <algorithm>

namespace lor {

namespace {

constexpr std::int16_t kFirstUnderlineCode = 64; // 64..66: one to three underlines

}  // namespace

std::vector<double> LowOctaveDotDepths(int octaves, std::int16_t underlines) {
  static const double kDepths[4][3] = {
      {1.1, 1.35, 1.7}, {1.35, 1.7, 2.05}, {1.65, 2.0, 2.35}, {1.95, 2.3, 2.65}};
  // Code 65 gives 2, the row starting at 1.65, past the second underline's 1.1; codes outside the
  // range count as no underline.
  const int lines = (underlines >= kFirstUnderlineCode && underlines <= kFirstUnderlineCode + 2)
                        ? underlines - kFirstUnderlineCode + 1
                        : 0;
  // Keeps the copied range within one row; zero or a negative count gives an empty vector.
  octaves = std::clamp(octaves, 0, 3);
  return std::vector<double>(kDepths[lines], kDepths[lines] + octaves);
}

double HighOctaveDotHeight(int k) {
  static const double kHeights[3] = {0.9, 1.2, 1.5};
  return kHeights[std::clamp(k, 0, 2)];
}

double UnderlineDepth(int k) {
  static const double kDepths[3] = {0.9, 1.1, 1.3};
  return kDepths[std::clamp(k, 0, 2)];
}

}  // namespace lor
