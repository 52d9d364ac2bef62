/*
 * Connects page redraw, lyric distribution, arc-tag upgrade and staff head cells to the hook sets,
 * so it must run before those hooks are used.
 */
#include "marks/MarksHooks.h"

#include "core/ScoreFile.h"
#include "marks/ArcUpgrade.h"
#include "marks/KeyTables.h"
#include "marks/Lyrics.h"
#include "render/RedrawPage.h"

namespace lor {

void InstallMarksHooks() {
  MarksHooks.RedrawPage = [] { RedrawPage(0); };
  ScoreFileHooks.DistributeLyrics = [](int row) { DistributeLyrics(row); };
  ScoreFileHooks.UpgradeArcTags = UpgradeArcTags;
  ScoreFileHooks.ApplyStaffHeadCells = ApplyStaffHeadCells;
}

}  // namespace lor
