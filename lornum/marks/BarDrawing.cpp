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
#include "render/VisibleRows.h"

namespace lor::lornum {

namespace {

std::int32_t Voices() { return std::max(1, Settings.Int(si::VoiceCount)); }
std::int32_t SystemOf(std::int32_t row) { return row / Voices(); }
std::int32_t Z(double twips) { return RoundHalfEven(twips * Zoom); }
bool Printing() { return PrintMode == 1 && PrintTarget != nullptr; }

// The group-type forcing of a call without joined bar lines, undone on
// every way out.
class VoiceDefaultsForcedOff {
 public:
  VoiceDefaultsForcedOff() {
    for (std::int32_t v = 0; v <= std::min(Voices(), 16); ++v) {
      saved_[static_cast<std::size_t>(v)] = Settings[si::VoiceRowDefault + v];
      Settings[si::VoiceRowDefault + v] = 0;
    }
  }
  ~VoiceDefaultsForcedOff() {
    for (std::int32_t v = 0; v <= std::min(Voices(), 16); ++v)
      Settings[si::VoiceRowDefault + v] = saved_[static_cast<std::size_t>(v)];
  }
  VoiceDefaultsForcedOff(const VoiceDefaultsForcedOff&) = delete;
  VoiceDefaultsForcedOff& operator=(const VoiceDefaultsForcedOff&) = delete;

