#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/Helpers.h"
#include "core/ScoreFileRecords.h"
#include "lornum/core/ScoreFileContent.h"
#include "lornum/core/ScoreFileConversions.h"
#include "marks/ArcTag.h"
#include "platform/ItemFile.h"
#include "platform/Rounding.h"

namespace lor::lornum {

bool ScoreFileVersionOfTag(const std::string& tag, ScoreFileVersion& version) {
  static const std::pair<const char*, ScoreFileVersion> kTags[] = {
      {"jianpu#2.0", ScoreFileVersion::Jianpu20}, {"jianpu#3.0", ScoreFileVersion::Jianpu30},
      {"jianpu#3.1", ScoreFileVersion::Jianpu31}, {"jianpu#4.0", ScoreFileVersion::Jianpu40},
      {"jianpuZuz#5.0", ScoreFileVersion::Zuz50}, {"jianpuZuz#5.1", ScoreFileVersion::Zuz51},
      {"jianpuZuz#6.0", ScoreFileVersion::Zuz60},
  };
  for (const auto& [text, v] : kTags) {
    if (tag == text) {
      version = v;
      return true;
    }
  }
  return false;
}

namespace {

void ReadHeader(ScoreItems& in, ScoreFileContent& f) {
  f.Title = in.Str();
  f.Notice = in.Str();
  f.Extra = in.Str();
  f.VoiceCount = in.Num();
  int voices = RoundHalfEven(std::clamp(f.VoiceCount, -1.0f, 100.0f));
  if (voices < 1 || voices > kMaxVoiceCount) in.Fail("声部数不在 1 到 16 之间。");
  f.HeaderReserved = in.Num();
  f.Tempo = in.Num();
  f.OctaveBase = in.Num();
  f.MeterNumerator = in.Num();
  f.MeterDenominator = in.Num();
  CheckTempoOctaveMetre(in, f.Tempo, f.OctaveBase, f.MeterNumerator, f.MeterDenominator);
  f.LastRow = in.Num();
  int lastRow = RoundHalfEven(std::clamp(f.LastRow, -1.0f, 1.0e6f));
  if (lastRow < 0 || lastRow > kMaxLastRow) in.Fail("乐谱行数超出范围。");
  f.ComposerText = in.Str();
  f.LyricistText = in.Str();
  f.ReservedTitleText = in.Str();
  f.ScoreTitle = in.Str();
  f.BarlinesApart = in.Int();
  for (int i = 13; i <= 26; ++i) in.Str();
  f.ImportedFromMidi = in.Int();
}

void ReadGeometry(ScoreItems& in, ScoreFileContent& f) {
  ScoreFileGeometry& g = f.Geometry;
  g.ColumnCount = in.IntIn(1, kMaxScoreColumns, "每行列数超出范围。");
  g.FirstNoteColumn = in.Int();
  g.NominalColumnWidth = in.Num();
  g.DefaultColumnWidth = in.Num();
  g.Reserved.GeometryValue5 = in.Int();
  g.FirstColumn = in.IntIn(0, g.ColumnCount, "首列超出范围。");
  g.WorkLineWidth = in.Int();
  g.Reserved.GeometryValue8 = in.Int();
  g.WorkBaseLineWidth = in.Int();
  g.WorkSecondMargin = in.Int();
  g.WorkPageHeight = in.Int();
  g.WorkPageWidth = in.Int();
  g.Reserved.GeometryText13 = in.Str();
  g.Reserved.GeometryValue14 = in.Int();
  g.WorkFooterBand = in.Int();
  g.Reserved.GeometryValue16 = in.Int();
  g.PaperOrientation = in.Str();
  g.WorkLeftMargin = in.Int();
  f.HasGeometry = true;
}

void ReadLayout(ScoreItems& in, ScoreFileContent& f) {
  for (int k = 0; k < 40; ++k) {
    f.LayoutValues[k] = in.Num();
    f.VoiceLabels[k] = in.Str();
  }
  f.FirstLineIndent = in.Int();
  f.BackgroundPicture = in.Str();
  f.HasFontSlot4 = IsZuzVersion(f.Version);
  for (int slot = 1; slot <= 8; ++slot) {
    if (slot == 4 && !f.HasFontSlot4) continue;
    ScoreFileFont& font = f.Fonts[slot];
    font.Face = in.Str();
    font.Size = slot == 4 ? static_cast<float>(in.Int()) : in.Num();
    font.Bold = in.Int();
  }
  f.HasLayout = true;
}

bool IsNumbered3x4x(ScoreFileVersion v) {
  return v == ScoreFileVersion::Jianpu30 || v == ScoreFileVersion::Jianpu31 || v == ScoreFileVersion::Jianpu40;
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
    if (f.Version != ScoreFileVersion::Jianpu20) {
      voice.RowDefault = in.WholeNum("声部行设置超出范围。");
      if (IsNumbered3x4x(f.Version) && voice.IsDrum == 1) voice.DrumKey = 1;
    }
    if (f.Version == ScoreFileVersion::Zuz60) voice.Notation = in.Byte("记谱方式超出范围。");
    f.Voices.push_back(voice);
  }
}

void ReadBarEntries(ScoreItems& in, ScoreFileContent& f) {
  const bool rowDefaults = f.Version == ScoreFileVersion::Jianpu40 || IsZuzVersion(f.Version);
  f.BarEntries = lor::ReadBarEntries(in, rowDefaults, IsZuzVersion(f.Version));
  // The numbered 3.x and 4.0 files kept no drum key mode: a percussion
  // voice plays its program's key.
  if (!IsNumbered3x4x(f.Version)) return;
  for (ScoreFileBarEntry& e : f.BarEntries)
    for (int k = 0; k < SettingsSetEntry::kVoices; ++k)
      if (e.SetIsDrum[k] == 1) e.SetDrumKey[k] = 1;
}

void ReadRows(ScoreItems& in, ScoreFileContent& f) { f.Rows = ReadRowRecords(in); }

int CellItemCount(ScoreFileVersion v) {
  switch (v) {
    case ScoreFileVersion::Jianpu20: return 6;
    case ScoreFileVersion::Jianpu30: return 7;
    case ScoreFileVersion::Jianpu31:
    case ScoreFileVersion::Jianpu40: return 9;
    case ScoreFileVersion::Zuz50: return 14;
    case ScoreFileVersion::Zuz51:
    case ScoreFileVersion::Zuz60: return 17;
  }
  return 17;
}

void ReadCell(ScoreItems& in, ScoreFileContent& f) {
  const ScoreFileVersion v = f.Version;
  const int items = CellItemCount(v);
  const int column = in.Int();
  int slot = in.Int();
  ScoreCell read;
  read.TupletNumber = in.Byte("连音数超出范围。");
  read.DegreeBit = in.Byte("音级超出范围。");
  read.SymbolCode = in.Short("符号代码超出范围。");
  const int row = in.Int();
  if (items >= 7) read.CellText = in.Str();
  if (items >= 9) {
    read.AccidentalCode = in.Short("升降号超出范围。");
    read.DotCount = in.Byte("附点数超出范围。");
  }
  if (items >= 14) {
    read.ValueCode = in.Byte("时值超出范围。");
    read.BeamRole = in.Byte("连线组超出范围。");
    read.VoiceMode = in.Byte("声部方式超出范围。");
    read.ExtraValue = in.Short("附加值超出范围。");
    read.StemFlag = in.Byte("符干超出范围。");
  }
  if (items >= 17) {
    read.BeamLineOffset = in.Short("连线偏移超出范围。");
    read.CrossRowMark = in.Byte("跨行标记超出范围。");
    read.ArcFlags = in.Byte("弧线标志超出范围。");
  }

  const std::int16_t codeAsRead = read.SymbolCode;
  if (IsNumbered3x4x(v) && slot == 35) slot = 45;
  if (v == ScoreFileVersion::Jianpu20) {
    if (read.SymbolCode == 58)
      read.SymbolCode = 60;
    else if (read.SymbolCode == 60)
      read.SymbolCode = 58;
  } else if (read.SymbolCode >= 151 && read.SymbolCode <= 171) {
    if (v == ScoreFileVersion::Jianpu30) read.SymbolCode += 850;
    if (v == ScoreFileVersion::Jianpu31) read.SymbolCode += 150;
  }
  // Slots 46 and 47 hold counts and marks that only the program writes.
  if (!f.Grid.InRange(column, slot, row) || slot >= kSlotOccupancy) {
    in.Fail("单元格位置超出乐谱范围。");
  }

  ScoreCell& cell = f.Grid.At(column, slot, row);
  cell.TupletNumber = read.TupletNumber;
  cell.DegreeBit = read.DegreeBit;
  cell.SymbolCode = read.SymbolCode;
  if (items >= 7) cell.CellText = std::move(read.CellText);
  if (items >= 9) {
    cell.AccidentalCode = read.AccidentalCode;
    cell.DotCount = read.DotCount;
  }
  if (items >= 14) {
    cell.ValueCode = read.ValueCode;
    cell.BeamRole = read.BeamRole;
    cell.VoiceMode = read.VoiceMode;
    cell.ExtraValue = read.ExtraValue;
    cell.StemFlag = read.StemFlag;
  }
  if (items >= 17) {
    cell.BeamLineOffset = read.BeamLineOffset;
    cell.CrossRowMark = read.CrossRowMark;
    cell.ArcFlags = read.ArcFlags;
  }

  if (!IsZuzVersion(v)) {
    UpgradeOldDurationMark(f.Grid, column, slot, row);
    UpgradeOldBeamNote(f.Grid, column, slot, row);
  }
  if (IsNumbered3x4x(v) && codeAsRead == 90) {
    if (!cell.CellText.empty()) {
      if (v != ScoreFileVersion::Jianpu40) cell.CellText += "~False~False~";
      cell.CellText += std::to_string(cell.TupletNumber);
    }
    f.TitleFromFileName = true;
  }

  if (IsZuzVersion(v) && !cell.CellText.empty()) {
    f.LargestArcPair = std::max(f.LargestArcPair, ArcPairNumberOfItems(cell.CellText));
  }
  if (slot == kSlotBarLine && IsBarLineCode(cell.SymbolCode) == 0) {
    f.Grid.At(column, kSlotLastMusic, row).SymbolCode = cell.SymbolCode;
    cell.SymbolCode = 0;
  }
  if (!IsZuzVersion(v) && cell.SymbolCode == 90) cell.CellText += "~false~false~";
  ScoreCell& count = f.Grid.At(column, kSlotOccupancy, row);
  count.SymbolCode = static_cast<std::int16_t>(count.SymbolCode + 1);
}

void ReadScore(ScoreItems& in, const ScoreFileShape& shape, ScoreFileContent& f) {
  if (!ScoreFileVersionOfTag(in.Str(), f.Version)) {
    throw ScoreFileDamaged{"这不是本程序能读的乐曲文件。"};
  }
  const ScoreFileVersion v = f.Version;
  ReadHeader(in, f);
  if (v == ScoreFileVersion::Zuz60) ReadGeometry(in, f);

  f.FirstColumn = f.HasGeometry ? f.Geometry.FirstColumn : shape.FirstColumn;
  f.ColumnCount = f.HasGeometry ? f.Geometry.ColumnCount : shape.ColumnCount;
  if (v == ScoreFileVersion::Jianpu20) f.ColumnCount = 77;
  const int lastRow = RoundHalfEven(f.LastRow);
  f.Grid.Create(f.FirstColumn - 2, f.ColumnCount + 2, lastRow + 1 + CellGrid::kGrowthRows);

  if (v == ScoreFileVersion::Jianpu40 || IsZuzVersion(v)) ReadLayout(in, f);
  ReadVoices(in, f);
  if (v != ScoreFileVersion::Jianpu20) ReadBarEntries(in, f);
  if (v == ScoreFileVersion::Jianpu40 || IsZuzVersion(v)) ReadRows(in, f);
  for (float& pan : f.Pans) pan = in.Num();
  f.Lyrics.reserve(static_cast<std::size_t>(lastRow) + 1);
  for (int row = 0; row <= lastRow; ++row) {
    std::string text = in.Str();
    f.Lyrics.push_back(IsNumbered3x4x(v) ? NormaliseTextBlock(text) : std::move(text));
  }
  // Blank lines between the cell records are no cells.
  for (in.SkipBlankLines(); !in.AtEnd(); in.SkipBlankLines()) ReadCell(in, f);
}

}  // namespace

bool ParseScoreFile(std::string bytes, const ScoreFileShape& shape, ScoreFileContent& out, std::string& error) {
  out = ScoreFileContent{};
  ScoreItems in(std::move(bytes));
  try {
    ReadScore(in, shape, out);
  } catch (const ScoreFileDamaged& damaged) {
    error = damaged.what;
    out = ScoreFileContent{};
    return false;
  }
  return true;
}

}  // namespace lor::lornum
