// The bar cells of an imported score system by system, for the tests that
// hold every voice of a system to the same bar lines.
#pragma once

#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"

namespace lor::test {

// Per system that holds a bar cell, per voice, the columns of the row's
// bar cells (bar lines and the final bar).
inline std::vector<std::vector<std::vector<int>>> BarCellsOfSystems() {
  const int voices = Settings.Int(si::VoiceCount);
  std::vector<std::vector<std::vector<int>>> systems;
  for (int first = 0; first + voices - 1 <= Settings.Int(si::LastRow); first += voices) {
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(voices));
    bool any = false;
    for (int v = 0; v < voices; ++v)
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
        if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, first + v).SymbolCode)) {
          rows[static_cast<std::size_t>(v)].push_back(column);
          any = true;
        }
    if (any) systems.push_back(rows);
  }
  return systems;
}

}  // namespace lor::test
