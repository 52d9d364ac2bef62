#include "lorstaff/marks/SystemStart.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/Settings.h"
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

std::int32_t SystemOfShown(std::int32_t displayIndex) {
  return GridRowOfDisplayRow(displayIndex) / std::max(1, Settings.Int(si::VoiceCount));
}

void Character(Surface& s, std::int32_t code, double x, double y) {
  s.SetCurrentX(x);
  s.SetCurrentY(y);
  s.Print(std::string(1, static_cast<char>(code)), PrintEnd::Stay);
}

// The two halves of a brace, by where the row lies on the page: the
// y of each half's top, or nothing where that half is not drawn here.
struct BraceHalves {
  std::optional<double> upper, lower;
};

BraceHalves BracePlaces(const BarSpan& g, std::int32_t q, double halfLine) {
  const std::int32_t last = VisibleRowCount() - 1;
  const double y19 = SlotToY(19, q - 1);
  const double span = SlotToY(27, q) - y19;
  const double s23 = SlotToY(23, q);
  if ((g.p != 0 && g.p != last) || (g.p == last && g.tPrev == g.tCur && g.dPrev == 0))
    return {y19 + span / 4 - halfLine, y19 + 3 * span / 4 - halfLine};
  if (g.p == last && g.tNext == g.tCur) return {s23 - 465, std::nullopt};
  if (g.p == 0 && g.tPrev == g.tCur) return {std::nullopt, s23 - 965};
  return {};
}

void Brace(Surface& s, const BarSpan& g, std::int32_t q, double ctx) {
  const double span = SlotToY(27, q) - SlotToY(19, q - 1);
  s.SetFontName(kStaffMusicFace);
  s.SetFontSize(g.p == 0 && &s != PrintTarget ? 24.0 : 24.0 * span / 1920);
  const BraceHalves halves = BracePlaces(g, q, s.TextHeight("1") / 2);
  if (halves.upper) Character(s, kBraceUpper, ctx - 155, *halves.upper);
  if (halves.lower) Character(s, kBraceLower, ctx - 155, *halves.lower);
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
  if (printed)
    s.SetDrawWidth(RoundHalfEven(GlyphWidthTwips(s, kStaffMusicFace, s.FontSize(), kBracketTop) * 0.35 / 15));
  else
    s.SetDrawWidth(4);
  const double x = printed ? ctx - 30 : ctx - 0.3 * top;
  s.Line(x, g.top + 30, x, g.bottom - 30);
}

}  // namespace

void DrawSystemStart(std::int32_t mode, std::int32_t row, std::int32_t displayIndex, std::int32_t, const BarSpan& g) {
  if (MainCanvas == nullptr) return;
  const double ctx = ColumnToX(FirstColumn, row);
  const bool printing = PrintMode == 1 && PrintTarget != nullptr;
  const std::int32_t printWidth = RoundHalfEven(3 * PrinterQualityScale() / std::max(1, PrintKind));
  for (Surface* s : {MainCanvas, printing ? PrintTarget : nullptr}) {
    if (s == nullptr) continue;
    const bool printed = s == PrintTarget;
    if (mode == 0) {
      if (g.tCur == 3)
        Brace(*s, g, displayIndex, ctx);
      else
        Bracket(*s, g, ctx, printed);
    }
    s->SetDrawWidth(printed ? printWidth : 1);
    s->Line(ctx + 25, g.top + 15, ctx + 25, g.bottom);
    if (printed && IsPrinterDC(s)) s->SetFontTransparent(true);
  }
}

}  // namespace lor::lorstaff
