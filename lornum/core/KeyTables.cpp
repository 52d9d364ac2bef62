#include "lornum/core/KeyTables.h"

#include "core/Initialisation.h"

namespace lor::lornum {

void FillSymbolGlyphTable() {
  struct Row {
    int code, x, y, glyph;
  };
  static constexpr Row kRows[] = {
      {973, 6, 15, 93},  {974, 6, 15, 93},  {975, 6, 15, 78},  {976, 6, 15, 120}, {977, -5, -5, 120},
      {1001, 6, 15, 59}, {1002, 6, 15, 58}, {1003, 6, 15, 57}, {1004, 6, 15, 60}, {1005, 6, 15, 61},
      {1006, 6, 15, 65}, {1007, 6, 15, 62}, {1008, 6, 15, 63}, {1009, 6, 15, 64}, {1010, 6, 15, 66},
      {1011, 6, 5, 75},  {1012, 6, 15, 89}, {1013, 6, 15, 77}, {1014, 6, 15, 76}, {1015, 6, 15, 80},
      {1016, 6, 15, 83}, {1017, 6, 15, 84}, {1018, 6, 15, 85}, {1019, 6, 15, 86}, {1020, 6, 15, 110},
  };
  SymbolGlyphTable.Clear();
  for (const Row& r : kRows) SymbolGlyphTable.Set(r.code, SymbolGlyph{r.x, r.y, r.glyph});
}

void BuildToolbarOfKey() {
  for (int n = ToolbarKeyArray::kFirst; n <= ToolbarKeyArray::kLast; ++n) {
    int bar;
    if (n <= -20)
      bar = 32;
    else if (n <= -10)
      bar = 31;
    else if (n <= 0)
      bar = 30;
    else if (n <= 24)
      bar = 0;
    else if (n <= 48)
      bar = 1;
    else if (n <= 72)
      bar = 2;
    else
      bar = 3 + (n - 101) / 20;  // truncates toward zero
    ToolbarOfKey[n] = bar;
  }
  // Buttons that sit on another toolbar than their number's range says;
  // a later entry wins.
  struct Single {
    int first, last, bar;
  };
  static constexpr Single kSingles[] = {
      {73, 77, 0}, {78, 79, 1}, {80, 81, 2}, {13, 13, 1}, {21, 23, 2},   {43, 44, 0},
      {55, 56, 0}, {11, 12, 1}, {24, 24, 0}, {38, 38, 0}, {100, 100, 2}, {73, 77, 0},
      {78, 79, 1}, {80, 82, 2}, {83, 83, 1}, {84, 85, 0}, {86, 87, 1},   {99, 99, 2},
  };
  for (const Single& s : kSingles)
    for (int n = s.first; n <= s.last; ++n) ToolbarOfKey[n] = s.bar;
}

}  // namespace lor::lornum
