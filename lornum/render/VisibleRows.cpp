// Lornum's removal of a voice's rows (CompactRowsForVoices).
#include "render/VisibleRows.h"

#include <algorithm>

#include "core/CoreHooks.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"

namespace lor {

// Takes one voice out of every system by moving the kept rows up in place, then closes the same
// gap in the per-voice settings. A score of one voice is left untouched, so at least one voice
// remains.
void CompactRowsForVoices(std::int32_t dialogRowIndex) {
  const std::int32_t voices = std::max(1, VoiceCountNow());
  if (voices <= 1) return;
  // The dialog counts from the first shown row: dialog row 1 with first shown row 3 and 3 voices
  // gives 4 % 3, voice 1.
  const std::int32_t removed = (dialogRowIndex + Settings.Int(si::FirstShownRow)) % voices;
  const std::int32_t lastRow = Settings.Int(si::LastRow);
  std::int32_t dst = -1;
  for (std::int32_t i = 0; i <= lastRow; ++i) {
    // dst never passes i, so a row is read before a later one overwrites it. With 3 voices and
    // voice 1 removed, rows 0, 2, 3, 5 land on 0, 1, 2, 3.
    ++dst;
    if (i % voices == removed) {
      --dst;
      continue;
    }
    for (std::int32_t c = FirstColumn; c <= ColumnCount; ++c) {
      for (int s = -3; s <= 57; ++s) {
        if (!ScoreGrid.InRange(c, s, i) || !ScoreGrid.InRange(c, s, dst)) continue;
        const ScoreCell from = ScoreGrid.Get(c, s, i);
        ScoreCell& to = ScoreGrid.At(c, s, dst);
        to.SymbolCode = from.SymbolCode;
        to.CellText = from.CellText;
        to.TupletNumber = from.TupletNumber;
        to.DegreeBit = from.DegreeBit;
        to.PlayLength = from.PlayLength;
        to.ExtraValue = from.ExtraValue;
        to.DotCount = from.DotCount;
        to.ValueCode = from.ValueCode;
      }
    }
  }
  std::int32_t kept = -1;
  // Ascending order matters here too: slot kept is at most v, so no value is lost before it is
  // moved.
  for (std::int32_t v = 0; v <= 20; ++v) {
    ++kept;
    if (v == removed) {
      --kept;
      continue;
    }
    Settings[si::VoiceRowDefault + kept] = Settings[si::VoiceRowDefault + v];
    for (int e = 0; e <= 2000; ++e) {
      SettingsSetEntry& entry = SettingsSet[e];
      if (entry.SetActive != 1) continue;
      entry.SetBeatAccent[kept] = entry.SetBeatAccent[v];
      entry.SetProgram[kept] = entry.SetProgram[v];
      entry.SetDrumKey[kept] = entry.SetDrumKey[v];
      entry.SetIsDrum[kept] = entry.SetIsDrum[v];
      entry.SetVolume[kept] = entry.SetVolume[v];
    }
  }
  Settings[si::VoiceCount] = static_cast<float>(voices - 1);
}

}  // namespace lor
