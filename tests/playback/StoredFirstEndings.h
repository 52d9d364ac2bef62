// Scores stored with a repeat and a first ending, "|: 1 2 | 3 5 :| 4 3 |"
// in 2/4, the ending from the 3 to its end mark, saved by an earlier
// release of each program: the end mark on the repeat's bar line, on the
// ending's last note (the 5), or on the note where the music goes on (the
// 4). Each program's tests keep its own files under its playback fixtures.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ScoreFile.h"
#include "tests/playback/StoredEndingTable.h"
#include "tests/playback/WrittenOnsets.h"

namespace lor::test {

// Loads each stored score as the program opens a file and expects it to
// sound the first ending once and the notes after it on the second pass.
// `folder` is under the source tree; `extension` is the program's own.
inline void ExpectEachStoredFirstEndingPlayedAsWritten(const std::string& folder, const std::string& extension,
                                                        const std::function<void()>& fresh,
                                                        const std::function<void()>& done) {
  constexpr int C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67;
  const std::vector<Onset> played = {{0, 1, C4}, {1, 1, D4}, {2, 1, E4}, {3, 1, G4},
                                     {4, 1, C4}, {5, 1, D4}, {6, 1, F4}, {7, 1, E4}};
  for (const char* name :
       {"first_ending_to_repeat_bar", "first_ending_to_last_note", "first_ending_to_resuming_note"}) {
    SCOPED_TRACE(name);
    fresh();
    ASSERT_TRUE(LoadScoreFile(std::string(LOR_SOURCE_DIR) + "/" + folder + "/" + name + extension));
    PlayAsTheWindowSetsItUp();
    ExpectPlayedAsWritten(played);
    done();
  }
}

// Loads every stored score of the table (tests/playback/StoredEndingTable.h)
// and expects the player and the exported file to sound its notes in the
// order heard, a quarter each, none lost and none replayed.
inline void ExpectEveryStoredEndingPlayedAsWritten(const std::string& folder, const std::string& extension,
                                                   const std::function<void()>& fresh,
                                                   const std::function<void()>& done) {
  for (const EndingScore& score : EveryEndingScore()) {
    SCOPED_TRACE(score.file);
    std::vector<Onset> heard;
    for (const int key : score.heardKeys) heard.push_back({static_cast<double>(heard.size()), 1, key});
    fresh();
    ASSERT_TRUE(LoadScoreFile(std::string(LOR_SOURCE_DIR) + "/" + folder + "/" + score.file + extension));
    PlayAsTheWindowSetsItUp();
    ExpectPlayedAsWritten(heard);
    done();
  }
}

}  // namespace lor::test
