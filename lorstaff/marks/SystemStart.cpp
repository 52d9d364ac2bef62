#include "lorstaff/marks/SystemStart.h"

#include <string>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/Settings.h"
#include "lorstaff/marks/ArcShapeDrawing.h"
#include "lorstaff/marks/PrintedBraceLayout.h"
#include "lorstaff/render/OutputDevice.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/VisibleRows.h"
#include "render/staff/StaffGlyphs.h"

namespace lor::lorstaff {

namespace {

constexpr std::int32_t kBraceUpper = 115, kBraceLower = 116, kBracketTop = 117, kBracketBottom = 118;

std::int32_t SystemOfShown(std::int32_t displayIndex) { return GridRowOfDisplayRow(displayIndex) / VoicesPerSystem(); }

void Character(Surface& s, std::int32_t code, double x, double y) {
  s.SetCurrentX(x);
  s.SetCurrentY(y);
  s.Print(std::string(1, static_cast<char>(code)), PrintEnd::Stay);
}

// Which halves of its brace a row draws, by where it lies on the page: both
// (this staff and the one above), or only the half of a group that the
// page breaks.
enum class BraceHalves { Both, UpperGoingOn, LowerComeDown, None };

BraceHalves BraceHalvesOf(const BarSpan& g) {
  const std::int32_t last = VisibleRowCount() - 1;
  if ((g.p != 0 && g.p != last) || (g.p == last && g.tPrev == g.tCur && g.dPrev == 0)) return BraceHalves::Both;
  if (g.p == last && g.tNext == g.tCur) return BraceHalves::UpperGoingOn;
  if (g.p == 0 && g.tPrev == g.tCur) return BraceHalves::LowerComeDown;
  return BraceHalves::None;
}

// The span from the top line of the staff above to the bottom line of this
// one; a brace of 1920 twips is set at 24 points.
double BraceSpan(std::int32_t q) { return SlotToY(27, q) - SlotToY(19, q - 1); }

// Where the halves go: S23 of the row drawn at, and the tops that put the
// halves' middles on the quarter points of the span.
struct BraceFrame {
  double s23, upperQuarter, lowerQuarter;
};

BraceFrame FrameOf(std::int32_t q, Surface& s) {
  const double y19 = SlotToY(19, q - 1);
  const double span = BraceSpan(q);
  const double halfLine = s.TextHeight("1") / 2;
  return {static_cast<double>(SlotToY(23, q)), y19 + span / 4 - halfLine, y19 + 3 * span / 4 - halfLine};
}

// The screen's brace: sized to its span, a lone half placed for 24 points.
constexpr BraceLayout kScreenBrace{-1, 0, 0, {}, {}, -465, -965};

// The halves stand left of the staff start whatever their size.
void Brace(Surface& s, const BarSpan& g, std::int32_t q, double ctx, const BraceLayout& layout) {
  s.SetFontName(kStaffMusicFace);
  // The row above the page's first row has no place on this page to
  // measure the span from.
  const double spanSize = g.p == 0 ? 24.0 : 24.0 * BraceSpan(q) / 1920;
  s.SetFontSize(layout.points == 0 ? spanSize : layout.points * FontScale);
  const BraceFrame f = FrameOf(q, s);
  const double x = ctx - 155;
  switch (BraceHalvesOf(g)) {
    case BraceHalves::Both:
      Character(s, kBraceUpper, x, layout.bothUpper ? f.s23 + *layout.bothUpper : f.upperQuarter);
      Character(s, kBraceLower, x, layout.bothLower ? f.s23 + *layout.bothLower : f.lowerQuarter);
      break;
    case BraceHalves::UpperGoingOn: Character(s, kBraceUpper, x, f.s23 + layout.lastUpper); break;
    case BraceHalves::LowerComeDown: Character(s, kBraceLower, x, f.s23 + layout.firstLower); break;
    case BraceHalves::None: break;
  }
}

void Bracket(Surface& s, const BarSpan& g, double ctx, bool printed) {
  const std::int32_t first = Settings.Int(si::FirstShownRow);
  const std::int32_t start = first + g.s;
  s.SetFontName(kStaffMusicFace);
  s.SetFontSize(printed ? 18 * FontScale : 18);
  const double top = s.TextWidth(std::string(1, static_cast<char>(kBracketTop)));
  const double bottom = s.TextWidth(std::string(1, static_cast<char>(kBracketBottom)));
  const double half = s.TextHeight("1") / 2;
  const bool startsHere =
      RowOverrideValue(start - 1) != RowOverrideValue(start) || SystemOfShown(start) - SystemOfShown(start - 1) > 0;
  if (startsHere) Character(s, kBracketTop, printed ? ctx - 55 : ctx - top / 2, g.top - half);
  if (!g.goesOnBelow) Character(s, kBracketBottom, printed ? ctx - 55 : ctx - bottom / 2, g.bottom - half);
  // The printed line is a third of the hook wide, in the target's own
  // pixels on the printer.
  if (printed && IsPrinterDC(&s))
    s.SetDrawWidth(RoundHalfEven(GlyphWidthScaled(kStaffMusicFace, s.FontSize(), kBracketTop, 0.35)));
  else if (printed)
    s.SetDrawWidth(RoundHalfEven(GlyphWidthTwips(s, kStaffMusicFace, s.FontSize(), kBracketTop) * 0.35 / 15));
  else
    s.SetDrawWidth(4);
  const double x = printed ? ctx - 30 : ctx - 0.3 * top;
  s.Line(x, g.top + 30, x, g.bottom - 30);
  if (printed && IsPrinterDC(&s)) s.SetFontTransparent(true);
}

}  // namespace

void DrawSystemStart(std::int32_t mode, std::int32_t row, std::int32_t displayIndex, std::int32_t, const BarSpan& g) {
  if (MainCanvas == nullptr) return;
  const double ctx = ColumnToX(FirstColumn, row);
  const bool printing = PrintMode == 1 && PrintTarget != nullptr;
  const std::int32_t printWidth = PrintedArcPen();
  for (Surface* s : {MainCanvas, printing ? PrintTarget : nullptr}) {
    if (s == nullptr) continue;
    const bool printed = s == PrintTarget;
    if (mode == 0) {
      if (g.tCur == 3)
        Brace(
            *s, g, displayIndex, ctx,
            printed ? PrintedBraceLayoutFor(Settings.Int(si::PaperKind), Settings.Int(si::RowsPerPage)) : kScreenBrace);
      else
        Bracket(*s, g, ctx, printed);
    }
    s->SetDrawWidth(printed ? printWidth : 1);
    s->Line(ctx + 25, g.top + 15, ctx + 25, g.bottom);
    if (printed && IsPrinterDC(s)) s->SetFontTransparent(true);
  }
}

}  // namespace lor::lorstaff
