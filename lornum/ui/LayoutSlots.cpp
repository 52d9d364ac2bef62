// Lornum's paper box of the layout centre: the paper's sizes scaled by the
// zoom, and the score re-flowed to the paper's columns a line
// (RelayoutForPaper).
#include "dialogs/layout/LayoutSlots.h"

#include <algorithm>
#include <iterator>

#include "core/ProgramState.h"
#include "core/Settings.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/Relayout.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/Relayout.h"

namespace lor {

using namespace lornum;

void SetPaperName(const std::string& name) {
  PaperName = name;
  // Typing passes through names the look-up does not know ("1" on the way
  // to "16K"); those must not reset the page to the last paper's values.
  static constexpr const char* kKnownPapers[] = {"A3", "A4", "16K", "大32K", "32K"};
  if (std::none_of(std::begin(kKnownPapers), std::end(kKnownPapers), [&](const char* known) { return name == known; }))
    return;
  LookupPaperSize();
  ApplyPaperTable();
  ApplyZoomToPage();
  // A paper that holds another number of columns a line takes the score
  // with it: its rows are re-flowed to the new width, so the notes keep
  // their spacing instead of spreading over the wider line.
  if (PaperTable.PaperColumns + DefaultFirstNoteColumn != ColumnCount) RelayoutForPaper();
  // The new line width is the paper's plain one; the fine spacing chosen
  // before still widens it.
  SetNoteSpacingFine(Settings[si::NoteSpacingFine]);
}

}  // namespace lor
