/*
 * Turns the bytes of a score file of any known version into a ScoreFileContent. ReadScore takes
 * the items strictly in file order: the version tag comes first, because it decides which sections
 * follow and how long a cell record is, and the header next, because its counts size the grid and
 * the loops. The cell records come last and run to the end of the file; ReadCell converts each one
 * as it stores it. Items are known only by position, so one read too many or too few shifts
 * everything after it.
 */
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

// Leaves version untouched when no tag matches, so the caller must test the result first.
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
  ReadScoreFileHeader(in, f.Header, [&f](ScoreItems& items) { f.BarlinesApart = items.Int(); });
}

void ReadGeometry(ScoreItems& in, ScoreFileContent& f) {
  ScoreFileGeometry& g = f.Geometry;
  // Read with a limit because it bounds FirstColumn below and later sizes the grid.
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
  ReadScoreFileLayout(in, f.Layout);
  // Slot 4 is in the file only from 5.0 on; for 4.0 the loop must skip it without reading, or the
  // fonts after it would take the wrong items. Its size is a whole number, unlike the others.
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
  // The count is the last voice's index: 3 reads four voices, 0 to 3.
  const int last = RoundHalfEven(f.Header.VoiceCount);
  for (int v = 0; v <= last; ++v) {
    ScoreFileVoice voice{ReadScoreFileVoice(in, f.Version != ScoreFileVersion::Jianpu20)};
    if (IsNumbered3x4x(f.Version) && voice.IsDrum == 1) voice.DrumKey = 1;
    // Only 6.0 records carry this byte; voices of older files keep Notation 0.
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

// Items in one cell record. Of the 17, ReadCell takes the last three itself, after the shared
// reader.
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
  ScoreFileCellItems record = ReadScoreFileCellItems(in, items);
  const int column = record.Column;
  int slot = record.Slot;
  const int row = record.Row;
  ScoreCell& read = record.Read;
  if (items >= 17) {
    read.BeamLineOffset = in.Short("连线偏移超出范围。");
    read.CrossRowMark = in.Byte("跨行标记超出范围。");
    read.ArcFlags = in.Byte("弧线标志超出范围。");
  }

  // Kept because the steps below can renumber or clear the code, while the title test needs the
  // one in the file.
  const std::int16_t codeAsRead = read.SymbolCode;
  // Moved before the range check and the store, so both work with the current slot.
  if (IsNumbered3x4x(v) && slot == 35) slot = 45;
  // 2.0 had codes 58 and 60 the other way round. The else-if keeps the swap in one pass, so a code
  // is not swapped back.
  if (v == ScoreFileVersion::Jianpu20) {
    if (read.SymbolCode == 58)
      read.SymbolCode = 60;
    else if (read.SymbolCode == 60)
      read.SymbolCode = 58;
  } else if (read.SymbolCode >= 151 && read.SymbolCode <= 171) {
    // The same range moved twice: 160 becomes 1010 from a 3.0 file and 310 from a 3.1 file. Later
    // versions keep the code as read.
    if (v == ScoreFileVersion::Jianpu30) read.SymbolCode += 850;
    if (v == ScoreFileVersion::Jianpu31) read.SymbolCode += 150;
  }
  // Slots 46 and 47 hold counts and marks that only the program writes.
  if (!f.Grid.InRange(column, slot, row) || slot >= kSlotOccupancy) {
    in.Fail("单元格位置超出乐谱范围。");
  }

  ScoreCell& cell = f.Grid.At(column, slot, row);
  StoreScoreFileCellItems(cell, read, items);
  if (items >= 17) {
    cell.BeamLineOffset = read.BeamLineOffset;
    cell.CrossRowMark = read.CrossRowMark;
    cell.ArcFlags = read.ArcFlags;
  }

  // Both conversions work on the grid, so the cell must be stored first; a duration mark also
  // changes the cell one slot above it.
  if (!IsZuzVersion(v)) {
    UpgradeOldDurationMark(f.Grid, column, slot, row);
    UpgradeOldBeamNote(f.Grid, column, slot, row);
  }
  if (IsNumbered3x4x(v) && codeAsRead == 90) {
    // With text "abc" and tuplet number 2, 3.0 and 3.1 give "abc~False~False~2" and 4.0 gives
    // "abc2". An empty text stays empty here but still sets the title flag.
    if (!cell.CellText.empty()) {
      if (v != ScoreFileVersion::Jianpu40) cell.CellText += "~False~False~";
      cell.CellText += std::to_string(cell.TupletNumber);
    }
    f.TitleFromFileName = true;
  }

  // Keeps a running maximum over the file's cells: pair numbers 3, 7 and 5 leave 7.
  if (IsZuzVersion(v) && !cell.CellText.empty()) {
    f.LargestArcPair = std::max(f.LargestArcPair, ArcPairNumberOfItems(cell.CellText));
  }
  SettleScoreFileCell(f.Grid, column, slot, row);
  if (!IsZuzVersion(v) && cell.SymbolCode == 90) cell.CellText += "~false~false~";
}

void ReadScore(ScoreItems& in, const ScoreFileShape& shape, ScoreFileContent& f) {
  if (!ScoreFileVersionOfTag(in.Str(), f.Version)) {
    throw ScoreFileDamaged{"这不是本程序能读的乐曲文件。"};
  }
  const ScoreFileVersion v = f.Version;
  ReadHeader(in, f);
  if (v == ScoreFileVersion::Zuz60) ReadGeometry(in, f);

  // Only 6.0 files have the geometry line; the others take the caller's shape, except that 2.0 is
  // fixed at 77 columns whatever the shape says.
  f.FirstColumn = f.HasGeometry ? f.Geometry.FirstColumn : shape.FirstColumn;
  f.ColumnCount = f.HasGeometry ? f.Geometry.ColumnCount : shape.ColumnCount;
  if (v == ScoreFileVersion::Jianpu20) f.ColumnCount = 77;
  const int lastRow = RoundHalfEven(f.Header.LastRow);
  // Two spare columns on either side: the default shape, 2 and 57, gives columns 0 to 59. The grid
  // must exist before the first ReadCell, which checks each position against it.
  f.Grid.Create(f.FirstColumn - 2, f.ColumnCount + 2, lastRow + 1 + CellGrid::kGrowthRows);

  if (v == ScoreFileVersion::Jianpu40 || IsZuzVersion(v)) ReadLayout(in, f);
  ReadVoices(in, f);
  if (v != ScoreFileVersion::Jianpu20) ReadBarEntries(in, f);
  if (v == ScoreFileVersion::Jianpu40 || IsZuzVersion(v)) ReadRows(in, f);
  for (float& pan : f.Pans) pan = in.WholeNum("声像超出范围。");
  // LastRow is inclusive, so a value of 9 means ten lyric items.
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
  // Emptied first because reading appends to vectors and raises maxima, and again on failure so
  // that the caller does not see a half-read score.
  out = ScoreFileContent{};
  if (ReadScoreFileItems(std::move(bytes), [&](ScoreItems& in) { ReadScore(in, shape, out); }, error)) return true;
  out = ScoreFileContent{};
  return false;
}

}  // namespace lor::lornum
