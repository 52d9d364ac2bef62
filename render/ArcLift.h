// How high over the slots it is given both programs' `DrawArcs` draws an
// arch or a plain line (a wedge's lines among them); an ending's bracket
// stands kEndingBracketLift over its own instead.
#pragma once

namespace lor {

// Twips over the slots given.
inline constexpr double kArcLift = 15;

}  // namespace lor
