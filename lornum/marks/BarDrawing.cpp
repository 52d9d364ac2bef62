#include "lornum/marks/BarDrawing.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "lornum/marks/BarDrawingParts.h"
#include "lornum/marks/JumpWordPlace.h"
#include "lornum/render/AccidentalRoom.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/NoteCell.h"
#include "lornum/render/OutputDevice.h"
#include "lornum/render/PageFurniture.h"
#include "platform/Palette.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "playback/PerformanceSettings.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "render/PageOptions.h"
#include "render/PrintTarget.h"
#include "render/VisibleRows.h"
#include "render/staff/BarNumber.h"
#include "render/staff/StaffGlyphs.h"

namespace lor::lornum {

namespace {

void PrintGlyphCentred(Surface& target, std::int32_t code, double cx, double cy) {
  const double size = FontScale * FontSlots[5].size;
  const double w = GlyphWidthTwips(target, "Lorfontw1", size, static_cast<std::uint8_t>(code));
  const double h = GlyphHeight(target, "Lorfontw1", size, static_cast<std::uint8_t>(code));
  target.SetFontName("Lorfontw1");
  target.SetFontSize(size);
  target.SetCurrentX(cx - w / 2);
  target.SetCurrentY(cy - h / 2);
  target.Print(std::string(1, static_cast<char>(code)), PrintEnd::Stay);
}

void RepeatDots(std::int32_t barCode, std::int32_t bx, std::int32_t p, std::int32_t s) {
  struct Side {
    double screen, print;
  };
  std::vector<Side> sides;
  if (barCode == 241) sides.push_back({91, 95});
  if (barCode == 242) sides.push_back({-59, -45});
  if (barCode == 249) {
    sides.push_back({121, 121});
    sides.push_back({-46, -45});
  }
  const std::int32_t first = Settings.Int(si::FirstShownRow);
  for (std::int32_t k = p; k >= s; --k) {
    for (const double slot : {21.5, 24.5}) {
      const std::int32_t y = SlotToY(slot, first + k);
      for (const Side& side : sides) {
        if (Pic0) {
          Pic0->SetFillStyle(kFillSolid);
          Pic0->Circle(bx + Z(side.screen), y, Z(22));
          Pic0->SetFillStyle(kFillTransparent);
        }
        if (Printing()) PrintGlyphCentred(*PrintTarget, 121, bx + Z(side.print), y);
      }
    }
  }
}

void JumpWord(std::int32_t barCode, std::int32_t column, std::int32_t tableColumn, std::int32_t displayIndex) {
  const std::optional<JumpWordPlace> place = PlaceJumpWord(barCode, column, tableColumn, displayIndex);
  if (!place) return;
  SelectJumpWordFont();
  SetCurrentX(RoundHalfEven(place->left));
  SetCurrentY(RoundHalfEven(place->top));
  PrintText(place->word);
  SetFontBold(false);
}

// The segno over the group's top (page row s), at the bar line, risen over
// an ending's bracket it would meet.
void Segno(std::int32_t& x, std::int32_t& y, std::int32_t top, std::int32_t column, std::int32_t tableColumn,
           std::int32_t row, std::int32_t s) {
  const std::int32_t displayIndex = Settings.Int(si::FirstShownRow) + s;
  x = RoundHalfEven(ColumnToX(tableColumn, row));
  y = top - 130;
  const GlyphBox box = AtlasBox(staff_glyph::kSegno);
  if (Pic0 && GlyphAtlasPicture && box.width > 0) {
    const SegnoPlace place = PlaceSegno(*Pic0, false, column, x, top, displayIndex);
    y = RoundHalfEven(place.top + box.height * 15 / 2.0);
    CopyAtlasGlyph(*Pic0, x / 15 - box.width / 2, y / 15 - box.height / 2, staff_glyph::kSegno);
  }
  if (Printing() && BarLineTops.Get(s, tableColumn) == BarLineNaturalTops.Get(s, tableColumn)) {
    const SegnoPlace place = PlaceSegno(*PrintTarget, true, column, ColumnToX(tableColumn, row), top, displayIndex);
    PrintTarget->SetFontName("Lorfontw1");
    PrintTarget->SetFontSize(place.size);
    PrintTarget->SetCurrentX(place.left);
    PrintTarget->SetCurrentY(place.top);
    PrintTarget->Print(std::string(1, static_cast<char>(staff_glyph::kSegno)), PrintEnd::Stay);
  }
}

// How far a repeat start at bx (lines and dots) reaches into the digit of
// the column after it, a small gap included; the sign moves left by as much.
std::int32_t RepeatStartOverlap(std::int32_t bx, std::int32_t column, std::int32_t row) {
  const double dotsRight = bx + Z(PrintMode == 1 ? 95 : 91) + Z(22);
  const double digitLeft = ColumnToX(column + 1, row) - DigitWidth / 2.0;
  return std::max(0, RoundHalfEven(dotsRight + RepeatDotsBlank(DigitWidth) - digitLeft));
}

// How far a bar line at bx reaches into the accidental of the note in the
// column after it, a small gap included; the line moves left by as much,
// by half a column at most.
std::int32_t AccidentalOverlap(std::int32_t barCode, std::int32_t bx, std::int32_t column, std::int32_t row) {
  const double signLeft = AccidentalInkLeft(column + 1, row);
  if (signLeft == 0) return 0;
  const double reach = barCode == 4 || barCode == 247 ? Z(15) : barCode == 241 || barCode == 249 ? Z(113) : Z(75);
  const double overlap = bx + reach + Z(45) - signLeft;
  const double most = (ColumnToX(column + 1, row) - ColumnToX(column, row)) / 2;
  return RoundHalfEven(std::clamp(overlap, 0.0, most));
}

// One line of a bar figure: its x and its pen, in screen pixels.
struct Stroke {
  std::int32_t x;
  float pen;
};

// The lines of a bar line at bx, left to right. A double bar is two thin
// lines; the final bar closes with a thick one, set further off so the two
// stay apart.
std::vector<Stroke> StrokesOf(std::int32_t barCode, std::int32_t bx) {
  const float thin = static_cast<float>(Z(1));
  const float medium = static_cast<float>(Z(2));
  const bool heavyFirst = barCode == 241 || barCode == 250;
  std::vector<Stroke> strokes{{bx, heavyFirst ? medium : thin}};
  if (barCode == 4 || barCode == 247) return strokes;
  if (barCode == 248) {
    strokes.push_back({bx + Z(45), thin});
  } else if (barCode == 251) {
    strokes.push_back({bx + Z(60), static_cast<float>(Z(3))});
  } else {
    strokes.push_back({bx + Z(45), heavyFirst ? thin : medium});
    if (barCode == 249) strokes.push_back({bx + Z(PrintMode == 1 ? 80 : 75), thin});
  }
  return strokes;
}

// The strokes of a bar line in `colour`.
void Strokes(std::int32_t barCode, std::int32_t bx, std::int32_t top, std::int32_t bottom, Colour colour) {
  for (const Stroke& stroke : StrokesOf(barCode, bx)) {
    SelectPen(stroke.pen, colour);
    DrawLine(stroke.x, top, stroke.x, bottom);
  }
}

// Where the first line of the bar cell stands: in its column, a final bar
// half its figure's spread left, clear of a repeat's dots or an
// accidental in the column after it.
std::int32_t BarLineLeft(std::int32_t barCode, std::int32_t column, std::int32_t row) {
  std::int32_t bx = RoundHalfEven(ColumnToX(column, row));
  if (barCode == 251) bx -= Z(30);
  if (barCode == 241) bx -= RepeatStartOverlap(bx, column, row);
  return bx - AccidentalOverlap(barCode, bx, column, row);
}

}  // namespace

void DrawBarCell(std::int32_t mode, std::int32_t column, std::int32_t slot, std::int32_t& x, std::int32_t tableColumn,
                 std::int32_t& y, std::int32_t row, std::int32_t displayIndex, std::int32_t barCode,
                 std::uint8_t barMark) {
  const std::int32_t vc = VoicesPerSystem();
  ApplyBarPercussionState(column, slot, row);
  const bool joined = barCode == 252 || OptionFlags[0] != 0;
  std::optional<VoiceDefaultsForcedOff> forced;
  if (!joined) forced.emplace();
  std::optional<BarSpan> span = OpenBarSpan(row, displayIndex, tableColumn, joined);
  if (!span) {
    if (Pic0) Pic0->SetForeColor(QBColor(0));
    return;
  }
  if (barCode != 252 && BarNumbersShown() && span->barNumberRow)
    DrawBarNumber(ColumnToX(tableColumn, row), span->top, column, slot, row);
  // The duration check shows a bar that does not match the metre in red on
  // the screen; print and preview stay black.
  const bool warned = barMark == 1 && Settings[si::ShowDurationCheck] == 1;
  const Colour barColour = warned && !Printing() ? RGB(255, 0, 0) : QBColor(0);
  if (Pic0) Pic0->SetForeColor(warned ? RGB(255, 0, 0) : QBColor(0));

  if (mode != 3 && barCode >= kCodeFine && barCode <= kCodeDaCapo) JumpWord(barCode, column, tableColumn, displayIndex);

  bool settingsStep = true;
  if (span->endsGroup) {
    BarSpan& g = *span;
    CloseBarSpan(g, row, displayIndex, tableColumn);
    const std::int32_t bx = BarLineLeft(barCode, tableColumn, row);
    if (barCode == 252) {
      settingsStep = DrawSystemStart(
          {mode, row, g.p, g.s, g.top, g.bottom, g.tPrev, g.tCur, g.tNext, g.dPrev, g.dNext, g.goesOnBelow});
    } else if (mode != 3) {
      Strokes(barCode, bx, g.top, g.bottom, barColour);
      if (barCode == 241 || barCode == 242 || barCode == 249) RepeatDots(barCode, bx, g.p, g.s);
    }
    SelectPen(1.0f);
    if (barCode == 247 && mode != 3) Segno(x, y, g.top, column, tableColumn, row, g.s);
  }
  if (settingsStep && (barCode != 252 || row / vc == 0)) {
    if (ApplySettingsSet(column, slot, row, 3) != 0) DrawInstrumentLabel(column, displayIndex, row);
  }
  if (Pic0) Pic0->SetForeColor(QBColor(0));
}

double BarFigureRight(std::int32_t barCode, std::int32_t column, std::int32_t row) {
  const Stroke last = StrokesOf(barCode, BarLineLeft(barCode, column, row)).back();
  return last.x + last.pen * 15.0 / 2;
}

}  // namespace lor::lornum
