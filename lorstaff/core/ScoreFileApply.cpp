// Lorstaff's score-file loading (LoadScoreFile): a file read and checked
// in full replaces the current score; any other file leaves the score,
// and its name, exactly as they were.
#include <algorithm>
#include <string>
#include <utility>

#include "core/CoreHooks.h"
#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreFile.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "lorstaff/core/ScoreFileContent.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/Relayout.h"

namespace lor::lorstaff {

namespace {

template <typename Hook, typename... Args>
void Run(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

void ApplyLayout(const ScoreFileContent& f) {
  ApplyScoreFileLayout(f.Layout, false);
  for (int slot = 1; slot <= 8; ++slot) {
    FontSlots[slot].face = f.Fonts[slot].Face;
    FontSlots[slot].size = static_cast<float>(f.Fonts[slot].Size);
    FontSlots[slot].bold = f.Fonts[slot].Bold;
  }
  ValidateFonts();
  Run(Hooks.BuildGlyphAtlas, 0);
}

}  // namespace

void ApplyScoreFile(ScoreFileContent&& f) {
  Settings[si::FirstShownRow] = 0;
  ApplyScoreFileHeader(f.Header);
  Settings[si::BarlinesJoined] = f.BarlinesJoined;
  ApplyLayout(f);

  const int lastRow = Settings.Int(si::LastRow);
  Run(Hooks.SetScoreScroll, 0, lastRow + 1);
  ScoreGrid = std::move(f.Grid);

  // The file keeps no voice's notation: each of its voices is a staff,
  // whichever voices the score open before had made numbered.
  ResetVoiceNotation(kStaffNotation);
  for (std::size_t v = 0; v < f.Voices.size(); ++v) ApplyScoreFileVoice(static_cast<int>(v), f.Voices[v], true);
  ApplyBarEntries(f.BarEntries);
  ApplyRowRecords(f.Rows);
  for (int c = 0; c < 16; ++c) Settings[si::ChannelPan + c] = f.Pans[c];
  for (int row = 0; row <= lastRow; ++row) LyricsOfRow(row) = std::move(f.Lyrics[static_cast<std::size_t>(row)]);
  ArcPairCounter = std::max(ArcPairCounter, f.LargestArcPair);

  Run(ScoreFileHooks.VoiceCountMenuTicks);
  ApplyDefaultLineHeights();
  Relayout();
  Run(ScoreFileHooks.LoadBackgroundPicture, PathVariants[kPathBackgroundPicture]);
}

}  // namespace lor::lorstaff

namespace lor {

bool LoadScoreFile(const std::string& path) {
  lorstaff::ScoreFileContent content;
  return LoadScoreFileWith(
      path, [&](std::string bytes, std::string& why) { return lorstaff::ParseScoreFile(std::move(bytes), content, why); },
      [&] { lorstaff::ApplyScoreFile(std::move(content)); });
}

}  // namespace lor
