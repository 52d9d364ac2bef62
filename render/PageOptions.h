// Options of the page drawing that the windows and the files set: bar
// lines through a system, the bar-number style, and where the row labels
// take a voice's instrument name from.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace lor {

// Element 0 non-zero: bar lines run through all staves of a system (the
// voice dialog's box "同音组小节线不相连" not ticked). Saved with the score.
inline std::array<std::int16_t, 4> OptionFlags{1, 0, 0, 0};

// Bar-number style: shown (1), without a box (non-zero), every
// BarNumberInterval + 1 bars.
inline std::int32_t ShowBarNumbers = 0;
inline std::int32_t BarNumberNoBox = 0;
inline std::int32_t BarNumberInterval = 0;

// Name of a voice's instrument for the label at the row start ("" = none);
// the voice dialog supplies it.
inline std::function<std::string(std::int32_t program, bool drum)> InstrumentName;

}  // namespace lor
