#include <algorithm>
#include <string>

#include "core/Helpers.h"
#include "core/Settings.h"
#include "lornum/marks/BarDrawing.h"
#include "lornum/marks/BarDrawingParts.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "platform/MusicFaces.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"

namespace lor::lornum {

namespace {

std::int32_t SystemOfShown(std::int32_t displayIndex) { return GridRowOfDisplayRow(displayIndex) / VoicesPerSystem(); }

void Glyph(std::int32_t code, double x, double y) {
  SetCurrentX(RoundHalfEven(x));
  SetCurrentY(RoundHalfEven(y));
  PrintText(std::string(1, static_cast<char>(code)));
}

double Width(double size, std::int32_t code) {
  return GlyphWidthTwips(kMusicFace, size, static_cast<std::uint8_t>(code));
}
double Height(double size, std::int32_t code) { return GlyphHeight(kMusicFace, size, static_cast<std::uint8_t>(code)); }

double BracketSize() { return FontScale * FontSlots[5].size / 20 * 18; }

void Bracket(const BarGroupSpan& g, double x0, std::int32_t first) {
  const double size = BracketSize();
  SetFontName(kMusicFace);
  SetFontSize(static_cast<float>(size));
  const std::int32_t startRow = first + g.s;
  const bool startsHere = RowOverrideValue(startRow - 1) != RowOverrideValue(startRow) ||
                          SystemOfShown(startRow) > SystemOfShown(startRow - 1);
  if (startsHere) Glyph(117, x0 - Width(size, 117) / 2, g.top - Height(size, 117) / 2);
  if (!g.goesOnBelow) Glyph(118, x0 - Width(size, 118) / 2, g.bottom - Height(size, 118) / 2);
  const std::int32_t bx = RoundHalfEven(x0 - 0.3 * Width(size, 117));
  DrawLine(bx, g.top, bx, g.bottom);
}

// The brace holds the rows of its own group on the page, from the top of
// the group's first row (page row s) to the bottom of its last (p): a
// piano part of one row does not take in the row above it. A group of one
// row on the page that goes on across the page break shows the half of
// the brace on its side of the break.
void Brace(const BarGroupSpan& g, double x0, std::int32_t first) {
  const bool fromPageBefore = g.p == 0 && g.dPrev == 0 && g.tPrev == g.tCur;
  const bool oneRowOnPage = g.s == g.p;
  if (oneRowOnPage && g.goesOnBelow) {
    SetFontName(kMusicFace);
    SetFontSize(static_cast<float>(24.0 * Zoom));
    Glyph(115, x0 - Z(155), SlotToY(23, first + g.p) - Z(465));
    return;
  }
  if (oneRowOnPage && fromPageBefore) {
    SetFontName(kMusicFace);
    SetFontSize(static_cast<float>(24.0 * Zoom));
    Glyph(116, x0 - Z(155), SlotToY(23, first + g.p) - Z(965));
    return;
  }
  const double y1 = SlotToY(19, first + g.s);
  const double y2 = SlotToY(27, first + g.p);
  const double size = (y2 - y1) / 1920 * 24;
  SetFontName(kMusicFace);
  SetFontSize(static_cast<float>(size));
  const double bx = x0 - 1.15 * Width(size, 115);
  Glyph(115, bx, y1 + (y2 - y1) / 4 - Height(size, 115) / 2);
  Glyph(116, bx, y1 + 3 * (y2 - y1) / 4 - Height(size, 116) / 2);
}

}  // namespace

double SystemStartLeft(std::int32_t row, std::int32_t displayIndex) {
  const double x0 = ColumnToX(FirstColumn, row);
  const double penHalf = Z(4) * 15 / 2.0;
  switch (RowOverrideValue(displayIndex)) {
    case 1:
    case 2:
      return std::min(x0 - Width(BracketSize(), 117) / 2, x0 - 0.3 * Width(BracketSize(), 117) - penHalf);
    case 3: return x0 - std::max(1.15 * Width(24.0, 115), static_cast<double>(Z(155)));
    default: return x0;
  }
}

bool DrawSystemStart(const BarGroupSpan& g) {
  if (g.tCur == 0) return false;
  const std::int32_t first = Settings.Int(si::FirstShownRow);
  const double x0 = ColumnToX(FirstColumn, g.row);
  if (g.mode != 3) {
    SelectPen(static_cast<float>(Z(4)));
    if (g.tCur == 1 || g.tCur == 2) Bracket(g, x0, first);
    if (g.tCur == 3) Brace(g, x0, first);
  }
  SelectPen(static_cast<float>(Z(1)));
  const std::int32_t lx = RoundHalfEven(x0 + 25 * Zoom);
  DrawLine(lx, g.top, lx, g.bottom);
  return true;
}

}  // namespace lor::lornum
