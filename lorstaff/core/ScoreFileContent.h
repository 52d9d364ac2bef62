// Lorstaff's score file "jianpuZuz#5.0" as read: every value the file
// holds, checked, with its cells in a grid of its own. Reading fills one
// of these without touching the current score; applying it replaces the
// current score.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ScoreFile.h"
#include "core/ScoreFileFront.h"
#include "core/ScoreFileRecords.h"
#include "core/ScoreGrid.h"

namespace lor::lorstaff {

inline constexpr const char* kScoreFileTag = kStaffScoreFileTag;

struct ScoreFileFont {
  std::string Face;
  std::int32_t Size = 0;
  std::int32_t Bold = 0;
};

struct ScoreFileContent {
  ScoreFileHeader Header;
  float BarlinesJoined = 0;  // header item 12

  ScoreFileLayout Layout;
  std::array<ScoreFileFont, 9> Fonts;  // slots 1..8

  std::vector<ScoreFileVoiceValues> Voices;  // voices 0..VoiceCount
  std::vector<ScoreFileBarEntry> BarEntries;
  std::vector<ScoreFileRow> Rows;
  std::array<float, 16> Pans{};
  std::vector<std::string> Lyrics;  // rows 0..LastRow

  // Columns FirstColumn - 2 .. ColumnCount + 2 of the current geometry.
  CellGrid Grid;
  std::int32_t LargestArcPair = 0;
};

// Reads a whole file's bytes. On success fills `out` and returns true; on
// failure returns false with a message for the user in `error`: a file of
// another version, a value out of its range, a damaged or truncated record
// and the line where it was found.
bool ParseScoreFile(std::string bytes, ScoreFileContent& out, std::string& error);

// Replaces the current score by a file's content; the caller has just made
// a new score with ResetScore.
void ApplyScoreFile(ScoreFileContent&& content);

// The current score as the bytes of a "jianpuZuz#5.0" file. `replaced`
// receives the number of characters that GBK cannot hold, written as '?'.
std::string BuildScoreFile(std::size_t* replaced = nullptr);

// A text object (code 90) of an older form lacks its bold and italic
// fields, which the reader then adds as "~false~false~"; a text that has
// them (three "~" or more) is read as it stands.
bool TextObjectLacksStyleFields(const std::string& text);

}  // namespace lor::lorstaff
