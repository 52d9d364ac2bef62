#include "lorstaff/marks/BarDrawing.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "lorstaff/marks/JumpWordPlace.h"
#include "lorstaff/marks/SystemStart.h"
#include "lorstaff/render/OutputDevice.h"
#include "lorstaff/render/RowTexts.h"
#include "marks/BarGroupSpans.h"
#include "platform/Palette.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "playback/PerformanceSettings.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/staff/BarNumber.h"
#include "render/staff/BarRoom.h"
#include "render/staff/RepeatDots.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffSegno.h"

namespace lor::lorstaff {

namespace {

constexpr std::int16_t kSystemStart = 252;
constexpr std::int16_t kSegno = 247;
constexpr std::int32_t kThickInset = 15;  // thick lines start this far below the group's top

bool ThinThenThick(std::int16_t code) {
  switch (code) {
    case 242: case 244: case 245: case 246: case 251: return true;
    default: return false;
  }
}

// The thick line of a thin-and-thick pair whose thin line, `thin` twips
// wide, stands at x0.
void ClosingThickLine(Surface& s, std::int32_t x0, double thin, const BarSpan& g) {
  const double left = x0 + thin + kClosingGap;
  // The box takes in both corners' pixels.
  s.Line(left, g.top, left + kClosingThick - s.TwipsPerPixelX(), g.bottom, LineShape::FilledBox);
}

// The bar cell a figure is drawn for: its column, grid row and display
// index.
struct BarCellAt {
  std::int32_t column, row, displayIndex;
};

struct ScreenLine {
  std::int32_t dx;
  bool thick;
};

// The lines of each bar code on the screen, left to right; a pair of thin
// and thick lines draws its thick one apart.
std::vector<ScreenLine> ScreenLines(std::int16_t code) {
  switch (code) {
    case 241: return {{0, true}, {30, false}};
    case 242: case 244: case 245: case 246: case 251: return {{0, false}};
    case 243: case 248: return {{0, false}, {30, false}};
    case 249: return {{0, false}, {55, true}, {75, false}};
    case 250: return {{0, true}, {30, false}};
    default: return {{0, false}};
  }
}

// The centres of the dots of each repeat on the screen, from the bar
// line's x: clear of the thin line they stand beside.
std::vector<double> ScreenDots(std::int16_t code) {
  switch (code) {
    case 241: return {30 + kRepeatDotFromLine};
    case 242: return {-kRepeatDotFromLine};
    case 249: return {-kRepeatDotFromLine, 75 + kRepeatDotFromLine};
    default: return {};
  }
}

// The bar cell's jump word where it stands on the screen or on paper.
void DrawJumpWord(Surface& s, bool paper, std::int16_t code, std::int32_t x0, const BarCellAt& at, const BarSpan& g) {
  const std::optional<StaffJumpWord> w =
      PlaceStaffJumpWord(s, paper, code, at.column, at.row, at.displayIndex, x0, g.bottom);
  if (!w) return;
  SelectJumpWordFont(s);
  s.SetCurrentX(w->left);
  s.SetCurrentY(w->top);
  s.Print(w->word, PrintEnd::Stay);
}

void ScreenFigure(Surface& s, std::int16_t code, std::int32_t x0, const BarCellAt& at, const BarSpan& g) {
  for (const ScreenLine& l : ScreenLines(code)) {
    s.SetDrawWidth(l.thick ? 2 : 1);
    if (l.thick)
      s.Line(x0 + l.dx, g.top + kThickInset, x0 + l.dx, g.bottom - 15);
    else
      s.Line(x0 + l.dx, g.top + 15, x0 + l.dx, g.bottom);
  }
  s.SetDrawWidth(1);
  if (ThinThenThick(code)) ClosingThickLine(s, x0, s.TwipsPerPixelX(), g);
  const std::int32_t first = Settings.Int(si::FirstShownRow);
  for (const double dx : ScreenDots(code))
    for (std::int32_t p = g.s; p <= g.p; ++p)
      for (const double slot : {21.5, 24.5}) DrawRepeatDot(s, x0 + dx, SlotToY(slot, first + p), 1.0);
  DrawJumpWord(s, false, code, x0, at, g);
}

void PrintedLine(Surface& t, double x, double y1, double y2) {
  t.Line(x, y1, x, y2);
  if (IsPrinterDC(&t)) t.SetFontTransparent(true);
}

void PrintedGlyph(Surface& t, std::int32_t code, double left, double top) {
  t.SetCurrentX(left);
  t.SetCurrentY(top);
  t.Print(std::string(1, static_cast<char>(code)), PrintEnd::Stay);
}

// The copy on the print target: printer pen widths, the second line moved
// for its width, font dots; no jump text where the group goes on past the
// page.
void PrintFigure(Surface& t, std::int16_t code, std::int32_t x0, const BarCellAt& at, const BarSpan& g) {
  const std::int32_t column = at.column, row = at.row;
  const double pqs = PrinterQualityScale();
  const std::int32_t kind = std::max(1, PrintKind);
  const auto width = [&](double k) { t.SetDrawWidth(RoundHalfEven(k * pqs / kind)); };
  width(3);
  PrintedLine(t, x0, g.top + 15, g.bottom);
  const double thin = t.DrawWidth() * t.TwipsPerPixelX();
  width(3);
  double xp = x0;
  if (ThinThenThick(code)) {
    xp = x0 + 90;
    width(1);
    ClosingThickLine(t, x0, thin, g);
    if (IsPrinterDC(&t)) t.SetFontTransparent(true);
  } else if (code != 4 && code != kSegno) {
    switch (code) {
      case 241: case 250: xp = kind == 1 ? x0 - 15 : x0 + 15; width(8); break;
      case 249: xp = kind == 1 ? x0 + 75 : x0 + 110; width(8); break;
      default: break;
    }
    const int w = t.DrawWidth();
    if (w == RoundHalfEven(8 * pqs))
      PrintedLine(t, xp - 35, g.top + 23, g.bottom - 8);
    else if (w == RoundHalfEven(3 * pqs) || w == RoundHalfEven(pqs))
      PrintedLine(t, xp - 50, g.top + 15, g.bottom);
    else if (w == RoundHalfEven(2 * pqs))
      PrintedLine(t, xp - 45, g.top + 15, g.bottom - 15);
    width(3);
    if (code == 249) PrintedLine(t, xp, g.top + 15, g.bottom);
    width(6);
  }
  // The dots beside the thin lines: at x0 for the lines drawn first, at xp
  // for the thin line after the thick one of a repeat on both sides.
  std::vector<double> dots;
  if (code == 241) dots = {x0 + kRepeatDotFromLine};
  if (code == 242) dots = {x0 - kRepeatDotFromLine};
  if (code == 249) dots = {x0 - kRepeatDotFromLine, xp + kRepeatDotFromLine};
  const std::int32_t first = Settings.Int(si::FirstShownRow);
  for (std::int32_t p = g.s; p <= g.p; ++p)
    for (const double slot : {21.5, 24.5})
      for (const double centre : dots) DrawRepeatDot(t, centre, SlotToY(slot, first + p), 1.0);
  if (!g.goesOnBelow) DrawJumpWord(t, true, code, x0, at, g);
  if (code == kSegno && BarLineTops.Get(g.s, column) == BarLineNaturalTops.Get(g.s, column)) {
    const StaffSegnoCell cell =
        StaffSegnoOnPaper(t, column, ColumnToX(column, row), g.top, Settings.Int(si::FirstShownRow) + g.s);
    t.SetFontName(kStaffMusicFace);
    t.SetFontSize(cell.size);
    PrintedGlyph(t, staff_glyph::kSegno, cell.left, cell.top);
  }
  t.SetDrawWidth(RoundHalfEven(pqs));
}

}  // namespace

void DrawBarCell(std::int32_t mode, std::int32_t column, std::int32_t slot, std::int32_t& x, std::int32_t tableColumn,
                 std::int32_t& y, std::int32_t row, std::int32_t displayIndex, std::int16_t code,
                 std::uint8_t checkByte) {
  ApplyBarPercussionState(column, slot, row);
  const bool joined = code == kSystemStart || Settings[si::BarlinesJoined] != 0;
  std::optional<VoiceDefaultsForcedOff> forced;
  if (!joined) forced.emplace();
  std::optional<BarSpan> span = OpenBarSpan(row, displayIndex, tableColumn, joined);
  if (!span || MainCanvas == nullptr) return;
  if (code != kSystemStart && span->barNumberRow && BarNumbersShown()) {
    // The box in a thin pen, whatever line was drawn before it.
    if (Printing()) PrintTarget->SetDrawWidth(RoundHalfEven(PrinterQualityScale()));
    DrawBarNumber(RoundHalfEven(BarLineX(tableColumn, row)), span->top, column, slot, row);
    if (Printing() && IsPrinterDC(PrintTarget)) PrintTarget->SetFontTransparent(true);
  }
  Surface& screen = *MainCanvas;
  screen.SetForeColor(checkByte == 1 && Settings[si::ShowDurationCheck] == 1 ? RGB(255, 0, 0) : QBColor(0));
  if (span->endsGroup) {
    BarSpan& g = *span;
    CloseBarSpan(g, row, displayIndex, tableColumn);
    const std::int32_t x0 = RoundHalfEven(BarLineX(tableColumn, row));
    if (code == kSystemStart) {
      // A row of no group has no system start, and its bar's settings wait
      // for its first bar line.
      if (g.tCur == 0) return;
      DrawSystemStart(mode, row, displayIndex, tableColumn, g);
    } else if (mode != 3) {
      const BarCellAt at{tableColumn, row, displayIndex};
      ScreenFigure(screen, code, x0, at, g);
      if (Printing()) PrintFigure(*PrintTarget, code, x0, at, g);
      if (code == kSegno) {
        x = x0;
        y = RoundHalfEven(StaffSegnoScreenY(column, x0, g.top, Settings.Int(si::FirstShownRow) + g.s));
        CursorId = staff_glyph::kSegno;
        if (!Printing()) DrawStaffGlyph(staff_glyph::kSegno, x, y);
      }
    }
  }
  screen.SetForeColor(QBColor(0));
  screen.SetDrawWidth(1);
  if (code == kSystemStart && row / VoicesPerSystem() != 0) return;
  if (ApplySettingsSet(column, slot, row, 3) != 0) DrawInstrumentLabel(column, displayIndex, row);
}

}  // namespace lor::lorstaff
