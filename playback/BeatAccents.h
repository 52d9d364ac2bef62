// The beat accent a note takes from its place in its bar, for the player's
// compiler and the MIDI-file export compiler alike.
#pragma once

#include <optional>

namespace lor {

// The beats the accent table (BeatAccent, Settings 320..336) weighs.
inline constexpr int kAccentedBeats = 17;

// The accent weight of the beat a note starts on, its place counted in
// beats of the metre's denominator from the bar's start. A bar longer than
// the table (18/16, 40/8) sounds on: its notes past the table's last beat
// take that beat's weight. None before the bar's start.
std::optional<double> BeatAccentAt(float beatPosition);

}  // namespace lor
