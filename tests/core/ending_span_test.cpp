// Where an ending ends: the bar that closes it, wherever its end mark
// stands, and where its bracket ends, for the player, the export and both
// programs' pages alike.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/EndingSpan.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"

namespace lor {
namespace {

class EndingSpanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScoreGrid.Create(0, 59, 32);
    Settings[si::VoiceCount] = 1;
    Settings[si::LastRow] = 15;
  }

  static void Put(int column, int slot, std::int16_t code) {
    ScoreGrid.At(column, slot, 0).SymbolCode = code;
    ScoreGrid.At(column, kSlotOccupancy, 0).SymbolCode += 1;
  }

  // One column a token from column 3 on: degrees, bar lines ("|", "|:",
  // ":|", ":|:", "SEGNO", "DS", "DC", "FINE"); "[" starts an ending at the
  // next token, "]" puts an end mark on the token before; "!" after a bar
  // is the bar expected to close the first ending.
  struct Written {
    std::vector<ScorePlace> starts, ends;
    std::optional<ScorePlace> closing;
  };
  static Written Write(const std::string& tokens) {
    const std::map<std::string, std::int16_t> bars = {
        {"|", kCodeBarLine}, {"|:", kCodeRepeatStart}, {":|", kCodeRepeatEnd}, {":|:", kCodeRepeatEndAndStart},
        {"SEGNO", kCodeSegno}, {"DS", kCodeDalSegno}, {"DC", kCodeDaCapo}, {"FINE", kCodeFine}};
    Written w;
    std::istringstream in(tokens);
    std::string token;
    int column = 3;
    bool startNext = false;
    while (in >> token) {
      if (token == "[") {
        startNext = true;
        continue;
      }
      if (token == "]") {
        Put(column - 1, kSlotJumpMark, kCodeJumpTarget);
        w.ends.push_back({column - 1, 0});
        continue;
      }
      if (startNext) {
        Put(column, kSlotJumpMark, kCodeJumpMark);
        w.starts.push_back({column, 0});
        startNext = false;
      }
      if (token.back() == '!') {
        token.pop_back();
        w.closing = ScorePlace{column, 0};
      }
      if (bars.count(token) != 0) Put(column, kSlotBarLine, bars.at(token));
      else Put(column, 23, kCodeNumberedNote);
      ++column;
    }
    return w;
  }
};

TEST_F(EndingSpanTest, TheBarThatClosesAnEndingWhereverItsEndMarkStands) {
  const char* cases[] = {
      "|: 1 [ 2 :|! ] 3",          // on the repeat's bar line
      "|: 1 [ 2 3 ] :|! 4",        // on the ending's last note
      "|: 1 [ 2 :|! 3 ] 4",        // on the note where the music goes on
      "|: 1 [ 2 :|! 3 4 ] 5",      // further on
      "|: 1 [ 2 |: 3 :| 4 :|! ] 5",  // a repeat inside the ending does not close it
      "|: 1 [ 2 |: 3 :| 4 ] :|! 5",
      "|: 1 [ 2 |: 3 :| 4 :|! 5 ] 6",
      "|: 1 [ 2 :|:! 3 ] :| 4",    // a repeat's end that starts the next
      "1 SEGNO 2 [ 3 DS! 4 ] 5",   // a D.S. to a segno before the ending
      "1 SEGNO 2 [ 3 4 ] DS! 5",
      "1 [ 2 SEGNO 3 DS 4 ] 5",    // to a segno inside it: no
      "1 SEGNO 2 [ 3 DS 4 5 ] 6",  // with the ending's notes after it: no
      "1 [ 2 DC 3 4 ] 5",
      "1 [ 2 DC! ] 3",
      "1 [ 2 DC! 3 ] 4",
      "1 [ 2 3 ] FINE! 4 DC",      // a Fine at the ending's end
      "1 [ 2 FINE! 3 ] 4 DC",
      "1 [ 2 FINE! ] 3 DC",
      "1 [ 2 FINE 3 4 ] 5 DC",     // a Fine with notes after it in the ending: no
      "|: 1 [ 2 DC :|! ] 3",       // bars right after the closing one close it with it
      "|: 1 [ 2 DC ] :|! 3",
      "|: 1 [ 2 3 ] DC :|! 4",
      "|: 1 [ 2 DC :|! 3 ] 4",
      "|: 1 SEGNO 2 [ 3 DS :|! ] 4",
      "|: 1 [ 2 :| FINE! ] 3 DC",
      "1 [ 2 DC! | ] 3",           // a plain bar line after it does not
      "|: 1 [ 2 :|! |: ] 3 :| 4",  // nor a repeat's start
      "1 [ 2 3 ] | 4 DC",          // a plain bar line after the last note: no
      "|: 1 [ 2 3 ] 4 :| 5",       // a note between the end mark and the repeat: no
  };
  for (const char* tokens : cases) {
    SCOPED_TRACE(tokens);
    SetUp();
    const Written w = Write(tokens);
    ASSERT_EQ(w.starts.size(), 1u);
    ASSERT_EQ(w.ends.size(), 1u);
    const std::optional<ScorePlace> closing = EndingClosingBar(w.starts[0], w.ends[0]);
    ASSERT_EQ(closing.has_value(), w.closing.has_value());
    if (closing) {
      EXPECT_EQ(closing->Column, w.closing->Column);
    }
    // The bracket ends at the closing bar, or at an end mark before it.
    const std::optional<EndingSpan> ending = EndingFrom(w.starts[0]);
    ASSERT_TRUE(ending.has_value());
    const int bracketEnd = w.closing && w.closing->Column <= w.ends[0].Column ? w.closing->Column : w.ends[0].Column;
    EXPECT_EQ(ending->BracketEnd().Column, bracketEnd);
  }
}

// A second ending that starts on the repeat's bar line, before the first
// ending's end mark on the note where the music goes on: the marks pair in
// order, and the page keeps the second's bracket open at the first's end
// mark.
TEST_F(EndingSpanTest, MarksPairInOrderWhereTheSecondEndingStartsBeforeTheFirstsEndMark) {
  const Written w = Write("|: 1 [ 2 [ :| 3 ] 4 ] 5");
  ASSERT_EQ(w.starts.size(), 2u);
  ASSERT_EQ(w.ends.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const std::optional<EndingSpan> from = EndingFrom(w.starts[i]), to = EndingTo(w.ends[i]);
    ASSERT_TRUE(from && to) << i;
    EXPECT_EQ(from->EndMark.Column, w.ends[i].Column) << i;
    EXPECT_EQ(to->Start.Column, w.starts[i].Column) << i;
  }
  EXPECT_EQ(EndingFrom(w.starts[0])->BracketEnd().Column, w.starts[1].Column) << "the first ends at the repeat";
  EXPECT_FALSE(BracketEndAtMark(w.starts[1], w.ends[0]).has_value()) << "the second's bracket stays open";
  EXPECT_EQ(BracketEndAtMark(w.starts[1], w.ends[1])->Column, w.ends[1].Column);
}

}  // namespace
}  // namespace lor
