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
#include "tests/TempFolder.h"

#include <benchmark/benchmark.h>

namespace lor {

using namespace lornum;
namespace {

// Removed when the program ends.
const test::TempFolder& BenchmarkFolder() {
  static const test::TempFolder folder("lor_scorefile_benchmark");
  return folder;
}

// The score is built and saved on the first call only; later calls return the stored path. That
// first call also leaves the long score in the globals, which BM_SaveLongScore then writes, so
// nothing may reset them in between.
std::string LongScorePath() {
  static const std::string path = [] {
    InitGlobals();
    ResetScore();
    // Rows count from 0, so 500 systems of 4 voices end at row 1999. The grid must have its rows
    // before the loop writes to them.
    const int lastRow = 500 * 4 - 1;
    Settings[si::VoiceCount] = 4;
    Settings[si::LastRow] = static_cast<float>(lastRow);
    ScoreGrid.ResizeRows(lastRow + 1 + CellGrid::kGrowthRows);
    ScoreTitle = "长曲";
    for (int row = 0; row <= lastRow; ++row) {
      LyricsOfRow(row) = "一二三四五六七八九十\r第二段歌词";
      for (int column = FirstColumn + 1; column < ColumnCount; ++column) {
        // Offsets 5, 10, 15 and so on from FirstColumn become bar lines, which leaves four columns
        // of two-note chords between them.
        if ((column - FirstColumn) % 5 == 0) {
          ScoreGrid.At(column, kSlotBarLine, row).SymbolCode = kCodeBarLine;
          continue;
        }
        for (int slot : {11, 17}) {
          ScoreCell& c = ScoreGrid.At(column, slot, row);
          c.SymbolCode = kCodeNumberedNote;
          // One of seven bits: column 9 gives 9 % 7 = 2, so 1 << 2 = 4.
          c.DegreeBit = static_cast<std::uint8_t>(1 << (column % 7));
          c.ValueCode = 24;
          c.BeamRole = static_cast<std::uint8_t>(1 + column % 3);
        }
        if (column % 9 == 0) ScoreGrid.At(column, 17, row).CellText = "~延音头~0007~U~-0.00~0.00~-0.00~0.00";
      }
    }
    const std::string file = (BenchmarkFolder() / "long.mjp").string();
    SaveScoreFile(file);
    return file;
  }();
  return path;
}

void BM_SaveLongScore(benchmark::State& state) {
  // Fetched ahead of the loop so that building the score is not timed.
  const std::string path = LongScorePath();
  for (auto _ : state) benchmark::DoNotOptimize(SaveScoreFile(path));
}
BENCHMARK(BM_SaveLongScore)->Unit(benchmark::kMillisecond);

void BM_LoadLongScore(benchmark::State& state) {
  const std::string path = LongScorePath();
  for (auto _ : state) benchmark::DoNotOptimize(LoadScoreFile(path));
}
BENCHMARK(BM_LoadLongScore)->Unit(benchmark::kMillisecond);

// Saving lyrics made of characters GBK cannot hold: grows linearly with
// their number (the fitted complexity is printed as O(N)).
void BM_SaveUnencodableLyrics(benchmark::State& state) {
  InitGlobals();
  ResetScore();
  std::string lyric;
  // Each pass adds one character of four bytes, so N counts characters and not bytes.
  for (int i = 0; i < state.range(0); ++i) lyric += "\xF0\x9F\x8E\xB5";
  LyricsOfRow(0) = lyric;
  for (auto _ : state) benchmark::DoNotOptimize(BuildScoreFile());
  state.SetComplexityN(state.range(0));
}
// The sizes double, so linear work doubles the time from step to step, where quadratic work would
// multiply it by four.
BENCHMARK(BM_SaveUnencodableLyrics)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32000)
    ->Arg(64000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Reading a score whose cell records are separated by runs of blank lines:
// grows linearly with the bytes of blank lines.
void BM_ReadBlankLinesBetweenCells(benchmark::State& state) {
  InitGlobals();
  ResetScore();
  for (int column = FirstNoteColumn; column < FirstNoteColumn + 8; ++column) {
    ScoreGrid.At(column, 17, 0).SymbolCode = kCodeNumberedNote;
  }
  const std::string bytes = BuildScoreFile();
  const std::size_t cells = bytes.find(std::to_string(FirstNoteColumn) + ",17,");
  // Eight records share the blank bytes: 80 * 1024 gives 10240 after each one.
  const std::string blank(static_cast<std::size_t>(state.range(0)) / 8, '\n');
  std::string spaced = bytes.substr(0, cells);
  // Copies one record with its CR LF, then the run of blanks. Each record must end in CR LF: a
  // failed find plus 2 would wrap round to 1 and start again near the top.
  for (std::size_t at = cells, next; at < bytes.size(); at = next) {
    next = bytes.find("\r\n", at) + 2;
    spaced += bytes.substr(at, next - at) + blank;
  }
  for (auto _ : state) {
    ScoreFileContent content;
    std::string error;
    benchmark::DoNotOptimize(ParseScoreFile(spaced, ScoreFileShape{}, content, error));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadBlankLinesBetweenCells)
    ->Arg(80 * 1024)
    ->Arg(160 * 1024)
    ->Arg(320 * 1024)
    ->Arg(640 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace lor
