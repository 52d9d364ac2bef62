#include "lornum/render/PageFurniture.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "core/ToolState.h"
#include "lornum/core/NotationRows.h"
#include "lornum/marks/BarDrawing.h"
#include "lornum/render/Coordinates.h"
#include "lornum/render/GlyphDrawing.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "platform/Palette.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "render/PageOptions.h"
#include "render/VisibleRows.h"
#include "render/staff/StaffFurniture.h"

namespace lor::lornum {

namespace {

double SlotSize(int slot) { return static_cast<double>(FontSlots[static_cast<std::size_t>(slot)].size) * FontScale; }

void Font(const std::string& face, double size) {
  SetFontName(face);
  SetFontSize(static_cast<float>(size));
}

void PrintAt(double x, double y, const std::string& text) { PrintTextAt(RoundHalfEven(x), RoundHalfEven(y), text); }

void PrintNumberAt(double x, double y, double value) {
  SetCurrentX(RoundHalfEven(x));
  SetCurrentY(RoundHalfEven(y));
  PrintNumberText(value);
}

bool Ticked(int index) { return Settings[index] == 0; }

std::int32_t Voices() { return std::max(1, Settings.Int(si::VoiceCount)); }

}  // namespace

void DrawRowLabels(std::int32_t row, std::int32_t displayRow) {
  const double x0 = ColumnToX(FirstColumn, row);
  const std::int32_t y = SlotToY(22, displayRow);
  Surface& s = CurrentSurface();
  auto label = [&](const std::string& text) {
    Font(TextFontFace, SlotSize(10));
    PrintAt(x0 - s.TextWidth(text) + 30, y, text);
  };
  if (row >= 0 && row < Voices() && static_cast<std::size_t>(row) < VoiceLabels.size() &&
      !VoiceLabels[static_cast<std::size_t>(row)].empty())
    label(VoiceLabels[static_cast<std::size_t>(row)]);
  if (RowTable::Valid(row) && !RowInfo[row].RowLabel.empty()) label(RowInfo[row].RowLabel);
}

void DrawTitleBlock() {
  const double spacing = Settings[si::NoteSpacing];
  if (Ticked(1187) && Settings.Int(si::FirstShownRow) == 0) {
    Font(FontSlots[1].face, SlotSize(6));
    const double x = RoundHalfEven(ColumnToX(ColumnCount - 9, 17));
    if (!ComposerText.empty() && ComposerText != "0" && ComposerText != "作曲：")
      PrintAt(x, (spacing + ScoreTop + 2000) * Zoom, ComposerText);
    if (!LyricistText.empty() && LyricistText != "0" && LyricistText != "作词：")
      PrintAt(x, (spacing + ScoreTop + 1750) * Zoom, LyricistText);
  }
  if (Ticked(1186)) {
    const double y = Settings[si::TitleOffset] + ScoreTop + 1120;
    const std::int32_t m = RoundHalfEven((ColumnCount - FirstNoteColumn) / 2.0);
    // Width in the program's double-byte code: two for a Chinese character.
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < ScoreTitle.size();) {
      const auto lead = static_cast<unsigned char>(ScoreTitle[i]);
      const std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      bytes += lead < 0x80 ? 1 : 2;
      i += len;
    }
    const double x = ColumnToX(m, 17) - 170 * Zoom * bytes / 2 + Zoom * Settings[si::TitleOffset + 1];
    SetFontSize(static_cast<float>(SlotSize(1)));
    PrintAt(x, y, ScoreTitle);
  }
}

