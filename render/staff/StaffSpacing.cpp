/*
 * Works out column spacing by plain arithmetic on ink widths, bar lines and note values, without
 * reading the score.
 */
#include "render/staff/StaffSpacing.h"

#include <cmath>

namespace lor {

namespace {

constexpr double kShortestRoom = 2.5 * kSpacingStaffSpace;
// Twips: half a head; a sign and its gap before the head; two dots'
// reach after it.
constexpr double kForeseenHalfHead = 75;
constexpr double kSignReach = 180;
constexpr double kDotsReach = 100;

}  // namespace

double LeastRoomBetween(bool barBefore, bool barAfter, double inkRightBefore, double inkLeftAfter) {
  // Between two bar lines the ink is ignored; two bare heads need 75 + 60 + 75 = 210 twips.
  if (barBefore && barAfter) return 2 * kSpacingStaffSpace;
  if (barBefore) return kRoomAfterBarLine + inkLeftAfter;
  if (barAfter) return inkRightBefore + kRoomBeforeBarLine;
  return inkRightBefore + kInkClearance + inkLeftAfter;
}

double ValueRoomTwips(double quarters, double shortest) {
  if (quarters <= 0 || shortest <= 0) return 0;
  // The shortest value gets 300 twips, one four times as long 600.
  return kShortestRoom * std::sqrt(quarters / shortest);
}

ForeseenInk ForeseeInk(bool sign, bool dots, bool secondLeft, bool secondRight) {
  // A sign and a second head on the left make 75 + 150 + 180 = 405 twips there.
  ForeseenInk ink{kForeseenHalfHead, kForeseenHalfHead};
  if (secondLeft) ink.left += 2 * kForeseenHalfHead;
  if (secondRight) ink.right += 2 * kForeseenHalfHead;
  if (sign) ink.left += kSignReach;
  if (dots) ink.right += kDotsReach;
  return ink;
}

}  // namespace lor
