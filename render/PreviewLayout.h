// What a print preview lays out once for all the pages it shows: the page
// breaks, worked out from every row's room, and the score compiled for
// paper. The first page a preview draws makes them; the pages after take
// them while nothing they come from has changed (the options, the score's
// cells), so stepping through the pages costs a page each, however long
// the score.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/EndingSpan.h"
#include "render/Coordinates.h"

namespace lor {

// While one lives (the preview window is open; a tool steps through the
// pages), the preview's jobs keep their layout for the next. The screen,
// hidden behind the preview, is compiled for itself again only when the
// last one ends.
class PreviewLayoutScope {
 public:
  PreviewLayoutScope();
  ~PreviewLayoutScope();
  PreviewLayoutScope(const PreviewLayoutScope&) = delete;
  PreviewLayoutScope& operator=(const PreviewLayoutScope&) = delete;
};

// Forgets the kept layout, for a change the keeping cannot see (the layout
// window was shown: its fonts and titles are not options).
void DropPreviewLayout();

// What a preview's job made, for the next page.
struct PreviewLayout {
  // The page table with the index and first shown row the breaks left.
  std::vector<PrintedPage> pages;
  std::int32_t pageIndex = 0;
  std::int32_t firstShownRow = 0;
  std::int32_t lastPageWithMusic = 0;
  // How far the pages' rows were pressed, and their systems set apart.
  double rowPress = 1;
  double systemGap = 0;
  // The print compile's mark byte of every score row, which a job puts back
  // before the next page instead of compiling.
  std::vector<std::uint8_t> rowMarks;
  // Where the endings carried into rows start.
  StartMarksBefore startMarks;
};

// True while a PreviewLayoutScope lives.
bool KeepingPreviewLayouts();
// The layout the last preview job kept, when nothing it came from has
// changed since that job ended; else nothing, and the kept one is
// forgotten.
std::optional<PreviewLayout> TakePreviewLayout();
// Keeps a job's layout: called as the job ends, when the screen's state is
// back, so that anything changed after it makes the next job lay out anew.
void KeepPreviewLayout(PreviewLayout layout);

// A preview job left the screen's compile to the scope's end: `compile`
// compiles the score as the job's edition does.
void OweScreenCompile(std::function<void()> compile);
// The score was compiled for the screen: nothing is owed.
void ScreenCompileDone();

}  // namespace lor
