#include "lornum/render/PageFurniture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/RowInfo.h"
#include "core/ScoreCell.h"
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
#include "lornum/render/PieceHeader.h"
#include "platform/Palette.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "render/PageOptions.h"
#include "render/RedrawFrame.h"
#include "render/VisibleRows.h"
#include "render/staff/PieceEnd.h"
#include "render/staff/StaffFurniture.h"
#include "render/staff/StaffGlyphs.h"

namespace lor::lornum {

namespace {

double SlotSize(int slot) { return static_cast<double>(FontSlots[static_cast<std::size_t>(slot)].size) * FontScale; }

void Font(const std::string& face, double size) {
  SetFontName(face);
  SetFontSize(static_cast<float>(size));
}

void PrintNumberAt(double x, double y, double value) {
  SetCurrentX(RoundHalfEven(x));
  SetCurrentY(RoundHalfEven(y));
  PrintNumberText(value);
}

bool Ticked(int index) { return Settings[index] == 0; }

// The row numbers, an editing aid of the screen, at the page's left edge.
constexpr const char* kRowNumberFace = "宋体";
constexpr int kRowNumberSizeSlot = 6;

bool ShowsRowNumbers() { return Ticked(1181) && PrintMode == 0 && Settings[si::PureNotes] == 0; }

// The number of a display row on one line: with several voices the voice
// and the row; with one voice the row, whose digits from 10 on stand one
// under the other (one digit wide).
std::string RowNumberText(std::int32_t displayRow) {
  if (VoicesPerSystem() > 1) {
    const std::int32_t r = GridRowOfDisplayRow(displayRow);
    return Surface::NumberText(r % VoicesPerSystem() + 1) + Surface::NumberText(r + 1);
  }
  const std::int32_t n = displayRow + 1;
  return n < 10 ? Surface::NumberText(n) : std::to_string(n).substr(0, 1);
}

}  // namespace

// Splits a text into two lines at the character nearest its middle.
std::vector<std::string> TwoLines(const std::string& text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  if (starts.size() < 2) return {text};
  const std::size_t cut = starts[starts.size() / 2];
  return {text.substr(0, cut), text.substr(cut)};
}

// A row's labels end a gap left of its system's bracket or brace. A label
// too long for the room between the page's edge and the bracket takes two
// lines, and is set smaller if it still does not fit.
void DrawRowLabels(std::int32_t row, std::int32_t displayRow) {
  const double right = std::min(ColumnToX(FirstColumn, row) + 30, SystemStartLeft(row, displayRow) - 45 * Zoom);
  const std::int32_t y = SlotToY(22, displayRow);
  Surface& s = CurrentSurface();
  // A label begins clear of the row's number where the screen shows one.
  double left = 15 * Zoom;
  if (ShowsRowNumbers()) {
    Font(kRowNumberFace, SlotSize(kRowNumberSizeSlot));
    left = std::max(left, ScoreLeft + s.TextWidth(RowNumberText(displayRow)) + 45 * Zoom);
  }
  const double room = right - left;
  auto label = [&](const std::string& text) {
    double size = SlotSize(10);
    Font(TextFontFace, size);
    std::vector<std::string> lines{text};
    if (s.TextWidth(text) > room) lines = TwoLines(text);
    double widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, s.TextWidth(line));
    if (widest > room && room > 0) Font(TextFontFace, size * room / widest);
    const double height = s.TextHeight("1");
    double top = y - height * (static_cast<double>(lines.size()) - 1) / 2;
    for (const std::string& line : lines) {
      PrintTextAtRounded(right - s.TextWidth(line), top, line);
      top += height;
    }
  };
  if (row >= 0 && row < VoicesPerSystem() && static_cast<std::size_t>(row) < VoiceLabels.size() &&
      !VoiceLabels[static_cast<std::size_t>(row)].empty())
    label(VoiceLabels[static_cast<std::size_t>(row)]);
  if (RowTable::Valid(row) && !RowInfo[row].RowLabel.empty()) label(RowInfo[row].RowLabel);
}

