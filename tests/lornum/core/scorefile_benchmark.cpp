// Loading and saving a long score: 500 systems of 4 voices, every row filled.
#include <filesystem>
#include <string>

#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ScoreFile.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "lornum/core/ScoreFileContent.h"

#include <benchmark/benchmark.h>

namespace lor {

using namespace lornum;
namespace {

std::string LongScorePath() {
  static const std::string path = [] {
    InitGlobals();
    ResetScore();
    const int lastRow = 500 * 4 - 1;
    Settings[si::VoiceCount] = 4;
    Settings[si::LastRow] = static_cast<float>(lastRow);
    ScoreGrid.ResizeRows(lastRow + 1 + CellGrid::kGrowthRows);
    ScoreTitle = "长曲";
    for (int row = 0; row <= lastRow; ++row) {
      LyricsOfRow(row) = "一二三四五六七八九十\r第二段歌词";
      for (int column = FirstColumn + 1; column < ColumnCount; ++column) {
        if ((column - FirstColumn) % 5 == 0) {
          ScoreGrid.At(column, kSlotBarLine, row).SymbolCode = kCodeBarLine;
          continue;
        }
        for (int slot : {11, 17}) {
          ScoreCell& c = ScoreGrid.At(column, slot, row);
          c.SymbolCode = kCodeNumberedNote;
          c.DegreeBit = static_cast<std::uint8_t>(1 << (column % 7));
          c.ValueCode = 24;
          c.BeamRole = static_cast<std::uint8_t>(1 + column % 3);
        }
        if (column % 9 == 0) ScoreGrid.At(column, 17, row).CellText = "~延音头~0007~U~-0.00~0.00~-0.00~0.00";
      }
    }
    const std::string file = (std::filesystem::temp_directory_path() / "lor_scorefile_benchmark.mjp").string();
    SaveScoreFile(file);
    return file;
  }();
  return path;
}

void BM_SaveLongScore(benchmark::State& state) {
  const std::string path = LongScorePath();
  for (auto _ : state) benchmark::DoNotOptimize(SaveScoreFile(path));
}
BENCHMARK(BM_SaveLongScore)->Unit(benchmark::kMillisecond);

void BM_LoadLongScore(benchmark::State& state) {
  const std::string path = LongScorePath();
  for (auto _ : state) benchmark::DoNotOptimize(LoadScoreFile(path));
}
BENCHMARK(BM_LoadLongScore)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lor
