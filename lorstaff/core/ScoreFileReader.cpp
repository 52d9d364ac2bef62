// Lorstaff's score-file reader: the file of version "jianpuZuz#5.0" read
// and checked in full before anything of the current score changes.
#include <algorithm>
#include <string>
#include <utility>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreLimits.h"
#include "lorstaff/core/ScoreFileContent.h"
#include "marks/ArcTag.h"
#include "platform/Rounding.h"

namespace lor::lorstaff {

namespace {

constexpr std::int16_t kCodeTextObject = 90;
constexpr const char* kTextObjectStyleFields = "~false~false~";

void ReadHeader(ScoreItems& in, ScoreFileContent& f) {
  f.WorkName = in.Str();
  f.Copyright = in.Str();
  f.Extra = in.Str();
  f.VoiceCount = in.Num();
  const int voices = RoundHalfEven(std::clamp(f.VoiceCount, -1.0f, 100.0f));
  if (voices < 1 || voices > kMaxVoiceCount) in.Fail("声部数不在 1 到 16 之间。");
  f.HeaderReserved = in.Num();
  f.Tempo = in.Num();
  f.OctaveBase = in.Num();
  f.MeterNumerator = in.Num();
  f.MeterDenominator = in.Num();
  CheckTempoOctaveMetre(in, f.Tempo, f.OctaveBase, f.MeterNumerator, f.MeterDenominator);
  f.LastRow = in.Num();
  const int lastRow = RoundHalfEven(std::clamp(f.LastRow, -1.0f, 1.0e6f));
  if (lastRow < 0 || lastRow > kMaxLastRow) in.Fail("乐谱行数超出范围。");
  f.ComposerText = in.Str();
  f.LyricistText = in.Str();
  f.ExtraTitleText = in.Str();
  f.ScoreTitle = in.Str();
  f.BarlinesJoined = in.Num();
  for (int item = 13; item <= 26; ++item) in.Str();
  f.ImportedFromMidi = in.Int();
}

void ReadLayout(ScoreItems& in, ScoreFileContent& f) {
  for (int k = 0; k < 40; ++k) {
    f.LayoutValues[k] = in.Num();
    f.VoiceLabels[k] = in.Str();
  }
  f.FirstLineIndent = in.Int();
  f.BackgroundPicture = in.Str();
  for (int slot = 1; slot <= 8; ++slot) {
    ScoreFileFont& font = f.Fonts[slot];
    font.Face = in.Str();
    font.Size = in.IntIn(0, 1000, "字号超出范围。");
    font.Bold = in.Int();
  }
}

void ReadVoices(ScoreItems& in, ScoreFileContent& f) {
  const int last = RoundHalfEven(f.VoiceCount);
  for (int v = 0; v <= last; ++v) {
    ScoreFileVoice voice;
    voice.Program = in.WholeNum("音色超出范围。");
    voice.Volume = in.WholeNum("音量超出范围。");
    voice.BeatAccent = in.WholeNum("强弱超出范围。");
    voice.DrumKey = in.WholeNum("打击乐键超出范围。");
    voice.IsDrum = in.WholeNum("打击乐标志超出范围。");
    voice.RowDefault = in.WholeNum("声部行设置超出范围。");
    f.Voices.push_back(voice);
  }
}

void ReadCell(ScoreItems& in, ScoreFileContent& f) {
  const int column = in.Int();
  const int slot = in.Int();
  ScoreCell read;
  read.TupletNumber = in.Byte("连音数超出范围。");
  read.DegreeBit = in.Byte("音级超出范围。");
  read.SymbolCode = in.Short("符号代码超出范围。");
  const int row = in.Int();
  read.CellText = in.Str();
  read.AccidentalCode = in.Short("升降号超出范围。");
  read.DotCount = in.Byte("附点数超出范围。");
  read.ValueCode = in.Byte("时值超出范围。");
  read.BeamRole = in.Byte("连线组超出范围。");
  read.VoiceMode = in.Byte("声部方式超出范围。");
  read.ExtraValue = in.Short("附加值超出范围。");
  read.StemFlag = in.Byte("符干超出范围。");
  // The writer stores rows 0..LastRow and slots -3..45 only; the counts,
  // marks and lyrics above are the program's own.
  if (!f.Grid.InRange(column, slot, row) || row < 0 || slot < kSlotFirstMusic || slot > kSlotBarLine) {
    in.Fail("单元格位置超出乐谱范围。");
  }

  ScoreCell& cell = f.Grid.At(column, slot, row);
  cell.TupletNumber = read.TupletNumber;
  cell.DegreeBit = read.DegreeBit;
  cell.SymbolCode = read.SymbolCode;
  cell.CellText = std::move(read.CellText);
  cell.AccidentalCode = read.AccidentalCode;
  cell.DotCount = read.DotCount;
  cell.ValueCode = read.ValueCode;
  cell.BeamRole = read.BeamRole;
  cell.VoiceMode = read.VoiceMode;
  cell.ExtraValue = read.ExtraValue;
  cell.StemFlag = read.StemFlag;

  if (!cell.CellText.empty()) f.LargestArcPair = std::max(f.LargestArcPair, ArcPairNumberOfItems(cell.CellText));
  // A mark stored in the bar-line slot belongs in the slot above it.
  if (slot == kSlotBarLine && IsBarLineCode(cell.SymbolCode) == 0) {
    f.Grid.At(column, kSlotLastMusic, row).SymbolCode = cell.SymbolCode;
    cell.SymbolCode = 0;
  }
  ScoreCell& text = f.Grid.At(column, slot, row);
  if (text.SymbolCode == kCodeTextObject && TextObjectLacksStyleFields(text.CellText)) {
    text.CellText += kTextObjectStyleFields;
  }
  ScoreCell& count = f.Grid.At(column, kSlotOccupancy, row);
  count.SymbolCode = static_cast<std::int16_t>(count.SymbolCode + 1);
}

void ReadScore(ScoreItems& in, ScoreFileContent& f) {
  if (in.Str() != kScoreFileTag) {
    throw ScoreFileDamaged{"这不是五线谱乐曲文件（jianpuZuz#5.0），本程序不能读它。"};
  }
  ReadHeader(in, f);
  const int lastRow = RoundHalfEven(f.LastRow);
  f.Grid.Create(FirstColumn - 2, ColumnCount + 2, lastRow + 1 + CellGrid::kGrowthRows);
  ReadLayout(in, f);
  ReadVoices(in, f);
  f.BarEntries = ReadBarEntries(in, true, true);
  f.Rows = ReadRowRecords(in);
  for (float& pan : f.Pans) pan = in.Num();
  f.Lyrics.reserve(static_cast<std::size_t>(lastRow) + 1);
  for (int row = 0; row <= lastRow; ++row) f.Lyrics.push_back(in.Str());
  while (!in.AtEnd()) ReadCell(in, f);
}

}  // namespace

bool TextObjectLacksStyleFields(const std::string& text) { return std::count(text.begin(), text.end(), '~') < 3; }

bool ParseScoreFile(std::string bytes, ScoreFileContent& out, std::string& error) {
  out = ScoreFileContent{};
  ScoreItems in(std::move(bytes));
  try {
    ReadScore(in, out);
  } catch (const ScoreFileDamaged& damaged) {
    error = damaged.what;
    out = ScoreFileContent{};
    return false;
  }
  return true;
}

}  // namespace lor::lorstaff
