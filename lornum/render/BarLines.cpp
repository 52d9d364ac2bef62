// Lornum's bar numbering, run by the page redraw before any bar is drawn
// and by the MIDI-file export.
#include "marks/BarLines.h"

#include <algorithm>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"

namespace lor {

namespace {

bool IsNumberedBar(std::int16_t code) { return code == 4 || (code >= 241 && code <= 251); }

}  // namespace

void NumberBars() {
  if (ScoreGrid.InRange(FirstColumn, 45, 0)) {
    ScoreCell& start = ScoreGrid.At(FirstColumn, 45, 0);
    // Only an empty cell raises the column's count in slot 46, so running this again does not
    // count the start bar twice.
    if (start.SymbolCode == 0) ScoreGrid.At(FirstColumn, 46, 0).SymbolCode += 1;
    // Code 253 lies outside the numbered codes, so the start bar keeps 0 and takes no number.
    start.SymbolCode = 253;
    start.PlayLength = 0;
  }
  // At least 1, or the row loop below would never advance.
  const std::int32_t voices = std::max(1, Settings.Int(si::VoiceCount));
  const std::int32_t lastRow = Settings.Int(si::LastRow);
  std::int32_t inForce = 0;
  for (std::int32_t j = voices - 1; j <= lastRow; j += voices) {
    for (std::int32_t c = FirstColumn; c < ColumnCount; ++c) {
      if (!ScoreGrid.InRange(c, 46, j)) continue;
      if (ScoreGrid.Get(c, 46, j).SymbolCode == 0 || !IsNumberedBar(ScoreGrid.Get(c, 45, j).SymbolCode)) continue;
      // Counting goes on from the value the counter holds on entry.
      Settings[si::BarCounter] += 1;
      const float number = Settings[si::BarCounter];
      const std::int32_t n = RoundHalfEven(number);
      for (std::int32_t i = j; i > j - voices && i >= ScoreGrid.RowLo(); --i) {
        ScoreGrid.At(c, 45, i).PlayLength = number;
        if (n >= 0 && n <= SettingsSetTable::kLast) {
          // The last write wins: with 4 voices and j = 7, rows 7 to 4 are visited and BarRow ends
          // as 4.
          SettingsSet[n].BarColumn = c;
          SettingsSet[n].BarSlot = 45;
          SettingsSet[n].BarRow = i;
        }
      }
      if (n < 0 || n > SettingsSetTable::kLast) continue;
      // If entry 3 is active and 4 and 5 are not, both inherit from 3; before any active entry
      // they get 0.
      if (SettingsSet[n].SetActive == 1)
        inForce = n;
      else
        SettingsSet[n].InheritFrom = inForce;
    }
  }
}

}  // namespace lor
