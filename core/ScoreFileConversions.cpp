/*
 * Brings cell codes and arc texts of old score files to the current form, one cell or text per
 * call. The two upgrades change the grid in place; ArcPairNumberOfText just reads its text.
 */
#include "core/ScoreFileConversions.h"

namespace lor {

void UpgradeOldDurationMark(CellGrid& grid, int column, int slot, int row) {
  ScoreCell& cell = grid.At(column, slot, row);
  if (cell.ValueCode == 0 && (cell.SymbolCode == -1 || (cell.SymbolCode >= 1 && cell.SymbolCode <= 3))) {
    cell.ValueCode = 12;
  }
  // A mark in these slots sets the value of the cell one slot below and is then cleared: code 65
  // in slot 6 gives slot 5 the value 48. Other codes, 0 included, write 12.
  if (slot == 0 || slot == 6 || slot == 12 || slot == 18 || slot == 24) {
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
  // Codes 2 and 3 change places: code 2 becomes role 3.
  static constexpr std::uint8_t kRole[] = {0, 1, 3, 2};
  if (cell.SymbolCode >= 1 && cell.SymbolCode <= 3) {
    cell.BeamRole = kRole[cell.SymbolCode];
    // Not 0, because WriteCellRecords leaves out cells whose code is 0.
    cell.SymbolCode = -1;
  }
}

namespace {

// The leading decimal number of a text: optional sign, digits, period;
// 0 when there is none.
std::int32_t LeadingNumber(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  // The bound stops at nine digits, at most 999999999, which fits 32 bits.
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000000) {
    value = value * 10 + (text[i++] - '0');
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

std::int32_t ArcPairNumberOfText(const std::string& text) {
  static const char* const kTags[] = {"~圆滑头", "~延音头", "~连音头",
                                      "~圆滑尾", "~延音尾", "~连音尾"};
  std::int32_t pair = 0;
  for (const char* tag : kTags) {
    std::string t = tag;
    std::size_t at = text.find(t);
    if (at == std::string::npos) continue;
    std::size_t digits = at + t.size() + 1;  // past the "~" after the tag
    if (digits >= text.size()) continue;
    std::int32_t n = LeadingNumber(text.substr(digits, 4));
    // With several tags the last in table order wins; a zero keeps the earlier number.
    if (n != 0) pair = n;
  }
  return pair;
}

}  // namespace lor
