/*
 * Restarts the bar count, numbers the bars and opens rows 0 through LastRow, then compiles the
 * cells these steps leave.
 */
#include "playback/PaperCompile.h"

#include "core/Settings.h"
#include "marks/BarLines.h"
#include "playback/PerformanceCompiler.h"
#include "render/RedrawFrame.h"

namespace lor {

void CompileScoreForPaper() {
  Settings[si::BarCounter] = 0;
  NumberBars();
  const std::int32_t last = Settings.Int(si::LastRow);
  for (std::int32_t row = 0; row <= last; ++row) EnsureRowStartBar(row);
  CompileScore();
}

}  // namespace lor
