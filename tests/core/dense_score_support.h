#pragma once
// A dense staff score for the score-file tests of both editions: the same
// seed gives the same score, byte for byte once saved by Lorstaff.
#include <random>
#include <string>

#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "render/Coordinates.h"

namespace lor {

inline constexpr int kDenseFirstColumn = 2;
inline constexpr int kDenseLastColumn = 56;

// A score of `voices` voices and rows 0..lastRow whose every row holds
// cells in every music slot and the bar-line slot, with every saved
// field set, texts in Chinese, a percussion voice in a per-bar entry,
// row attributes and lyrics. The same seed gives the same score, in
// either edition: the cells fill the columns of a 57-column row.
// About one cell in `oneIn` is filled.
inline void FillDenseStaffScore(unsigned seed, int voices = 3, int lastRow = 63, int oneIn = 4) {
  std::mt19937 rng(seed);
  // mt19937's sequence is the same everywhere; the distributions are not.
  auto pick = [&rng](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
  ResetScore();
  Settings[si::VoiceCount] = static_cast<float>(voices);
  Settings[si::LastRow] = static_cast<float>(lastRow);
  ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, lastRow + CellGrid::kGrowthRows);
  ScoreTitle = "小夜曲";
  ComposerText = "作曲：某人";
  LyricistText = "作词";
  ReservedTitleText = "副标题";
  MidiExportInfo = {"版权", "作品", "附加"};
  Settings[si::Tempo] = 88;
  Settings[si::BarlinesJoined] = 1;
  ImportedFromMidi = 1;
  FirstLineIndent = 240;
  VoiceLabels[0] = "长笛";
  VoiceLabels[2] = "大提琴";
  Settings[si::LayoutOptions + 7] = 2.5f;
  for (int v = 0; v <= voices; ++v) {
    Settings[si::VoiceProgram + v] = static_cast<float>(pick(0, 127));
    Settings[si::VoiceRowDefault + v] = static_cast<float>(pick(0, 3));
  }
  Settings[si::VoiceIsDrum + voices] = 1;
  Settings[si::ChannelPan + 3] = 20;
  SettingsSetEntry& e = SettingsSet[7];
  // An active entry holds a whole metre, as the voice window stores it.
  e.SetActive = 1;
  e.SetMeterNumerator = 3;
  e.SetMeterDenominator = 4;
  e.SetTempo = 60;
  e.SetIsDrum[2] = 1;
  e.DrumKey(-3, 2) = 35;
  e.DrumKey(44, 2) = 81;
  for (int row = 0; row <= lastRow; ++row) {
    if (row % 5 == 0) LyricsOfRow(row) = "第" + std::to_string(row) + "行，\"歌\"";
    if (row % 7 == 0) {
      RowRecord& r = RowInfo.at(row);
      r.HasAttributes = 1;
      r.RowKind = pick(0, 3);
      r.ExtraHeight = pick(-200, 200);
      r.RowHeight = r.ExtraHeight + 1440;
      r.SystemRowCount = voices;
      r.SystemRowIndex = row % voices;
      r.GroupStyle = pick(0, 3);
      r.UseGroupStyle = pick(0, 1);
    }
    for (int column = kDenseFirstColumn; column <= kDenseLastColumn; ++column) {
      for (int slot = kSlotFirstMusic; slot <= kSlotBarLine; ++slot) {
        if (pick(1, oneIn) != 1) continue;
        ScoreCell& c = ScoreGrid.At(column, slot, row);
        c.SymbolCode = static_cast<std::int16_t>(slot == kSlotBarLine ? kCodeBarLine : pick(1, 300));
        if (c.SymbolCode == 90) c.SymbolCode = 91;
        c.TupletNumber = static_cast<std::uint8_t>(pick(0, 7));
        c.DegreeBit = static_cast<std::uint8_t>(pick(0, 255));
        c.AccidentalCode = static_cast<std::int16_t>(pick(-2, 3));
        c.DotCount = static_cast<std::uint8_t>(pick(0, 2));
        c.ValueCode = static_cast<std::uint8_t>(pick(0, 192));
        c.BeamRole = static_cast<std::uint8_t>(pick(0, 3));
        c.VoiceMode = static_cast<std::uint8_t>(pick(0, 5));
        c.ExtraValue = static_cast<std::int16_t>(pick(-32768, 32767));
        c.StemFlag = static_cast<std::uint8_t>(pick(0, 1));
        if (pick(0, 20) == 0) c.CellText = "文字" + std::to_string(pick(0, 99));
        ++ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode;
      }
    }
  }
}

}  // namespace lor
