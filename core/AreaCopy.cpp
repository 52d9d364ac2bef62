// Copying the whole note area into the block clipboard and pasting it back
// at the start of a re-made grid: the re-flow into rows of another width
// (CopyScoreRegion, PasteAtScoreStart). Since the clipboard wraps at the
// row end, the music flows into the new rows in order.
#include "core/AreaCopy.h"

#include <algorithm>

#include "core/CoreHooks.h"
#include "core/EditCopy.h"
#include "core/EditCopyTerms.h"
#include "core/GridGrowth.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"

namespace lor {

using namespace editcopy;

namespace {

constexpr int kCopySlot = 11;
constexpr int kCopyEndSlot = 34;

void SetTriple(int base, int column, int slot, int row) {
  Settings[base] = static_cast<float>(column);
  Settings[base + 1] = static_cast<float>(slot);
  Settings[base + 2] = static_cast<float>(row);
}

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
  RunHook(Hooks.RedrawWholePage);
  Settings[si::PasteMode] = 0;
}

}  // namespace lor
