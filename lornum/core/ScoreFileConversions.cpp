/*
 * Brings cells in the older encodings to the current one, in place, one cell per call. Cells whose
 * slot or code does not match are left as they are.
 */
#include "lornum/core/ScoreFileConversions.h"

namespace lor::lornum {

void UpgradeOldDurationMark(CellGrid& grid, int column, int slot, int row) {
  ScoreCell& cell = grid.At(column, slot, row);
  if (cell.ValueCode == 0 && (cell.SymbolCode == -1 || (cell.SymbolCode >= 1 && cell.SymbolCode <= 3))) {
    cell.ValueCode = 12;
  }
  if (slot == 0 || slot == 6 || slot == 12 || slot == 18 || slot == 24) {
    // A mark with any other code, 0 included, means 12; code 64 gives 24 and code 67 gives 6.
    std::uint8_t value = 12;
    switch (cell.SymbolCode) {
      case 64: value = 24; break;
      case 65: value = 48; break;
      case 66: value = 96; break;
      case 67: value = 6; break;
      case 68: value = 4; break;
      case 69: value = 3; break;
      default: break;
    }
    grid.At(column, slot - 1, row).ValueCode = value;
    cell.SymbolCode = 0;
  }
}

void UpgradeOldBeamNote(CellGrid& grid, int column, int slot, int row) {
  if (slot != 23) return;
  ScoreCell& cell = grid.At(column, slot, row);
  static constexpr std::uint8_t kRole[] = {0, 1, 3, 2};
  if (cell.SymbolCode >= 1 && cell.SymbolCode <= 3) {
    // Roles 2 and 3 are crossed: code 2 becomes role 3, code 3 role 2.
    cell.BeamRole = kRole[cell.SymbolCode];
    cell.SymbolCode = -1;
  }
}

}  // namespace lor::lornum
