#include "lornum/render/ZoomChange.h"

#include <algorithm>
#include <cmath>

#include "core/PageGeometry.h"
#include "lornum/render/LayoutMetrics.h"
#include "render/GlyphAtlas.h"
#include "render/Relayout.h"
#include "render/VisibleRows.h"

namespace lor::lornum {

namespace {

// The page redraw keeps the bar-line tops of this many rows.
constexpr std::int32_t kMostScreenRows = 36;

}  // namespace

void ApplyZoom(int percent) {
  Zoom = static_cast<float>(percent) / 100.0f;
  // A zoom changes sizes only: a row keeps the columns of the score's
  // page, which an opened file may have set wider than a new score's.
  const std::int32_t columns = ColumnCount;
  ApplyZoomToGrid();
  ColumnCount = columns;
  ApplyZoomToPage();
  ApplyZoomToFonts();
  ApplyZoomToSpacing();
  BuildGlyphAtlas();
  RebuildVisibleRowMap();
  ApplyDefaultLineHeights();
}

int ZoomPercent() { return static_cast<int>(std::lround(Zoom * 100.0f)); }

std::int32_t RowsFittingHeight(double heightTwips) {
  if (RowSpacing <= 0) return 1;
  const double rows = std::floor((heightTwips - FirstRowTop) / RowSpacing);
  return static_cast<std::int32_t>(std::clamp(rows, 1.0, static_cast<double>(kMostScreenRows)));
}

}  // namespace lor::lornum
