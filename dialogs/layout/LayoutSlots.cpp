#include "dialogs/layout/LayoutSlots.h"

#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/PageGeometry.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/Relayout.h"

namespace lor {

namespace {

// Stores the value and returns how far it moved from the slot's old value.
std::int32_t StoreAndDiffer(int slot, int value) {
  const std::int32_t difference = value - Settings.Int(slot);
  Settings[slot] = static_cast<float>(value);
  return difference;
}

}  // namespace

void SetPageOffsetVertical(int value) { ScoreTop += StoreAndDiffer(si::PageOffset, value); }

void SetPageOffsetHorizontal(int value) { ScoreLeft += StoreAndDiffer(si::PageOffset + 1, value); }

void SetLineSpacingAdjust(int value) {
  Settings[si::LineSpacingAdjust] = static_cast<float>(value);
  RowSpacing = value + RowSpacingBase;
  ApplyDefaultLineHeights();
}

void SetNoteSpacingFine(int value) {
  Settings[si::NoteSpacingFine] = static_cast<float>(value);
  WorkLineWidth = (ColumnCount - FirstColumn) * value + WorkBaseLineWidth;
  LineShiftX = -RoundHalfEven(static_cast<double>(value) * ColumnCount / 2.0);
}

void SetFirstLineIndent(int value) { FirstLineIndent = value; }

void SetTitleOffsetVertical(int value) { Settings[si::TitleOffset] = static_cast<float>(value); }
void SetTitleOffsetHorizontal(int value) { Settings[si::TitleOffset + 1] = static_cast<float>(value); }
void SetLyricOffsetVertical(int value) { Settings[si::LyricOffset] = static_cast<float>(value); }
void SetLyricOffsetHorizontal(int value) { Settings[si::LyricOffset + 1] = static_cast<float>(value); }
void SetNoteSpacing(int value) { Settings[si::NoteSpacing] = static_cast<float>(value); }
void SetExtensionLineSpacing(int value) { Settings[si::ExtensionLineSpacing] = static_cast<float>(value); }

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
