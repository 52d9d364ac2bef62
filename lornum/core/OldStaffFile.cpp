// Lornum's steps of the old staff-file import: old note codes 1, 2 and 3
// keep their codes, and the re-flow takes Lornum's default row width.
#include <cstdint>

#include "core/AreaCopy.h"
#include "core/OldStaffFile.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lornum/render/LayoutMetrics.h"
#include "marks/ArcUpgrade.h"
#include "marks/KeyTables.h"

namespace lor {

using namespace lornum;

int NormaliseOldNoteCode(int oldCode) {
  switch (oldCode) {
    case -1:
    case -2:
    case -3:
    case -5:
    case -6:
    case 20: return kCodeStaffNote;
    default: return oldCode;
  }
}

void NormaliseImportedLayout() {
  UpgradeArcTags();
  CopyScoreRegion();
  ColumnCount = DefaultColumnCount;
  FirstNoteColumn = DefaultFirstNoteColumn = 3;
  FirstColumn = 2;
  WorkArcSpanFactor = 3.0f;
  const ScoreCell head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, 0);
  const std::int16_t occupancy = ScoreGrid.Get(FirstColumn, kSlotOccupancy, 0).SymbolCode;
  for (int v = 0; v <= Settings.Int(si::VoiceCount); ++v)
    VoiceKeyCodes.at(static_cast<std::size_t>(v)) = ScoreGrid.Get(FirstColumn, kHeadCellSlot, v).DegreeBit;
  ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, Settings.Int(si::LastRow) + CellGrid::kGrowthRows);
  PasteAtScoreStart();
  ApplyStaffHeadCells(head.SymbolCode, head.DegreeBit, head.AccidentalCode, occupancy);
}

}  // namespace lor