void DrawPieceHeader(std::int32_t displayRow, std::int32_t row) {
  if (Pic0 != nullptr) Pic0->SetFontName(TextFontFace);
  bool keyMark = false;
  for (std::int32_t c = FirstColumn; c < FirstNoteColumn && !keyMark; ++c)
    for (int s = 1; s <= 5; ++s)
      if (ScoreGrid.InRange(c, s, row) && ScoreGrid.Get(c, s, row).SymbolCode == 19) keyMark = true;
  const bool qualifies = displayRow == 0 || IsFirstSystemNumberedRow(displayRow) != 0;
  const bool firstPage = Settings.Int(si::FirstShownRow) == 0;
  const double spacing = Settings[si::NoteSpacing];
  const double fine = Settings[si::NoteSpacingFine];
  const double y0 = SlotToY(-2, 0);
  if (Ticked(1184) && firstPage && qualifies) {
    Font("宋体", SlotSize(7));
    const double x = ColumnToX(FirstNoteColumn + 2, 17);
    PrintNumberAt(x + (fine + 45) * Zoom, (spacing + 90) * Zoom + y0, Settings[si::MeterNumerator]);
    PrintAt(x + (fine + 105) * Zoom, (spacing + 235) * Zoom + y0, "—");
    PrintNumberAt(x + (fine + 45) * Zoom, (spacing + 330) * Zoom + y0, Settings[si::MeterDenominator]);
    SetFontSize(static_cast<float>(SlotSize(7) * 11 / 12));
  }
  if (Ticked(1189) && !keyMark) {
    SetFontSize(static_cast<float>(SlotSize(7)));
    if (qualifies) PrintAt(ColumnToX(FirstNoteColumn, 17) + Zoom * fine, (spacing + 235) * Zoom + y0, "1=C");
  }
  // Drawn for the first qualifying row only: every row passes here, and
  // printing the same text again would thicken its smoothed edges.
  if (firstPage && Ticked(1188) && qualifies) {
    Font("宋体", SlotSize(7));
    const std::int32_t saved = CursorId;
    const double p = ColumnToX(FirstNoteColumn, 17) + Zoom * fine;
    const double q = Zoom * spacing + SlotToY(11, 0);
    const bool mixed = HasMixedNotation() != 0;
    // The tempo note, left edge at p, on the screen and in print alike.
    CursorId = 91;
    if (!mixed) {
      const GlyphBox box = AtlasBox(91);
      DrawGlyph(RoundHalfEven(p + box.width * 15 / 2.0), RoundHalfEven(q));
    }
    // Printing the note glyph leaves the music font on the print target.
    Font("宋体", SlotSize(7) * 11 / 12);
    if (!mixed) PrintNumberAt(p + (fine + 200) * Zoom, (spacing + 15) * Zoom + SlotToY(8, 0), SettingsSet[0].SetTempo);
    CursorId = saved;
  }
}

void DrawTimeSignature(std::int32_t column, std::int32_t displayRow, std::int32_t row) {
  if (Settings[si::HideMeterChanges] == 1 || Settings[1191] == 0) return;
  if (Settings[si::MeterNumerator] == SettingsSet[0].SetMeterNumerator &&
      Settings[si::MeterDenominator] == SettingsSet[0].SetMeterDenominator)
    return;
  const double spacing = Settings[si::NoteSpacing];
  const double fine = Settings[si::NoteSpacingFine];
  Font(TextFontFace, SlotSize(7));
  const double x = ColumnToX(column, row);
  const double y = SlotToY(14, displayRow);
  PrintNumberAt(x + (fine + 15) * Zoom, (spacing + 90) * Zoom + y, Settings[si::MeterNumerator]);
  PrintAt(x + (fine + 60) * Zoom, (spacing + 235) * Zoom + y, "—");
  PrintNumberAt(x + (fine + 15) * Zoom, (spacing + 330) * Zoom + y, Settings[si::MeterDenominator]);
}

void DrawInstrumentLabel(std::int32_t column, std::int32_t displayRow, std::int32_t row) {
  DrawTimeSignature(column, displayRow, row);
  if (Settings[1182] == 1 || !InstrumentName) return;
  const std::int32_t voice = row % Voices();
  const bool drum = Settings[si::VoiceIsDrum + voice] != 0;
  std::string name = InstrumentName(Settings.Int(si::VoiceProgram + voice), drum);
  if (const auto dash = name.find('-'); dash != std::string::npos) name = name.substr(dash + 1);
  Font(TextFontFace, SlotSize(6));
  const double spacing = Settings[si::NoteSpacing];
  PrintAt(NominalColumnWidth * (column + 1) + 30 + ScoreLeft, spacing + SlotToY(11, displayRow) + 90, name);
  SetFontName("Lorfontw1");
}

void DrawBarNumber(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const std::int32_t n = RoundHalfEven(ScoreGrid.Get(column, slot, row).PlayLength);
  if (BarNumberInterval + 1 == 0 || n % (BarNumberInterval + 1) != 0) return;
  Font(TextFontFace, SlotSize(10));
  PrintNumberAt(x, y, n);
  Surface& s = CurrentSurface();
  const double w = s.TextWidth("1");
  if (BarNumberNoBox != 0) return;
  const double characters = static_cast<double>(std::to_string(std::abs(n)).size()) + 1;
  s.Line(x + w / 2, y, x + w / 2 + w * characters, y + 2 * w, LineShape::Box);
}

namespace {

// While the system lines are drawn every row counts as one of a joined
// group: the rows' own group types and the voices' defaults are set aside
// and come back on every way out.
class SystemLineGrouping {
 public:
  SystemLineGrouping() : typesOnly_(VoiceGroupTypesOnly) {
    for (std::size_t v = 0; v < defaults_.size(); ++v) {
      defaults_[v] = Settings[si::VoiceRowDefault + static_cast<int>(v)];
      Settings[si::VoiceRowDefault + static_cast<int>(v)] = 1;
    }
    VoiceGroupTypesOnly = 1;
  }
  ~SystemLineGrouping() {
    for (std::size_t v = 0; v < defaults_.size(); ++v)
      Settings[si::VoiceRowDefault + static_cast<int>(v)] = defaults_[v];
    VoiceGroupTypesOnly = typesOnly_;
  }
  SystemLineGrouping(const SystemLineGrouping&) = delete;
  SystemLineGrouping& operator=(const SystemLineGrouping&) = delete;