// The composer and lyricist lines stand at the right end of the first row,
// the lower one on the piece header's line, so the block follows the row at
// every zoom and a long line ends at the row's end instead of the page edge.
// Twips at 100 % from the top of the title to the first row's note line.
constexpr double kTitleAboveFirstRow = 1760;

namespace {

// Twips from the note line of a page's first row, laid out at the base
// spacing, up to the top of the title's text.
double TitleAboveFirstNoteLine() { return Zoom * (kTitleAboveFirstRow - Settings[si::TitleOffset]); }

}  // namespace

std::optional<double> TitleRoomOverFirstRow() {
  if (!Ticked(1186) || ScoreTitle.empty()) return std::nullopt;
  return TitleAboveFirstNoteLine() - GlyphHeight(FontSlots[1].face, SlotSize(1), '1');
}

void DrawTitleBlock() {
  if (Ticked(1187) && Settings.Int(si::FirstShownRow) == 0) {
    std::vector<std::string> lines;
    if (AuthorLineNamesSomeone(LyricistText, "作词")) lines.push_back(LyricistText);
    if (AuthorLineNamesSomeone(ComposerText, "作曲")) lines.push_back(ComposerText);
    // Measured first: finding the header's line sets the header's font.
    const double headerLine = HeaderLineTop();
    Font(FontSlots[1].face, SlotSize(6));
    Surface& s = CurrentSurface();
    double widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, s.TextWidth(line));
    const double rowEnd = ColumnToX(ColumnCount, 17);
    const double x = std::min(ColumnToX(ColumnCount - 9, 17), rowEnd - widest);
    double y = headerLine - s.TextHeight("1") * (static_cast<double>(lines.size()) - 1);
    for (const std::string& line : lines) {
      PrintTextAtRounded(x, y, line);
      y += s.TextHeight("1");
    }
  }
  if (Ticked(1186)) {
    // Centred over the rows by its measured width, as far above the first
    // row's note line as the zoom makes it: the piece header between them
    // keeps its room.
    const double noteLine = ScoreTop + FirstRowTop + RowSpacingBase / 2.0;
    const double y = noteLine - TitleAboveFirstNoteLine();
    Font(FontSlots[1].face, SlotSize(1));
    const double centre = (ColumnToX(FirstColumn, 17) + ColumnToX(ColumnCount, 17)) / 2;
    const double x = centre - CurrentSurface().TextWidth(ScoreTitle) / 2 + Zoom * Settings[si::TitleOffset + 1];
    PrintTextAtRounded(x, y, ScoreTitle);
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
  PrintTextAtRounded(x + (fine + 60) * Zoom, (spacing + 235) * Zoom + y, "—");
  PrintNumberAt(x + (fine + 15) * Zoom, (spacing + 330) * Zoom + y, Settings[si::MeterDenominator]);
}

// Twips at 100 % from a row's start to an instrument's name: clear of the
// system's line, which stands 25 twips into the row.
constexpr double kLabelClearOfSystemLine = 85;

void DrawInstrumentLabel(std::int32_t column, std::int32_t displayRow, std::int32_t row) {
  DrawTimeSignature(column, displayRow, row);
  if (Settings[1182] == 1 || !InstrumentName) return;
  const std::int32_t voice = row % VoicesPerSystem();
  const bool drum = Settings[si::VoiceIsDrum + voice] != 0;
  std::string name = InstrumentName(Settings.Int(si::VoiceProgram + voice), drum);
  if (const auto dash = name.find('-'); dash != std::string::npos) name = name.substr(dash + 1);
  // The clef's top is measured first: the measure sets the music font.
  const double clefTop = SlotToY(25, displayRow) + StaffGlyphInk(staff_glyph::kTrebleClef).top;
  Font(TextFontFace, SlotSize(6));
  const double spacing = Settings[si::NoteSpacing];
  // The system's line asks for the label a column before the row's first
  // column: any column before the notes is the row's start, one label,
  // which begins right of the system's line; over a staff row it stands a
  // slot clear above the clef, the treble clef reaching highest.
  const std::int32_t at = column < FirstNoteColumn ? FirstColumn : column;
  double left = NominalColumnWidth * (at + 1) + 30 + ScoreLeft;
  double top = spacing + SlotToY(11, displayRow) + 90;
  if (at == FirstColumn) {
    left = std::max(left, ColumnToX(FirstColumn, row) + kLabelClearOfSystemLine * Zoom);
    if (IsStaffLine(row) != 0) top = std::min(top, clefTop - SlotHeight - CurrentSurface().TextHeight(name));
  }
  PrintTextAtRounded(left, top, name);
  SetFontName("Lorfontw1");
}

