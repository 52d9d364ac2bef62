#include "lornum/core/AreaCopy.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "core/EditCopy.h"
#include "core/EditCopyTerms.h"
#include "core/GridGrowth.h"
#include "core/Initialisation.h"
#include "core/ScoreFile.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lornum/render/LayoutMetrics.h"
#include "render/RedrawPage.h"
#include "render/Relayout.h"

namespace lor::lornum {

using namespace editcopy;

namespace {

constexpr int kOldestFileColumns = 57;
constexpr int kCopySlot = 11;
constexpr int kCopyEndSlot = 34;

void SetTriple(int base, int column, int slot, int row) {
  Settings[base] = static_cast<float>(column);
  Settings[base + 1] = static_cast<float>(slot);
  Settings[base + 2] = static_cast<float>(row);
}

// Cells of the head columns (before the first note column) of one row.
using HeadCells = std::map<std::pair<int, int>, ScoreCell>;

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

void CopyScoreRegion() {
  Settings[si::CopyMode] = 0;
  SetTriple(si::CopyStart, FirstNoteColumn, kCopySlot, 0);
  Settings[si::BlockMarked] = 1;
  SetTriple(si::CopyEnd, ColumnCount, kCopyEndSlot, LastRowNow());
  BlockClipboard.Clear();
  EditCopyObject.Copyn();
}

void PasteAtScoreStart() {
  Settings[si::PasteTarget] = static_cast<float>(FirstNoteColumn);
  Settings[si::PasteTarget + 1] = static_cast<float>(kCopySlot);
  Settings[si::PasteTarget + 3] = 0;
  Settings[si::CopyStart] = static_cast<float>(FirstNoteColumn);

  const int voices = Voices();
  const int length = LineLength(FirstNoteColumn);
  const int columns = (std::max(0, Settings.Int(si::ClipboardExtent)) + voices - 1) / voices;
  const int systems = std::max(1, (columns + length - 1) / length);
  GrowScoreToRow(static_cast<float>(systems * voices - 1));
  if (Settings.Int(si::FirstShownRow) > LastRowNow()) Settings[si::FirstShownRow] = 0;

  EditCopyObject.Writen();
  InitUndoStacks();
  RedrawPage(0);
  Settings[si::PasteMode] = 0;
}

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
