// The room of notes on a staff system, which the spacing of Lorstaff's
// systems before drawing and the staff import's choice of bars per system
// share: the room a value asks for from one note to the next, and how
// close the ink of neighbouring columns may come. Twips at a staff space
// of 120.
#pragma once

namespace lor {

inline constexpr double kSpacingStaffSpace = 120;
// Half a staff space at least between the ink of neighbouring notes:
// heads, accidentals, dots and flags.
inline constexpr double kInkClearance = 60;
// A bar line keeps half a staff space from the ink before it, and a staff
// space and its own width from the ink after it.
inline constexpr double kRoomBeforeBarLine = 60;
inline constexpr double kRoomAfterBarLine = 135;
// A tie is two staff spaces long at least; the heads it joins stand that
// far apart and a little more, as its ends stand over them.
inline constexpr double kTiedHeadsApart = 270;

// The least room from a column to the next: two bar lines an empty bar
// (two staff spaces) apart, a bar line clear of the ink before or after
// it, the ink of two notes kept apart. The ink is in twips left and right
// of each column's middle.
double LeastRoomBetween(bool barBefore, bool barAfter, double inkRightBefore, double inkLeftAfter);

// The room a value of that many quarters asks for from its note to the
// next, where `shortest` is the music's common shortest value: two and a
// half staff spaces for that value, growing with the square root of the
// value (twice as long 3.5 spaces, four times 5, eight times 7.1); nothing
// for no time.
double ValueRoomTwips(double quarters, double shortest);

// The ink of a column's notes as the import foresees it, without drawing:
// a head 1.25 staff spaces wide, a sign before it, dots after it, a head
// set beside the stem on either side.
struct ForeseenInk {
  double left = 0, right = 0;  // twips left and right of the column's middle
};
ForeseenInk ForeseeInk(bool sign, bool dots, bool secondLeft, bool secondRight);

}  // namespace lor
