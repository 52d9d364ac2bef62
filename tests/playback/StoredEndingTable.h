// One table of stored scores with a first ending, in 2/4 quarters: every
// kind of bar that closes the ending (a repeat, a D.S., a D.C., a Fine
// before a D.C.), with and without a repeat inside the ending, a D.S. or
// D.C. right after the repeat that closes it, and a first ending followed
// by a second; each with the first ending's end mark on
// the closing bar, on the ending's last note, or on the note where the
// music goes on, as scores were once saved. Each program keeps its files,
// written through its own entry and saved by its own writer, under its
// playback fixtures as ending_<pattern>_to_<place>.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace lor::test {

enum class EndMarkAt { ClosingBar, LastNote, ResumingNote };

// A score in tokens, one column each from column 3 on: the degrees "1".."7"
// (C4..B4), the bar lines "|", "|:", ":|", "SEGNO", "DS", "DC" and "FINE";
// "/" goes on at column 3 of the voice's next row. "[1." or "[2." starts
// that ending at the next token; "!" after a bar marks the bar that closes
// the latest first ending, where its end mark is placed by EndMarkAt; "]"
// after a token puts a second ending's end mark there.
struct EndingPattern {
  const char* name;
  std::string tokens;
  std::string heard;  // degrees in the order they sound
  std::vector<EndMarkAt> places;
};

// `times` copies of `tokens`, `perRow` of them to a row, and `tail` after them.
inline std::string RepeatedTokens(const std::string& tokens, int times, int perRow, const std::string& tail) {
  std::string all;
  for (int i = 0; i < times; ++i) all += (i > 0 && i % perRow == 0 ? " / " : " ") + tokens;
  return all + " " + tail;
}

inline const std::vector<EndMarkAt> kEveryPlace = {EndMarkAt::ClosingBar, EndMarkAt::LastNote,
                                                   EndMarkAt::ResumingNote};

inline const std::vector<EndingPattern> kEndingPatterns = {
    {"repeat", "|: 1 2 | [1. 3 4 :|! 5 6 |", "1 2 3 4 1 2 5 6", kEveryPlace},
    {"repeat_inside_repeat", "|: 1 2 | [1. 3 4 |: 5 6 :| 7 1 :|! 2 3 |", "1 2 3 4 5 6 5 6 7 1 1 2 2 3", kEveryPlace},
    {"ds", "1 2 SEGNO 3 4 | [1. 5 6 DS! 7 1 |", "1 2 3 4 5 6 3 4 7 1", kEveryPlace},
    {"ds_inside_repeat", "1 2 SEGNO 3 4 | [1. 5 6 |: 7 1 :| 2 3 DS! 4 5 |", "1 2 3 4 5 6 7 1 7 1 2 3 3 4 4 5",
     kEveryPlace},
    {"dc", "1 2 | [1. 3 4 DC! 5 6 |", "1 2 3 4 1 2 5 6", kEveryPlace},
    {"dc_inside_repeat", "1 2 | [1. 3 4 |: 5 6 :| 7 1 DC! 2 3 |", "1 2 3 4 5 6 5 6 7 1 1 2 2 3", kEveryPlace},
    // A Fine at the first ending's end ends the piece after the D.C., as a
    // musician obeys it, where the voice passes over the ending.
    {"fine", "1 2 | [1. 3 4 FINE! 5 6 DC", "1 2 3 4 5 6 1 2", kEveryPlace},
    {"fine_inside_repeat", "1 2 | [1. 3 4 |: 5 6 :| 7 1 FINE! 2 3 DC", "1 2 3 4 5 6 5 6 7 1 2 3 1 2", kEveryPlace},
    {"fine_after_ds", "1 2 SEGNO 3 4 | [1. 5 6 FINE! 7 1 DS", "1 2 3 4 5 6 7 1 3 4", kEveryPlace},
    // A D.C. or D.S. closes the ending with the repeat's end right after
    // it: the voice goes on past both, and the repeat is not taken after
    // the D.C. or D.S.
    {"dc_before_repeat", "|: 1 2 | [1. 3 4 DC :|! 5 6 |", "1 2 3 4 1 2 5 6", kEveryPlace},
    {"ds_before_repeat", "|: 1 2 SEGNO 3 4 | [1. 5 6 DS :|! 7 1 |", "1 2 3 4 5 6 3 4 7 1", kEveryPlace},
    // A D.C. or D.S. right after the repeat's end that closes the ending
    // stands outside it: passed over, the voice takes it, to a Fine or on
    // past the ending again, the repeat not taken again.
    {"dc_after_repeat", "1 2 FINE |: 3 4 | [1. 5 3 :|! DC", "1 2 3 4 5 3 3 4 1 2",
     {EndMarkAt::ClosingBar, EndMarkAt::LastNote}},
    {"ds_after_repeat", "1 2 SEGNO 3 4 FINE |: 5 6 | [1. 7 1 :|! DS", "1 2 3 4 5 6 7 1 5 6 3 4",
     {EndMarkAt::ClosingBar, EndMarkAt::LastNote}},
    {"dc_after_repeat_then_on", "|: 1 2 | [1. 3 4 :|! DC 5 6 |", "1 2 3 4 1 2 1 2 5 6",
     {EndMarkAt::ClosingBar, EndMarkAt::LastNote}},
    {"ds_after_repeat_then_on", "1 2 SEGNO |: 3 4 | [1. 5 3 :|! DS 7 1 |", "1 2 3 4 5 3 3 4 3 4 7 1",
     {EndMarkAt::ClosingBar, EndMarkAt::LastNote}},
    // More first endings in a voice than any table of a fixed size holds,
    // each to its bar line, all in one repeat: each is passed over on the
    // second pass.
    {"many", "|: 1 2 | " + RepeatedTokens("[1. 3 4 |] 5 6 |", 130, 8, ":| 7 1 |"),
     "1 2 " + RepeatedTokens("3 4 5 6", 130, 130, "1 2 ") + RepeatedTokens("5 6", 130, 130, "7 1"),
     {EndMarkAt::ClosingBar}},
    {"second", "|: 1 2 | [1. 3 4 :|! [2. 5 6 |] 7 1 |", "1 2 3 4 1 2 5 6 7 1", {EndMarkAt::ClosingBar}},
    // The second ending starts on the repeat's bar line, before an end mark
    // of the first on the note where the music goes on.
    {"second_from_the_bar", "|: 1 2 | [1. 3 4 [2. :|! 5 6 |] 7 1 |", "1 2 3 4 1 2 5 6 7 1",
     {EndMarkAt::LastNote, EndMarkAt::ResumingNote}},
};

