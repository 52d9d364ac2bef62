// The key label of numbered rows ("1=D", "1=♭B"): in the piece header for
// the key of the first system, and above a row where the key changes.
#pragma once

#include <cstdint>

namespace lor::lornum {

// Key indices 0..11 have a label; 2 is C.
bool HasKeyLabel(std::uint8_t key);

// Draws the label of a key with its text cell's top-left at (x, y), in the
// key font (slot 7): "1=", then for a flat key the flat of the music font at
// the text's size standing on the text's base line, then the tonic's
// letter. Returns the x just past the label.
std::int32_t DrawKeyLabel(std::int32_t x, std::int32_t y, std::uint8_t key);

// The label's text cell height, twips.
double KeyLabelHeight();

// The top of a key-change label above its row: the label stands clear of
// the highest octave dots of the row's notes.
std::int32_t KeyChangeLabelTop(std::int32_t displayRow);

// Twips above a row's centre that a key-change label at its top reaches.
double KeyChangeLabelReach();

}  // namespace lor::lornum
