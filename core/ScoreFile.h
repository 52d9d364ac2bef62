#pragma once
// The score file: saving the current score and loading a score file in
// its place.
#include <functional>
#include <string>

namespace lor {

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
  // Old staff files: bring arc marks of the old form to the current one,
  // and write a row head's clef and key cells from the old file's values.
  std::function<void()> UpgradeArcTags;
  std::function<void(double code, double unused, double keySharps, double occupancy)> ApplyStaffHeadCells;
  // Show the background picture of the path; an empty path clears it.
  std::function<void(const std::string& path)> LoadBackgroundPicture;
};
inline ScoreFileHookSet ScoreFileHooks;

// The version tag of the staff edition's score files: the one version it
// reads, the one it writes.
inline constexpr const char* kStaffScoreFileTag = "jianpuZuz#5.0";

// Each program defines these: lornum/core/ScoreFileWriter.cpp,
// lornum/core/ScoreFileApply.cpp, lorstaff/core/ScoreFileWriter.cpp,
// lorstaff/core/ScoreFileApply.cpp.
//
// The version tag the edition's writer puts first.
const char* ScoreFileTag();
// Writes the current score to `path` in the edition's own version. The
// old file is replaced only once the new one is complete; on failure it
// stays whole, the user is told, and false is returned so the caller keeps
// the score marked as modified. Asks once whether to take the file name as
// the title when the score has none (never for "temp").
bool SaveScoreFile(const std::string& path);
// Loads the score file at `path` in place of the current score and returns
// true. The file is read completely into a separate score first; only when
// it is whole and valid is the current score reset and replaced. Otherwise
// the current score is left exactly as it was, the user is told why, and
// false is returned: callers must then keep their current file name.
bool LoadScoreFile(const std::string& path);

}  // namespace lor
