/*
 * Sizes and centres numbers by the ink of their digits: StaffNumberPoints turns a height into
 * points, and PrintStaffNumber offsets the text cell by the middle of the box from StaffNumberInk.
 */
#include "render/staff/StaffNumbers.h"

#include <cstdint>

#include "core/Helpers.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"

namespace lor {

namespace {

// Measured on the digit 4 at a size of reference.
constexpr const char* kNumberFace = "宋体";
constexpr double kReferencePoints = 20;
constexpr std::uint8_t kDigitGauge = '4';

}  // namespace

// The number must not be empty; top and bottom come from the gauge digit, whatever digits it
// holds.
InkBox StaffNumberInk(Surface& s, const std::string& number, double points) {
  const auto first = static_cast<std::uint8_t>(number.front());
  const auto last = static_cast<std::uint8_t>(number.back());
  const InkBox gauge = GlyphInkTwips(s, kNumberFace, points, kDigitGauge);
  const double inkLeft = GlyphInkTwips(s, kNumberFace, points, first).left;
  const double lastCell = GlyphWidthTwips(s, kNumberFace, points, last);
  // A last digit inked to 90 in a cell of 100, in text 200 wide, ends at 190.
  const double inkRight = GlyphInkTwips(s, kNumberFace, points, last).right - lastCell + s.TextWidth(number);
  return {inkLeft, gauge.top, inkRight, gauge.bottom};
}

double StaffNumberPoints(Surface& s, double height) {
  const InkBox ink = GlyphInkTwips(s, kNumberFace, kReferencePoints, kDigitGauge);
  const double inkHeight = ink.bottom - ink.top;
  // Ink 200 tall at 20 points with 300 wanted gives 30; no ink keeps the reference size and avoids
  // dividing by zero.
  return inkHeight > 0 ? kReferencePoints * height / inkHeight : kReferencePoints;
}

void PrintStaffNumber(Surface& s, const std::string& number, double points, double x, double y) {
  const InkBox ink = StaffNumberInk(s, number, points);
  s.SetCurrentX(RoundHalfEven(x - (ink.left + ink.right) / 2));
  s.SetCurrentY(RoundHalfEven(y - (ink.top + ink.bottom) / 2));
  s.Print(number);
}

}  // namespace lor
