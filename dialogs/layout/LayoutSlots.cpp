/*
 * Writes layout values into Settings and the layout globals and recomputes what depends on them.
 * The page offsets move the score origin by a difference, so they depend on the slot's previous
 * value; the other derived values are computed anew from their bases and can be set repeatedly
 * without drifting.
 */
#include "dialogs/layout/LayoutSlots.h"

#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/PageGeometry.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/Relayout.h"

namespace lor {

namespace {

// Stores the value and returns how far the origin moves: the difference of
// the whole twips of the new and the old value.
std::int32_t StoreAndDiffer(int slot, double value) {
  // The old value must be read before the slot is overwritten. From 100 to 130.5 the difference is
  // 130 - 100 = 30, since a half rounds to the even number, while the slot keeps 130.5.
  const std::int32_t difference = RoundHalfEven(value) - Settings.Int(slot);
  Settings[slot] = static_cast<float>(value);
  return difference;
}

}  // namespace

void SetPageOffsetVertical(double value) { ScoreTop += StoreAndDiffer(si::PageOffset, value); }

void SetPageOffsetHorizontal(double value) { ScoreLeft += StoreAndDiffer(si::PageOffset + 1, value); }

void SetLineSpacingAdjust(double value) {
  Settings[si::LineSpacingAdjust] = static_cast<float>(value);
  // Set before ApplyDefaultLineHeights so that the new spacing is in force when the heights are
  // renewed.
  RowSpacing = RoundHalfEven(value + RowSpacingBase);
  ApplyDefaultLineHeights();
}

void SetNoteSpacingFine(double value) {
  Settings[si::NoteSpacingFine] = static_cast<float>(value);
  WorkLineWidth = RoundHalfEven((ColumnCount - FirstColumn) * value) + WorkBaseLineWidth;
  // Half the growth over all columns, to the left: 100 columns at 2 twips give -100.
  LineShiftX = -RoundHalfEven(value * ColumnCount / 2.0);
}

void SetFirstLineIndent(double value) { FirstLineIndent = RoundHalfEven(value); }

void SetTitleOffsetVertical(double value) { Settings[si::TitleOffset] = static_cast<float>(value); }
void SetTitleOffsetHorizontal(double value) { Settings[si::TitleOffset + 1] = static_cast<float>(value); }
void SetLyricOffsetVertical(double value) { Settings[si::LyricOffset] = static_cast<float>(value); }
void SetLyricOffsetHorizontal(double value) { Settings[si::LyricOffset + 1] = static_cast<float>(value); }
void SetNoteSpacing(double value) { Settings[si::NoteSpacing] = static_cast<float>(value); }
void SetExtensionLineSpacing(double value) { Settings[si::ExtensionLineSpacing] = static_cast<float>(value); }

void SetPaperKind(int index) {
  if (index == 0) {
    Settings[si::PaperKind] = 0;
    PrintOffsetX = 0;
    PrintOffsetY = 105;
  } else {
    Settings[si::PaperKind] = 1;
    PrintOffsetX = -200;
    PrintOffsetY = -75;
  }
}

}  // namespace lor
