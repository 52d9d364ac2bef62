// MIDI import, numbered notation: which notes of a bar show their sign. A
// sign has to be right for two readings at once. The performance compiler
// holds a sign in its chord slot for the note (degree and octave) it was
// written before, until another sign in that slot; a player holds it for
// that note in every chord slot to the end of the bar. A note shows its
// sign (a natural where it sounds plain) unless both readings already give
// it, so that a note after a sign of its own note in another chord slot
// reads right as well as plays right.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <vector>

#include "edit/CellWriters.h"

namespace lor {

class NumberedSignsInForce {
 public:
  void NewBar() {
    slots_.fill(Held{});
    notes_.clear();
  }

  // Whether the note `note` (any number naming its degree and octave) in
  // chord slot `slot` (its index in kChordSlots), sounding `sign` (+1 sharp, -1 flat, 0
  // plain), is written with its sign; remembers a sign written.
  bool Shows(std::size_t slot, int note, int sign) {
    Held& inSlot = slots_.at(slot);
    const int slotSign = inSlot.note == note ? inSlot.sign : 0;
    const auto read = std::find_if(notes_.begin(), notes_.end(), [note](const Held& h) { return h.note == note; });
    const int readSign = read != notes_.end() ? read->sign : 0;
    if (sign == slotSign && sign == readSign) return false;
    inSlot = Held{note, sign};
    if (read != notes_.end()) read->sign = sign;
    else notes_.push_back(Held{note, sign});
    return true;
  }

 private:
  struct Held {
    int note = -1;
    int sign = 0;
  };
  std::array<Held, std::size(kChordSlots)> slots_{};
  std::vector<Held> notes_;  // the sign each note of the bar was last written with
};

}  // namespace lor
