#pragma once
// Lornum's score file as read: every value the file holds, already converted from
// its version to the current cell codes, in a grid of its own. Reading
// fills one of these without touching the current score; applying it
// replaces the current score.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/ScoreFileFront.h"
#include "core/ScoreFileRecords.h"
#include "core/ScoreLimits.h"
#include "core/SettingsSet.h"

namespace lor::lornum {

// Values of the header and geometry lines that nothing else uses: only the
// reader sets them and only the writer reads them, so a file keeps them
// unchanged through a load and a save. Zero or empty for a new score.
struct ScoreFileReservedValues {
  std::int32_t GeometryValue5 = 0;  // also header item 16
  std::int32_t GeometryValue8 = 0;
  std::string GeometryText13;
  std::int32_t GeometryValue14 = 0;
  std::int32_t GeometryValue16 = 0;

  bool operator==(const ScoreFileReservedValues&) const = default;
};
inline ScoreFileReservedValues ScoreFileReserved;

enum class ScoreFileVersion { Jianpu20, Jianpu30, Jianpu31, Jianpu40, Zuz50, Zuz51, Zuz60 };

inline constexpr const char* kScoreFileTag = "jianpuZuz#6.0";

// The version of a first item, compared exactly; false for any other text.
bool ScoreFileVersionOfTag(const std::string& tag, ScoreFileVersion& version);
inline bool IsZuzVersion(ScoreFileVersion v) { return v >= ScoreFileVersion::Zuz50; }

struct ScoreFileVoice : ScoreFileVoiceValues {
  std::uint8_t Notation = 0;
};

struct ScoreFileFont {
  std::string Face;
  float Size = 0;
  std::int32_t Bold = 0;
};

struct ScoreFileGeometry {
  std::int32_t ColumnCount = 0, FirstNoteColumn = 0;
  float NominalColumnWidth = 0, DefaultColumnWidth = 0;
  std::int32_t FirstColumn = 0, WorkLineWidth = 0, WorkBaseLineWidth = 0, WorkSecondMargin = 0, WorkPageHeight = 0,
               WorkPageWidth = 0, WorkFooterBand = 0, WorkLeftMargin = 0;
  std::string PaperOrientation;
  ScoreFileReservedValues Reserved;
};

struct ScoreFileContent {
  ScoreFileVersion Version = ScoreFileVersion::Zuz60;
  ScoreFileHeader Header;
  std::int32_t BarlinesApart = 0;  // header item 12

  bool HasGeometry = false;
  ScoreFileGeometry Geometry;

  bool HasLayout = false;
  ScoreFileLayout Layout;
  std::array<ScoreFileFont, 9> Fonts;  // slots 1..8
  bool HasFontSlot4 = false;

  std::vector<ScoreFileVoice> Voices;  // voices 0..VoiceCount
  std::vector<ScoreFileBarEntry> BarEntries;
  std::vector<ScoreFileRow> Rows;
  std::array<float, 16> Pans{};
  std::vector<std::string> Lyrics;  // rows 0..LastRow

  // Grid columns of the file: FirstColumn - 2 .. ColumnCount + 2.
  std::int32_t FirstColumn = 0, ColumnCount = 0;
  CellGrid Grid;
  std::int32_t LargestArcPair = 0;
  // An old text cell sets the title from the file name.
  bool TitleFromFileName = false;
};

// Grid columns an old file (without a geometry line) is read into.
struct ScoreFileShape {
  std::int32_t FirstColumn = 2;
  std::int32_t ColumnCount = 57;
};

// Reads a whole file's bytes. On success fills `out` and returns true; on
// failure returns false with a message for the user in `error` (a foreign
// file, a damaged or truncated record and the line where it was found).
bool ParseScoreFile(std::string bytes, const ScoreFileShape& shape, ScoreFileContent& out, std::string& error);

// The most columns a file may claim; beyond them it is taken as damaged.
inline constexpr int kMaxScoreColumns = 2000;
// Replaces the current score by a file's content. The caller has just made
// a new score with ResetScore; `path` names the file for the title rules.
void ApplyScoreFile(ScoreFileContent&& content, const std::string& path);

// The current score as the bytes of a "jianpuZuz#6.0" file. `replaced`
// receives the number of characters that GBK cannot hold, written as '?'.
std::string BuildScoreFile(std::size_t* replaced = nullptr);

}  // namespace lor::lornum
