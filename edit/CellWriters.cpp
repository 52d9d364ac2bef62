#include "edit/CellWriters.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "core/Undo.h"
#include "edit/EditorState.h"
#include "edit/EditorUi.h"
#include "edit/ToolbarButtons.h"
#include "marks/KeyTables.h"
#include "marks/Occupancy.h"
#include "playback/PitchCompiler.h"
#include "render/RedrawPage.h"
#include "render/RedrawState.h"

namespace lor {

namespace {

int VoiceCountOrOne() {
  const int n = Settings.Int(si::VoiceCount);
  return n > 0 ? n : 1;
}

ScoreCell& Cell(int column, int slot, int row) { return ScoreGrid.At(column, slot, row); }

}  // namespace

void WriteCellCode(int column, int slot, int row, int code) {
  ScoreCell& cell = Cell(column, slot, row);
  if (cell.SymbolCode == code) return;
  if (cell.SymbolCode == 0) {
    SaveUndoCell(column, kSlotOccupancy, row);
    RaiseOccupancy(column, row);
  }
  SaveUndoCell(column, slot, row);
  cell.SymbolCode = static_cast<std::int16_t>(code);
  Settings[si::ScoreModified] = 1;
}

namespace {

void MarkModified() { Settings[si::ScoreModified] = 1; }

std::optional<long> WholeNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno != 0 || !std::isfinite(v)) return std::nullopt;
  if (v < INT16_MIN || v > INT16_MAX) return std::nullopt;
  return std::lround(std::nearbyint(v));
}

}  // namespace

bool IsChordSlot(int slot) {
  for (int s : kChordSlots)
    if (s == slot) return true;
  return false;
}

void PutSymbolAllSystems(int column, int slot, int row, int code) {
  if (Settings.Int(si::ClefAddManual) == 0 && column < FirstNoteColumn) {
    const int voices = VoiceCountOrOne();
    const int lastRow = Settings.Int(si::LastRow);
    for (int q = ((row % voices) + voices) % voices; q <= lastRow; q += voices)
      if (ScoreGrid.InRange(column, slot, q)) WriteCellCode(column, slot, q, code);
    RedrawPage(0);
    return;
  }
  if (!ScoreGrid.InRange(column, slot, row)) return;
  ScoreCell& cell = Cell(column, slot, row);
  if (cell.SymbolCode == code) return;
  SaveUndoCell(column, slot, row);
  cell.SymbolCode = static_cast<std::int16_t>(code);
  MarkModified();
}

bool IsDuplicateChordTone(int column, int slot, int row, int degree, int octaveMark) {
  if (degree == 0 || !ScoreGrid.InRange(column, -2, row) || !ScoreGrid.InRange(column, 24, row)) return false;
  for (int i : kChordSlots) {
    if (i == slot) continue;
    if (ScoreGrid.Get(column, i, row).DegreeBit == degree &&
        ScoreGrid.Get(column, i - 1, row).SymbolCode == octaveMark)
      return true;
  }
  return false;
}

void PutCellCodeOrText(int column, int slot, int row, const std::string& value) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  if (const std::optional<long> code = WholeNumber(value)) {
    ScoreCell& cell = Cell(column, slot, row);
    if (cell.SymbolCode == *code) return;
    SaveUndoCell(column, slot, row);
    cell.SymbolCode = static_cast<std::int16_t>(*code);
    MarkModified();
    return;
  }
  auto setText = [&](int s) {
    ScoreCell& cell = Cell(column, s, row);
    if (cell.CellText == value) return;
    SaveUndoCell(column, s, row);
    cell.CellText = value;
    MarkModified();
  };
  setText(slot);
  for (int j = kSlotFirstMusic; j <= kSlotLastMusic; ++j)
    if (ScoreGrid.Get(column, j, row).SymbolCode != 0) setText(j);
}

}  // namespace lor