inline constexpr int kEndingScoreFirstColumn = 3;

struct EndingScore {
  std::string file;  // without the program's extension
  struct Item {
    int column;
    std::string token;  // a degree or a bar line
    int row = 0;
  };
  std::vector<Item> items;
  struct Ending {
    std::string label;
    int start = 0, endMark = 0;
    int bracketEnd = 0;  // where the page ends its bracket, as the music leaves it
    int row = 0;         // both marks stand on it
    int closing = 0;     // a first ending's closing bar
  };
  std::vector<Ending> endings;
  std::vector<int> heardKeys;
};

inline const char* PlaceName(EndMarkAt at) {
  switch (at) {
    case EndMarkAt::ClosingBar: return "bar";
    case EndMarkAt::LastNote: return "last_note";
    case EndMarkAt::ResumingNote: return "resuming_note";
  }
  return "";
}

inline int DegreeKey(int degree) {
  constexpr int kKeys[] = {60, 62, 64, 65, 67, 69, 71};
  return kKeys[(degree - 1) % 7];
}

inline EndingScore MakeEndingScore(const EndingPattern& pattern, EndMarkAt at) {
  EndingScore score;
  score.file = std::string("ending_") + pattern.name + "_to_" + PlaceName(at);
  std::istringstream in(pattern.tokens);
  std::string token, pending;
  int column = kEndingScoreFirstColumn, row = 0;
  while (in >> token) {
    if (token == "/") {
      column = kEndingScoreFirstColumn;
      ++row;
      continue;
    }
    if (token[0] == '[') {
      pending = token.substr(1);
      continue;
    }
    if (!pending.empty()) {
      score.endings.push_back({pending, column, 0, 0, row});
      pending.clear();
    }
    if (token.back() == ']') {
      token.pop_back();
      score.endings.back().endMark = score.endings.back().bracketEnd = column;
    }
    if (token.back() == '!') {
      token.pop_back();
      for (auto e = score.endings.rbegin(); e != score.endings.rend(); ++e)
        if (e->label == "1." && e->closing == 0) {
          e->closing = column;
          break;
        }
    }
    score.items.push_back({column++, token, row});
  }
  for (EndingScore::Ending& first : score.endings) {
    if (first.closing == 0) continue;
    first.endMark = first.closing + (at == EndMarkAt::LastNote ? -1 : at == EndMarkAt::ResumingNote ? 1 : 0);
    first.bracketEnd = at == EndMarkAt::LastNote ? first.closing - 1 : first.closing;
  }
  std::istringstream heard(pattern.heard);
  for (int degree = 0; heard >> degree;) score.heardKeys.push_back(DegreeKey(degree));
  return score;
}

// Every score of the table.
inline std::vector<EndingScore> EveryEndingScore() {
  std::vector<EndingScore> scores;
  for (const EndingPattern& pattern : kEndingPatterns)
    for (const EndMarkAt at : pattern.places) scores.push_back(MakeEndingScore(pattern, at));
  return scores;
}

}  // namespace lor::test
