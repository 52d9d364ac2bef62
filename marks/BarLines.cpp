// Bar-line procedures: bar lines added to empty rows, the bars numbered,
// the fresh undo rings without bar lines, the block marks cleared.
#include "marks/BarLines.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/BlockMarks.h"
#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "core/StoredSlots.h"
#include "core/Undo.h"
#include "platform/Rounding.h"

namespace lor {

namespace {

bool IsNumberedBar(std::int16_t code) { return code == 4 || (code >= 241 && code <= 251); }

bool RowHasSymbols(int row) {
  for (int s = kSlotFirstMusic; s <= kSlotBarLine; ++s) {
    if (!ScoreGrid.LineStored(s, row)) continue;
    for (int c = FirstNoteColumn; c < ColumnCount; ++c)
      if (ScoreGrid.Get(c, s, row).SymbolCode != 0) return true;
  }
  return false;
}

// Where the ready-made bar lines of an empty line stand: at the option's
// fixed step, or spread evenly, so many bars to a line or one bar over so
// many lines.
struct ReadyBars {
  int step = 0;  // 18, 14 or 9: the option's spacing; 0: the metre's bars
  int barsPerLine = 1;
  int linesPerBar = 1;
  bool operator==(const ReadyBars&) const = default;
};

ReadyBars OptionBars(int choice) { return {choice == 0 ? 18 : choice == 1 ? 14 : 9}; }

// Note columns of a line, after the bar-line column of its head.
int LineColumns() { return ColumnCount - 1 - FirstColumn; }

bool TakesBarLine(const ReadyBars& bars, int column, int system) {
  const int d = column - FirstColumn;
  switch (bars.step) {
    case 18: return d % 18 == 0;
    case 14: return (d + 2) % 14 == 0;
    case 9: return d % 9 == 0;
    default: break;
  }
  if (bars.linesPerBar > 1) return column == ColumnCount - 1 && (system + 1) % bars.linesPerBar == 0;
  const int line = LineColumns();
  for (int k = 1; k <= bars.barsPerLine; ++k)
    if (d == RoundHalfEven(static_cast<double>(k) * line / bars.barsPerLine)) return true;
  return false;
}

// A row with nothing in it but plain bar lines: a row the program filled,
// not the user.
bool HoldsOnlyPlainBarLines(int row) {
  for (int s = kSlotFirstMusic; s < kSlotBarLine; ++s) {
    if (!ScoreGrid.LineStored(s, row)) continue;
    for (int c = FirstNoteColumn; c < ColumnCount; ++c)
      if (ScoreGrid.Get(c, s, row).SymbolCode != 0) return false;
  }
  if (!ScoreGrid.LineStored(kSlotBarLine, row)) return true;
  for (int c = FirstNoteColumn; c < ColumnCount; ++c) {
    const std::int16_t code = ScoreGrid.Get(c, kSlotBarLine, row).SymbolCode;
    if (code != 0 && code != kCodeBarLine) return false;
  }
  return true;
}

// The bars of the score's metre: the option's spacing for a metre of 4, 3
// or 2 quarter beats, as the options are named; any other bar gets a
// column for every sixteenth of it and its bar line, as many such bars
// sharing a line evenly as it holds, or the bar the lines it needs.
std::optional<ReadyBars> BarsOfMetre() {
  const float numerator = Settings[si::MeterNumerator], denominator = Settings[si::MeterDenominator];
  if (numerator <= 0 || denominator <= 0) return std::nullopt;
  const double quarters = numerator * 4.0 / denominator;
  if (quarters == 4) return OptionBars(0);
  if (quarters == 3) return OptionBars(1);
  if (quarters == 2) return OptionBars(2);
  const int line = LineColumns();
  if (line <= 0) return std::nullopt;
  const int needed = static_cast<int>(std::ceil(quarters * 4)) + 1;
  if (needed > line) return ReadyBars{0, 1, (needed + line - 1) / line};
  return ReadyBars{0, line / needed, 1};
}

// The bars the score's metre chose, over the option as it stood then.
struct MetreSpacing {
  ReadyBars bars;
  float option;
};
std::optional<MetreSpacing> metreSpacing;

// The bars in force: the metre's while the option and the metre are as
// they were when the metre chose, else the option's; none when bar lines
// are not added.
std::optional<ReadyBars> BarsInForce() {
  if (metreSpacing && Settings[si::BarsPerLine] == metreSpacing->option && BarsOfMetre() == metreSpacing->bars)
    return metreSpacing->bars;
  const int choice = Settings.Int(si::BarsPerLine);
  if (choice == -1) return std::nullopt;
  return OptionBars(choice);
}

// Each row AddBarLines fills, with its system: those of each system before
// its first row that `used` finds the user's symbols in.
template <typename Used, typename Fill>
void ForEachRowToFill(Used used, Fill fill) {
  const int voices = VoicesPerSystem();
  const int lastRow = Settings.Int(si::LastRow);
  for (int s = 0; s <= lastRow / voices; ++s) {
    for (int r = s * voices; r < (s + 1) * voices; ++r) {
      if (!ScoreGrid.InRange(FirstColumn, kSlotBarLine, r) || used(r)) break;
      fill(r, s);
    }
  }
}

// The bar cell and the occupancy count of the column, recorded for undo.
void RecordBarCell(int column, int row) {
  SaveUndoCell(column, kSlotBarLine, row);
  SaveUndoCell(column, kSlotOccupancy, row);
}

}  // namespace

void MarkScoreChanged() {
  Settings[si::ScoreModified] = 1;
  if (Settings[si::BlockMarked] == 1) {
    Settings[si::BlockMarked] = 0;
    ClearBlockMarks();
  }
}

void AddBarLines() {
  const std::optional<ReadyBars> bars = BarsInForce();
  if (!bars) return;
  BarColumnStep = bars->step != 0 ? bars->step
                  : bars->linesPerBar > 1 ? LineColumns()
                                          : RoundHalfEven(static_cast<double>(LineColumns()) / bars->barsPerLine);
  ForEachRowToFill(RowHasSymbols, [&bars](int r, int s) {
    for (int c = FirstNoteColumn; c < ColumnCount; ++c) {
      if (!TakesBarLine(*bars, c, s)) continue;
      PutSymbol(ScoreGrid.At(c, kSlotBarLine, r), kCodeBarLine, c, r);
    }
  });
}

void ForgetMetreSpacing() { metreSpacing.reset(); }

void FitEmptyRowsToMetre() {
  const float option = Settings[si::BarsPerLine];
  if (static_cast<int>(option) == -1) return;
  const std::optional<ReadyBars> bars = BarsOfMetre();
  if (!bars) return;
  metreSpacing = MetreSpacing{*bars, option};
  // The rows AddBarLines fills: those of each system before its first row
  // with a symbol of the user's. Every cell changed is recorded in the undo
  // step the caller opened, so that one undo gives the rows back.
  const auto notTheProgramsOwn = [](int r) { return !HoldsOnlyPlainBarLines(r); };
  ForEachRowToFill(notTheProgramsOwn, [](int r, int) {
    if (!ScoreGrid.LineStored(kSlotBarLine, r)) return;
    for (int c = FirstNoteColumn; c < ColumnCount; ++c) {
      ScoreCell& bar = ScoreGrid.At(c, kSlotBarLine, r);
      if (bar.SymbolCode != kCodeBarLine) continue;
      RecordBarCell(c, r);
      EmptySymbol(bar, c, r);
    }
  });
  ForEachRowToFill(RowHasSymbols, [&bars](int r, int s) {
    for (int c = FirstNoteColumn; c < ColumnCount; ++c)
      if (TakesBarLine(*bars, c, s)) RecordBarCell(c, r);
  });
  AddBarLines();
}

void ResetUndoAndBarCells() {
  Settings[si::DialogVoice] = 0;
  InitUndoStacks();
  const int lastRow = Settings.Int(si::LastRow);
  for (int r = 0; r <= lastRow; ++r) {
    if (!ScoreGrid.LineStored(kSlotBarLine, r)) continue;
    for (int c = FirstColumn; c < ColumnCount; ++c) {
      if (!ScoreGrid.InRange(c, kSlotBarLine, r) || OccupancyOf(c, r) == 0) continue;
      ScoreCell& bar = ScoreGrid.At(c, kSlotBarLine, r);
      if (bar.SymbolCode == 0) continue;
      bar.CellText.clear();
      EmptySymbol(bar, c, r);
    }
  }
  MarkScoreChanged();
}

void NumberBars() {
  if (ScoreGrid.InRange(FirstColumn, 45, 0)) {
    ScoreCell& start = ScoreGrid.At(FirstColumn, 45, 0);
    if (start.SymbolCode == 0) ScoreGrid.At(FirstColumn, 46, 0).SymbolCode += 1;
    start.SymbolCode = 253;
    start.PlayLength = 0;
  }
  const std::int32_t voices = VoicesPerSystem();
  const std::int32_t lastRow = Settings.Int(si::LastRow);
  std::int32_t inForce = 0;
  std::vector<std::int32_t> bars;
  for (std::int32_t j = voices - 1; j <= lastRow; j += voices) {
    // Only the columns written in the bar-line slot of the system's last
    // row are read: every redraw numbers the bars of the whole score, and
    // most columns of a row hold notes, not bar lines.
    bars.clear();
    ScoreGrid.ForEachStoredLine(j, kSlotBarLine, kSlotBarLine, [&](int, const CellGrid::LineCells& line, std::uint64_t written) {
      ColumnSpan(FirstColumn, ColumnCount - 1).ForEachWritten(written, [&](int c) {
        if (IsNumberedBar(line[c - ScoreGrid.ColLo()].SymbolCode) && ScoreGrid.Get(c, kSlotOccupancy, j).SymbolCode != 0)
          bars.push_back(c);
      });
    });
    for (const std::int32_t c : bars) {
      Settings[si::BarCounter] += 1;
      const float number = Settings[si::BarCounter];
      const std::int32_t n = RoundHalfEven(number);
      for (std::int32_t i = j; i > j - voices && i >= ScoreGrid.RowLo(); --i) {
        ScoreGrid.At(c, 45, i).PlayLength = number;
        if (n >= 0 && n <= SettingsSetTable::kLast) {
          SettingsSet[n].BarColumn = c;
          SettingsSet[n].BarSlot = 45;
          SettingsSet[n].BarRow = i;
        }
      }
      if (n < 0 || n > SettingsSetTable::kLast) continue;
      if (SettingsSet[n].SetActive == 1)
        inForce = n;
      else
        SettingsSet[n].InheritFrom = inForce;
    }
  }
}

}  // namespace lor