namespace {

// Weight of a system's shown rows: a hidden row adds 0, a normal or text
// row 1, an interlude row 2.
std::int32_t SystemWeight(std::int32_t row) {
  const std::int32_t firstRow = VoicesPerSystem() * (row / VoicesPerSystem());
  std::int32_t weight = 0;
  for (std::int32_t r = firstRow; r < firstRow + VoicesPerSystem(); ++r)
    if (RowTable::Valid(r)) weight += std::abs(RowInfo[r].RowKind - 1);
  return weight;
}

bool HoldsMusicSymbol(int column, int row) {
  for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot)
    if (ScoreGrid.Get(column, slot, row).SymbolCode != 0) return true;
  return false;
}

// Where a staff row's lines end: at the right edge of the bar line that
// closes the row as it is drawn: the piece's end on a page for paper, else
// the last bar line drawn with nothing written after it in the row;
// nothing for a row whose music runs on past its last bar line.
std::optional<double> StaffLinesEnd(std::int32_t row) {
  int column = PieceEndColumn(row);
  for (int c = ColumnCount; column == 0 && c >= FirstNoteColumn; --c) {
    if (!ScoreGrid.InRange(c, kSlotLastMusic, row)) continue;
    const std::int16_t code = ScoreGrid.Get(c, kSlotBarLine, row).SymbolCode;
    if (EndsBar(code) && !BarLeftOutOfPrint(c, row)) column = c;
    else if (HoldsMusicSymbol(c, row)) return std::nullopt;
  }
  if (column == 0) return std::nullopt;
  const std::int16_t code = ShownBarCode(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode, column, row);
  return BarFigureRight(code, column, row);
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
      if (SystemLeftOutOfPrint(row)) continue;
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
  Pic0->SetFontName(kRowNumberFace);
  Pic0->SetFontSize(static_cast<float>(SlotSize(kRowNumberSizeSlot)));
  const std::int32_t first = Settings.Int(si::FirstShownRow);
  const std::int32_t count = DrawnRowCount();
  // "纯粹音符" and keyboard entry hide the editing aids, the row numbers and
  // the dotted guide lines; the staff rows keep their five lines.
  const bool editingAids = Settings[si::PureNotes] == 0;
  if (ShowsRowNumbers()) {
    for (std::int32_t j = 1; j <= count; ++j) {
      const std::int32_t n = j + first;
      Pic0->SetCurrentX(ScoreLeft);
      Pic0->SetCurrentY(SlotToY(23, n - 1));
      if (VoicesPerSystem() > 1 || n < 10) {
        Pic0->Print(RowNumberText(n - 1));
      } else if (n < 1000) {
        for (const char digit : std::to_string(n)) {
          Pic0->SetCurrentX(ScoreLeft);
          Pic0->Print(std::string(1, digit));
        }
      }
    }
  }
  // Dotted guide lines under the numbered rows, an editing aid of the screen.
  if (PrintMode == 0 && editingAids) {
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
    if (PrintMode == 1 && SystemLeftOutOfPrint(row)) continue;
    DrawStaffLines(e + first, StaffLinesEnd(row));
  }
  DrawSystemStartBars(first, count);
}

}  // namespace lor::lornum
