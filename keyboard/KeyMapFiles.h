// The key maps of the electronic keyboard: which computer key (a virtual-key
// code, 0 for none) plays each of the 51 piano keys. Layout n of "键盘方式"
// is the file "zdy" + n in the program folder, 51 lines in key order.
// Layouts 1 and 2 come with the program and are written there on first use;
// 3 and 4 hold the maps the user learnt and saved.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "keyboard/PianoKeys.h"

namespace lor {

using KeyMapCodes = std::array<int, kPianoKeyCount>;

// Layout 1: the digits 1..7 play do..si of the middle octave (C4..B4), the
// row Z..M the octave below, Q..U the octave above and I O P [ ] on to G6;
// the A row plays the black keys of the middle octave (A S D F G) and of
// the octave above (H J K L ;).
extern const KeyMapCodes kNumberedKeyMap;
// Layout 2: the usual computer piano, two rows an octave each with the
// black keys in the row above: Z..M and S D G H J from C3, Q..U with
// 2 3 5 6 7 from C4, then I 9 O 0 P [ = ] on to G5.
extern const KeyMapCodes kPianoKeyMap;

std::filesystem::path KeyMapPath(int layout);

// Reads layout `layout` into KeyMap. Layouts 1 and 2 without their file get
// it written from the built-in map (when the folder takes it) and use that
// map. Another missing file leaves KeyMap as it was (false). A code that
// is no whole number of 0..255, and every key after the end of a short or
// damaged file, takes its key's default (the code of layouts 1 and 2 as
// shipped, no computer key in layouts 3 and 4), and the user is told once
// for the file.
bool ReadKeyMap(int layout);

// Writes KeyMap as layout `layout`. False, with the reason in `why`, when
// the file could not be written; the old file then stays as it was.
bool SaveKeyMap(int layout, std::string* why);

}  // namespace lor
