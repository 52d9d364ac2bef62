#include "render/staff/StaffFurniture.h"

#include <string>

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffTarget.h"

namespace lor {

namespace {

// The lines start a little right of the row's start and end a little left
// of its column bound (twips at 100 %).
constexpr double kLineStartInset = 30;
constexpr double kLineEndInset = 150;
// Layout option "显示速度": 0 when its box is ticked.
constexpr int kShowTempoOption = 1188;
constexpr double kTempoPoints = 11;

}  // namespace

void DrawStaffLines(std::int32_t displayRow) {
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  const double scale = StaffScale();
  const double left = ColumnToX(FirstColumn, row) + kLineStartInset * scale;
  const double right = ColumnToX(ColumnCount, row) - kLineEndInset * scale;
  const double middle = SlotToY(23, displayRow);
  StaffPen pen;
  for (int line = -2; line <= 2; ++line) {
    const double y = RoundHalfEven(middle + 2 * line * SlotHeight);
    DrawStaffLine(RoundHalfEven(left), y, RoundHalfEven(right), y);
  }
}

void DrawTempoMark() {
  if (Settings.Int(si::FirstShownRow) != 0 || Settings[kShowTempoOption] != 0) return;
  const double scale = StaffScale();
  const double fine = Settings[si::NoteSpacingFine];
  const double spacing = Settings[si::NoteSpacing];
  const double x = FractionalColumnToX(static_cast<float>(FirstNoteColumn + 0.8), 1) + scale * fine;
  DrawStaffGlyph(staff_glyph::kTempoNote, x, scale * spacing + SlotToY(11, 0));
  Surface& s = StaffSurface();
  s.SetFontName(TextFontFace);
  s.SetFontSize(kTempoPoints * FontScale * scale);
  s.SetCurrentX(RoundHalfEven(x + (fine + 100) * scale));
  s.SetCurrentY(RoundHalfEven((spacing + 15) * scale + SlotToY(8, 0)));
  s.Print("=" + std::to_string(SettingsSet[0].SetTempo));
}

}  // namespace lor
