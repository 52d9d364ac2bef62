// The titled piece the page tests of the texts over the first system set:
// the title, the composer's and lyricist's lines and a tempo, and the high
// notes at the first row's end that reach up under the composer's line.
#pragma once

#include <cstdint>

#include "core/PageGeometry.h"
#include "core/ScoreTables.h"
#include "core/SettingsSet.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"

namespace lor::test {

inline constexpr const char* kPieceComposer = "作曲：林泉";
inline constexpr const char* kPieceLyricist = "作词：江月";

// A new score, numbered (`digits`) or of one staff, with its texts.
inline void NewTitledPiece(bool digits) {
  if (digits)
    NewNumberedScore();
  else
    NewStaffScore(1);
  SettingsSet[0].SetTempo = 84;
  ScoreTitle = "晚歌";
  ComposerText = kPieceComposer;
  LyricistText = kPieceLyricist;
}

// Quarters every second column of the first row's end, under the
// composer's line: high Cs over the staff, or digits with a chord digit
// stacked over each.
inline void PutNotesUnderTheComposer(bool digits) {
  constexpr std::uint8_t kQuarter = 12;
  for (int c = ColumnCount - 10; c <= ColumnCount - 4; c += 2) {
    if (!digits) {
      PutStaffChord(c, 0, {{14, kQuarter}});
      continue;
    }
    PutNote(c, 0, {1, kQuarter});
    PutNote(c, 0, {3, kQuarter, 0, 0, 0, "", 17});
  }
}

}  // namespace lor::test
