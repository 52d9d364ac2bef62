/*
 * Re-flows the score into rows of another width. Both entry points copy the music and save the
 * head columns while the old width still applies, then set the new width, recreate the grid, paste
 * the music and put the heads back. The steps share the global column values, so their order
 * matters.
 */
#include "lornum/core/AreaCopy.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "core/AreaCopy.h"
#include "core/EditCopyTerms.h"
#include "core/ScoreFile.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lornum/render/LayoutMetrics.h"
#include "render/Relayout.h"

namespace lor::lornum {

using namespace editcopy;

namespace {

// The width that ResizeGridKeepContent gives the rows, not the width they had before.
constexpr int kOldestFileColumns = 57;

// Cells of the head columns (before the first note column) of one row.
using HeadCells = std::map<std::pair<int, int>, ScoreCell>;

// Keeps one map per row, holding only cells that differ from an empty one.
std::vector<HeadCells> SaveHeadColumns() {
  std::vector<HeadCells> rows(static_cast<std::size_t>(std::max(0, LastRowNow() + 1)));
  for (int row = 0; row < static_cast<int>(rows.size()); ++row)
    for (int s = ScoreGrid.SlotLo(); s <= ScoreGrid.SlotHi(); ++s) {
      if (!ScoreGrid.LineStored(s, row)) continue;
      for (int c = ScoreGrid.ColLo(); c < FirstNoteColumn; ++c) {
        const ScoreCell& cell = ScoreGrid.Get(c, s, row);
        if (!(cell == ScoreCell{})) rows[static_cast<std::size_t>(row)].emplace(std::make_pair(c, s), cell);
      }
    }
  return rows;
}

// Rows are matched by system and voice. With 2 voices and 6 old rows, new row 9 falls in system 4,
// is limited to old system 2 and takes row 5. An incomplete last old system counts as one, and its
// absent rows are skipped.
void RestoreHeadColumns(const std::vector<HeadCells>& old) {
  if (old.empty()) return;
  const int voices = Voices();
  const int oldSystems = (static_cast<int>(old.size()) + voices - 1) / voices;
  for (int row = 0; row <= LastRowNow(); ++row) {
    const int system = std::min(row / voices, oldSystems - 1);
    const int from = system * voices + row % voices;
    if (from >= static_cast<int>(old.size())) continue;
    for (const auto& [where, cell] : old[static_cast<std::size_t>(from)])
      if (ScoreGrid.InRange(where.first, where.second, row)) ScoreGrid.At(where.first, where.second, row) = cell;
  }
}

void RecreateGrid() { ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, LastRowNow() + CellGrid::kGrowthRows); }

}  // namespace

void ResizeGridKeepContent() {
  CopyScoreRegion();
  const std::vector<HeadCells> heads = SaveHeadColumns();
  ColumnCount = kOldestFileColumns;
  FirstColumn = 2;
  FirstNoteColumn = DefaultFirstNoteColumn = 3;
  WorkArcSpanFactor = 3.0f;
  RecreateGrid();
  PasteAtScoreStart();
  RestoreHeadColumns(heads);
}

void ReflowScoreWidth(int oldColumnCount) {
  const int newColumnCount = ColumnCount;
  // The caller has already set the new width; the old one returns briefly so that the copy reads
  // the rows as they are stored.
  ColumnCount = oldColumnCount;
  CopyScoreRegion();
  const std::vector<HeadCells> heads = SaveHeadColumns();
  ColumnCount = newColumnCount;
  RecreateGrid();
  PasteAtScoreStart();
  RestoreHeadColumns(heads);
}

void InstallAreaCopyHooks() {
  ScoreFileHooks.ResizeGridKeepContent = ResizeGridKeepContent;
  ConvertScoreWidth = [](std::int32_t oldColumnCount) { ReflowScoreWidth(oldColumnCount); };
}

}  // namespace lor::lornum
