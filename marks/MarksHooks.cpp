#include "marks/MarksHooks.h"

#include "core/ScoreFile.h"
#include "marks/Lyrics.h"
#include "render/RedrawPage.h"

namespace lor {

void InstallMarksHooks() {
  MarksHooks.RedrawPage = [] { RedrawPage(0); };
  ScoreFileHooks.DistributeLyrics = [](int row) { DistributeLyrics(row); };
}

}  // namespace lor
