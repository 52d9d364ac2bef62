// What a score sounds, as note onsets in quarter notes, read from the
// exported MIDI file and from the player on a simulated clock, for the
// tests that hold both to what the page shows.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace lor::test {

struct Onset {
  double start = 0;   // quarters from the start of the music
  double length = 0;  // quarters the note is written to last
  int key = 0;
  int velocity = 0;  // read from what is sounded; not compared with the written notes
};

// A score written by the editor's own entry, and the notes it must sound.
struct WrittenCase {
  const char* name;
  std::function<void()> write;
  std::vector<Onset> sounds;
};

inline std::ostream& operator<<(std::ostream& os, const Onset& n) {
  return os << "{" << n.start << " +" << n.length << " key " << n.key << "}";
}

// What the main window sets up for playing: a plain note sounds 7/8 of
// its length, in the file and from the player, a staccato one 3/8, no
// accent is pending, an accent is 1.1 times as loud, and a fermata holds
// its note half as long again.
void PlayAsTheWindowSetsItUp();

// The notes of the exported file, by start and key. A note's length is its
// sounding length divided by the export's share of a plain note, so a note
// played as written reads its written length.
std::vector<Onset> FileOnsets();
// The end of the longest track of the exported file, in quarters.
double FileEnd();

// The notes the player sends, by start and key, lengths as for the file.
std::vector<Onset> PlayedOnsets();

// Expects the file and the player to sound exactly the written notes
// (within a tick of the file and a millisecond of the player), and the
// file to end with the last of them.
void ExpectPlayedAsWritten(const std::vector<Onset>& written);
// The same for music whose last note is followed by rests: the file ends
// with them, at `end` quarters.
void ExpectPlayedAsWritten(const std::vector<Onset>& written, double end);

// The same for each case, written on a score that `fresh` sets up and
// `done` clears away.
template <std::size_t N>
void ExpectEachPlayedAsWritten(const WrittenCase (&cases)[N], const std::function<void()>& fresh,
                               const std::function<void()>& done) {
  for (const WrittenCase& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    c.write();
    ExpectPlayedAsWritten(c.sounds);
    done();
  }
}

}  // namespace lor::test
