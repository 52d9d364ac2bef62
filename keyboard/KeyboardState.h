// What the electronic keyboard window ("超级电子琴", FORMDZQ) keeps while
// the program runs, loaded or not: the window's own fields keep their values
// from one opening to the next.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lor {

struct KeyboardFormState {
  // 1 while that computer key (code 0..255) holds a note: the automatic
  // repeats of a held key sound nothing.
  std::array<std::int32_t, 256> HeldPcKeys{};
  // Path of the current recording file; empty when none (KeyboardFileName).
  std::string FileName;
  // Colour of the window and its value labels, an RGB colour number
  // (0x00BBGGRR) as "dzqj.ini" holds it (KeyboardBackColor).
  std::uint32_t BackColor = 12632256;
  // The keyboard tempo and transposition the user had before the live
  // entry's set-up took the score's: they come back for the sound when the
  // window only plays, and for "dzqj.ini" when it closes.
  float UserTempo = 72;
  float UserTonic = 0;
};
inline KeyboardFormState KeyboardForm;

// The key lookup leaves the sounding key - 24 here; a mouse note stores its
// sounding key.
inline std::int32_t KeyboardCurrentNote = 0;

}  // namespace lor
