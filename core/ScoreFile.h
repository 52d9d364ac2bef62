#pragma once
// The score file: saving the current score as "jianpuZuz#6.0" and loading
// files of every version this edition has written.
#include <cstdint>
#include <functional>
#include <string>

namespace lor {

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

// Steps a load runs in windows and subsystems the score core must not
// depend on. Owners install them; an empty entry is skipped.
struct ScoreFileHookSet {
  // Layout window: take LoadedLayoutValues into its controls (保留初始化,
  // creating the window when needed), and hide it when loading ends.
  std::function<void()> LayoutWindowKeepLoaded;
  std::function<void()> LayoutWindowHide;
  // Replace working font faces the system lacks.
  std::function<void()> ValidateFonts;
  // Re-lay rows of the 77-column oldest format into the current page width.
  std::function<void()> ResizeGridKeepContent;
  // Main window: tick the voice-count menu item (XXSZ).
  std::function<void()> VoiceCountMenuTicks;
  // Write the row's lyric verses into the lyric cells (slots 48..56).
  std::function<void(int row)> DistributeLyrics;
  // Show the background picture of the path; an empty path clears it.
  std::function<void(const std::string& path)> LoadBackgroundPicture;
};
inline ScoreFileHookSet ScoreFileHooks;

// Writes the current score to `path` as "jianpuZuz#6.0". The old file is
// replaced only once the new one is complete; on failure it stays whole,
// the user is told, and false is returned so the caller keeps the score
// marked as modified. Asks once whether to take the file name as the title
// when the score has none (never for "temp").
bool SaveScoreFile(const std::string& path);

// Loads the score file at `path` in place of the current score and returns
// true. The file is read completely into a separate score first; only when
// it is whole and valid is the current score reset and replaced. Otherwise
// the current score is left exactly as it was, the user is told why, and
// false is returned: callers must then keep their current file name.
bool LoadScoreFile(const std::string& path);

}  // namespace lor