 private:
  std::array<float, 17> saved_{};
};

void CountRun(BarGroupState& st, std::int32_t row, std::int32_t dPrev, std::int32_t tCur) {
  if (dPrev > 0 && row != st.rememberedRow) st.runs.fill(0);
  const bool sameRow = row == st.rememberedRow && (row != 0 || st.rememberedRow == -1);
  if (!sameRow && tCur >= 0 && tCur <= 3) {
    const std::int32_t kept = st.runs[static_cast<std::size_t>(tCur)];
    st.runs.fill(0);
    st.runs[static_cast<std::size_t>(tCur)] = kept + 1;
  }
  st.rememberedRow = row == 0 ? -1 : row;
}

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

void JumpWord(std::int32_t barCode, std::int32_t bx, std::int32_t bottom, bool goesOnBelow) {
  const char* word = barCode == 244 ? "FINE" : barCode == 245 ? "D.S." : "D.C.";
  std::int32_t wx = 0, wy = bottom;
  if (PrintMode == 1) {
    if (goesOnBelow) return;
    wx = bx - Z(barCode == 244 ? 205 : 230);
    wy = bottom + Z(10);
  } else {
    wx = bx - (barCode == 244 ? 165 : 160);
  }
  SetFontName(TextFontFace);
  SetFontSize(FontScale * FontSlots[10].size);
  SetCurrentX(wx);
  SetCurrentY(wy);
  PrintText(word);
}

void Segno(std::int32_t& x, std::int32_t& y, std::int32_t top, std::int32_t tableColumn, std::int32_t row,
           std::int32_t s) {
  x = RoundHalfEven(ColumnToX(tableColumn, row));
  y = top - 130;
  const GlyphBox box = AtlasBox(79);
  if (Pic0 && GlyphAtlasPicture && box.width > 0)
    Pic0->BitBlt(x / 15 - box.width / 2, y / 15 - box.height / 2, box.width, box.height, *GlyphAtlasPicture, box.x,
                 box.y, kSrcAnd);
  const auto tc = static_cast<std::size_t>(tableColumn);
  const auto sr = static_cast<std::size_t>(s);
  if (Printing() && BarLineTops[sr][tc] == BarLineNaturalTops[sr][tc]) {
    const double size = FontScale * FontSlots[5].size;
    const double w = GlyphWidthTwips(*PrintTarget, "Lorfontw1", size, 79);
    PrintTarget->SetFontName("Lorfontw1");
    PrintTarget->SetFontSize(size);
    PrintTarget->SetCurrentX(ColumnToX(tableColumn, row) - w / 2);
    PrintTarget->SetCurrentY(top - Z(700));
    PrintTarget->Print(std::string(1, static_cast<char>(79)), PrintEnd::Stay);
  }
}

// How far a repeat start at bx (lines and dots) reaches into the digit of
// the column after it, a small gap included; the sign moves left by as much.
std::int32_t RepeatStartOverlap(std::int32_t bx, std::int32_t column, std::int32_t row) {
  const double dotsRight = bx + Z(PrintMode == 1 ? 95 : 91) + Z(22);
  const double digitLeft = ColumnToX(column + 1, row) - DigitWidth / 2.0;
  return std::max(0, RoundHalfEven(dotsRight + Z(30) - digitLeft));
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

void Strokes(std::int32_t barCode, std::int32_t bx, std::int32_t top, std::int32_t bottom) {
  const float thin = static_cast<float>(Z(1));
  const float medium = static_cast<float>(Z(2));
  const bool heavyFirst = barCode == 241 || barCode == 250;
  SelectPen(heavyFirst ? medium : thin);
  DrawLine(bx, top, bx, bottom);
  if (barCode == 4 || barCode == 247) return;
  // A double bar is two thin lines; the final bar closes with a thick one,
  // set further off so the two stay apart.
  if (barCode == 248) {
    SelectPen(thin);
    DrawLine(bx + Z(45), top, bx + Z(45), bottom);
    return;
  }
  if (barCode == 251) {
    SelectPen(static_cast<float>(Z(3)));
    DrawLine(bx + Z(60), top, bx + Z(60), bottom);
    return;
  }
  SelectPen(heavyFirst ? thin : medium);
  DrawLine(bx + Z(45), top, bx + Z(45), bottom);
  if (barCode == 249) {
    const std::int32_t third = bx + Z(PrintMode == 1 ? 80 : 75);
    SelectPen(thin);
    DrawLine(third, top, third, bottom);
  }
}

}  // namespace

void ClearRepeatTables() {
  for (auto& r : BarLineTops) r.fill(0);
  for (auto& r : BarLineBottoms) r.fill(0);
}

std::int32_t RowOverrideValue(std::int32_t displayIndex) {
  const std::int32_t row = GridRowOfDisplayRow(displayIndex);
  // Nothing stands above the first row of the score.
  if (row < 0) return 0;
  if (VoiceGroupTypesOnly != 1 && RowTable::Valid(row) && RowInfo[row].UseGroupStyle != 0)
    return RowInfo[row].GroupStyle;
  const std::int32_t voice = row % Voices();
  return Settings.Int(si::VoiceRowDefault + std::min(voice, 16));
}

void DrawBarCell(std::int32_t mode, std::int32_t column, std::int32_t slot, std::int32_t& x, std::int32_t tableColumn,
                 std::int32_t& y, std::int32_t row, std::int32_t displayIndex, std::int32_t barCode,
                 std::uint8_t barMark) {
  const std::int32_t vc = Voices();
  if (ScoreGrid.InRange(column, slot, row)) {
    const std::int32_t n = RoundHalfEven(ScoreGrid.Get(column, slot, row).PlayLength);
    if (SettingsSetTable::Valid(n) && SettingsSet[n].SetActive == 0) {
      const std::int32_t from = SettingsSet[n].InheritFrom;
      const std::int32_t voice = row % vc;
      if (SettingsSetTable::Valid(from) && voice >= 0 && voice < SettingsSetEntry::kVoices)
        Settings[si::VoiceIsDrum + voice] =
            static_cast<float>(SettingsSet[from].SetIsDrum[static_cast<std::size_t>(voice)]);
    }
  }
  const bool joined = barCode == 252 || OptionFlags[0] != 0;
  std::optional<VoiceDefaultsForcedOff> forced;
  if (!joined) forced.emplace();
  BarGroupState& state = joined ? JoinedBarGroupState : SeparateBarGroupState;

  const std::int32_t first = Settings.Int(si::FirstShownRow);
  const std::int32_t pageRows = std::max(1, VisibleRowCount());
  std::int32_t p = (displayIndex - first) % pageRows;
  // The tables hold one page of at most 37 rows and 301 columns; a cell
  // beyond them cannot be joined and is left out.
  if (p < 0 || p >= kBarTableRows || tableColumn < 0 || tableColumn >= kBarTableColumns) {
    if (Pic0) Pic0->SetForeColor(QBColor(0));
    return;
  }
  const auto tc = static_cast<std::size_t>(tableColumn);
  const std::int32_t tPrev = RowOverrideValue(displayIndex - 1);
  const std::int32_t tCur = RowOverrideValue(displayIndex);
  const std::int32_t tNext = RowOverrideValue(displayIndex + 1);
  const std::int32_t dNext = SystemOf(GridRowOfDisplayRow(displayIndex + 1)) - SystemOf(row);
  const std::int32_t dPrev = SystemOf(row) - SystemOf(GridRowOfDisplayRow(displayIndex - 1));
  const std::int32_t dShown =
      displayIndex == 0 ? 1
                        : SystemOf(GridRowOfDisplayRow(displayIndex)) - SystemOf(GridRowOfDisplayRow(displayIndex - 1));
  CountRun(state, row, dPrev, tCur);
  const auto& runs = state.runs;
  const bool printing = PrintMode == 1;
  const std::int32_t perPage = std::max(1, Settings.Int(si::RowsPerPage));
  const auto pr = static_cast<std::size_t>(p);

  if (dPrev > 0 || runs[0] != 0 || runs[1] == 1 || runs[2] == 1 || runs[3] == 1 || p == 0) {
    BarLineTops[pr][tc] = BarLineNaturalTops[pr][tc] = SlotToY(19, displayIndex);
    if (runs[0] == 0 && tCur == tPrev && dPrev == 0 && p == 0) {
      BarLineTops[pr][tc] = printing && row % perPage == 0
                                ? SlotToY(23, displayIndex) - 540
                                : RoundHalfEven(SlotToY(14, displayIndex) - RowSpacing * 0.5);
      BarLineNaturalTops[pr][tc] = SlotToY(14, displayIndex);
    }
  }
  if (barCode != 252 && ShowBarNumbers == 1 && Settings[1183] == 0 && dShown == 1)
    DrawBarNumber(RoundHalfEven(ColumnToX(tableColumn, row) - 160), BarLineTops[pr][tc] - 315, column, slot, row);
  if (Pic0) Pic0->SetForeColor(barMark == 1 && Settings[si::ShowDurationCheck] == 1 ? RGB(255, 0, 0) : QBColor(0));

  const bool groupEnds = runs[0] != 0 || p == pageRows - 1 || dNext > 0 || tNext != tCur;
  bool settingsStep = true;
  if (groupEnds) {
    std::int32_t s = 0;
    for (std::int32_t k = p; k >= 0; --k)
      if (BarLineTops[static_cast<std::size_t>(k)][tc] != 0) {
        s = k;
        break;
      }
    const bool goesOnBelow = runs[0] == 0 && tCur == tNext && dNext == 0 && p == pageRows - 1;
    BarLineBottoms[pr][tc] = SlotToY(27, displayIndex);
    if (goesOnBelow)
      BarLineBottoms[pr][tc] = printing && row % perPage == perPage - 1
                                   ? RoundHalfEven(SlotToY(23, displayIndex) + 240 + RowSpacing * 0.2)
                                   : RoundHalfEven(SlotToY(27, displayIndex) + RowSpacing * 0.5);
    const std::int32_t top = BarLineTops[static_cast<std::size_t>(s)][tc];
    const std::int32_t bottom = BarLineBottoms[pr][tc];
    std::int32_t bx = RoundHalfEven(ColumnToX(tableColumn, row));
    if (barCode == 251) bx -= Z(30);
    if (barCode == 241) bx -= RepeatStartOverlap(bx, tableColumn, row);
    bx -= AccidentalOverlap(barCode, bx, tableColumn, row);
    if (barCode == 252) {
      settingsStep = DrawSystemStart({mode, row, p, s, top, bottom, tPrev, tCur, tNext, dPrev, dNext, goesOnBelow});
    } else if (mode != 3) {
      Strokes(barCode, bx, top, bottom);
      if (barCode == 241 || barCode == 242 || barCode == 249) RepeatDots(barCode, bx, p, s);
      if (barCode >= 244 && barCode <= 246) JumpWord(barCode, bx, bottom, goesOnBelow);
    }
    SelectPen(1.0f);
    if (barCode == 247 && mode != 3) Segno(x, y, top, tableColumn, row, s);
  }
  if (settingsStep && (barCode != 252 || row / vc == 0)) {
    if (ApplySettingsSet(column, slot, row, 3) != 0) DrawInstrumentLabel(column, displayIndex, row);
  }
  if (Pic0) Pic0->SetForeColor(QBColor(0));
}

}  // namespace lor::lornum
