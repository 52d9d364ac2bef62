// The degree and octave-mark tables behind a numbered note's key.
#include "playback/CellPitch.h"

namespace lor {

int DegreeSemitones(std::uint8_t degreeBit) {
  switch (degreeBit) {
    case 1: return 1;
    case 2: return 3;
    case 4: return 5;
    case 8: return 6;
    case 16: return 8;
    case 32: return 10;
    case 64: return 12;
    default: return 0;
  }
}

int OctaveMarkSemitones(std::int16_t code) {
  switch (code) {
    case 58: return 36;
    case 59: return 24;
    case 60: return 12;
    case 61: return -12;
    case 62: return -24;
    case 63: return -36;
    default: return 0;
  }
}

}  // namespace lor