 private:
  std::array<float, 17> defaults_{};
  std::int32_t typesOnly_;
};

// Weight of a system's shown rows: a hidden row adds 0, a normal or text
// row 1, an interlude row 2.
std::int32_t SystemWeight(std::int32_t row) {
  const std::int32_t firstRow = Voices() * (row / Voices());
  std::int32_t weight = 0;
  for (std::int32_t r = firstRow; r < firstRow + Voices(); ++r)
    if (RowTable::Valid(r)) weight += std::abs(RowInfo[r].RowKind - 1);
  return weight;
}

std::uint8_t PrintRowMark(std::int32_t row) {
  return ScoreGrid.InRange(FirstColumn - 1, 45, row) ? ScoreGrid.Get(FirstColumn - 1, 45, row).Velocity : 0;
}

// The line, bracket or brace at the start of every shown system of two or
// more staves.
void DrawSystemStartBars(std::int32_t first, std::int32_t count) {
  SystemLineGrouping grouping;
  const float lineSettings = Settings[si::LineSettingsMode];
  for (std::int32_t r = first; r < first + count; ++r) {
    const std::int32_t row = GridRowOfDisplayRow(r);
    if (!RowTable::Valid(row) || RowInfo[row].SystemRowCount < 2) continue;
    if (PrintMode == 1) {
      if (Settings.Int(si::LastRow) < row) continue;
      if (Settings[1190] != 1 && PrintRowMark(row) == 2) continue;
    }
    const bool draw = lineSettings == 1 || (lineSettings == 0 && SystemWeight(row) > 1);
    if (!draw) continue;
    std::int32_t x = 1;
    std::int32_t y = 1;
    DrawBarCell(3, 1, 35, x, 1, y, row, r, 252, 2);
  }
}

}  // namespace

void DrawPageFurniture() {
  if (Pic0 == nullptr) return;
  Pic0->SetFontName("宋体");
  Pic0->SetFontSize(SlotSize(6));
  const std::int32_t first = Settings.Int(si::FirstShownRow);
  const std::int32_t count = VisibleRowCount();
  if (Settings[si::PureNotes] != 0) {
    DrawSystemStartBars(first, count);
    return;
  }
  if (Ticked(1181) && PrintMode == 0) {
    for (std::int32_t j = 1; j <= count; ++j) {
      const std::int32_t n = j + first;
      Pic0->SetCurrentX(ScoreLeft);
      Pic0->SetCurrentY(SlotToY(23, n - 1));
      if (Voices() > 1) {
        const std::int32_t r = GridRowOfDisplayRow(n - 1);
        Pic0->Print(Surface::NumberText(r % Voices() + 1) + Surface::NumberText(r + 1));
      } else if (n < 10) {
        Pic0->PrintNumber(n);
      } else if (n < 1000) {
        for (const char digit : std::to_string(n)) {
          Pic0->SetCurrentX(ScoreLeft);
          Pic0->Print(std::string(1, digit));
        }
      }
    }
  }
  // Dotted guide lines under the numbered rows, an editing aid of the screen.
  if (PrintMode == 0) {
    SelectPen(static_cast<float>(WorkSpacing.FurniturePenWidth));
    for (std::int32_t e = 0; e < count; ++e) {
      const std::int32_t row = GridRowOfDisplayRow(e + first);
      if (IsStaffLine(row) != 0) continue;
      Pic0->SetForeColor(QBColor(10));
      Pic0->SetDrawStyle(kDot);
      const std::int32_t y = SlotToY(23, e + first);
      Pic0->Line(RoundHalfEven(ColumnToX(FirstColumn, row) + 30 * Zoom), y,
                 RoundHalfEven(ColumnToX(ColumnCount, row) - 150 * Zoom), y);
      Pic0->SetDrawStyle(kSolid);
      Pic0->SetForeColor(QBColor(0));
    }
  }
  // Staff rows get their five lines, on the screen and in print alike.
  for (std::int32_t e = 0; e < count; ++e) {
    const std::int32_t row = GridRowOfDisplayRow(e + first);
    if (IsStaffLine(row) == 0) continue;
    if (PrintMode == 1 && Settings[1190] != 1 && PrintRowMark(row) == 2) continue;
    DrawStaffLines(e + first);
  }
  DrawSystemStartBars(first, count);
}

}  // namespace lor::lornum
