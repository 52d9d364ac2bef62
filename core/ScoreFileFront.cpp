/*
 * Carries the shared front items and cell fields of a score file between its item stream and the
 * program's globals. The read functions fill plain structs and leave the globals alone, the apply
 * functions copy those structs into Settings and its neighbours, and the write functions emit the
 * items in the order the readers take them, so reader and writer must change together. A refusal
 * travels as a ScoreFileDamaged exception until ReadScoreFileItems turns it into a message.
 * LoadScoreFileWith frames a load: parse first, then reset, then apply.
 */
#include "core/ScoreFileFront.h"

#include <algorithm>
#include <utility>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreFile.h"
#include "core/ScoreFileOnDisk.h"
#include "core/ScoreLimits.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "platform/Rounding.h"

namespace lor {

// Starts at the text after the version tag, so the caller must have taken the tag already. The
// numbers are kept as read; the rounded copies serve the range tests alone.
void ReadScoreFileHeader(ScoreItems& in, ScoreFileHeader& h, const std::function<void(ScoreItems&)>& item12) {
  h.WorkName = in.Str();
  h.Copyright = in.Str();
  h.Extra = in.Str();
  h.VoiceCount = in.Num();
  // Clamping first keeps a huge number from overflowing the integer conversion. Both limits lie
  // outside 1..16, so a clamped value is still refused: 5000 becomes 100 and fails.
  const int voices = RoundHalfEven(std::clamp(h.VoiceCount, -1.0f, 100.0f));
  if (voices < 1 || voices > kMaxVoiceCount) in.Fail("声部数不在 1 到 16 之间。");
  h.HeaderReserved = in.Num();
  h.Tempo = in.Num();
  h.OctaveBase = in.Num();
  h.MeterNumerator = in.Num();
  h.MeterDenominator = in.Num();
  CheckTempoOctaveMetre(in, h.Tempo, h.OctaveBase, h.MeterNumerator, h.MeterDenominator);
  h.LastRow = in.Num();
  const int lastRow = RoundHalfEven(std::clamp(h.LastRow, -1.0f, 1.0e6f));
  if (lastRow < 0 || lastRow > kMaxLastRow) in.Fail("乐谱行数超出范围。");
  h.ComposerText = in.Str();
  h.LyricistText = in.Str();
  h.ExtraTitleText = in.Str();
  h.ScoreTitle = in.Str();
  item12(in);
  // Fourteen items are read and dropped so that the next one is the MIDI-import flag. This holds
  // only if item12 took exactly its own item.
  for (int item = 13; item <= 26; ++item) in.Str();
  h.ImportedFromMidi = in.Int();
}

void ApplyScoreFileHeader(const ScoreFileHeader& h) {
  // File order differs from array order: the first text belongs to index 1, the second to index 0.
  // WriteScoreFileHeader writes 1, 0, 2 to match.
  MidiExportInfo[1] = h.WorkName;
  MidiExportInfo[0] = h.Copyright;
  MidiExportInfo[2] = h.Extra;
  // PathVariants holds a second copy of these texts, which must agree with MidiExportInfo.
  for (int i = 0; i < 3; ++i) PathVariants[kPathMidiExportInfo + i] = MidiExportInfo[i];

  Settings[si::VoiceCount] = h.VoiceCount;
  Settings[si::HeaderReserved] = h.HeaderReserved;
  Settings[si::Tempo] = h.Tempo;
  Settings[si::OctaveBase] = h.OctaveBase;
  Settings[si::MeterNumerator] = h.MeterNumerator;
  Settings[si::MeterDenominator] = h.MeterDenominator;
  Settings[si::LastRow] = h.LastRow;
  ComposerText = h.ComposerText;
  LyricistText = h.LyricistText;
  ReservedTitleText = h.ExtraTitleText;
  ScoreTitle = h.ScoreTitle;
  ImportedFromMidi = h.ImportedFromMidi;
}

void WriteScoreFileHeader(ItemWriter& w, const char* tag, void (*items12to26)(ItemWriter&)) {
  LineStr(w, tag);
  w.Str(MidiExportInfo[1]);
  w.Str(MidiExportInfo[0]);
  w.Str(MidiExportInfo[2]);
  w.EndLine();

  for (int i : {si::VoiceCount, si::HeaderReserved, si::Tempo, si::OctaveBase, si::MeterNumerator, si::MeterDenominator,
                si::LastRow}) {
    w.Num(Settings[i]);
  }
  w.Str(ComposerText);
  w.Str(LyricistText);
  w.Str(ReservedTitleText);
  w.Str(ScoreTitle);
  // The callback owes fifteen items, 12 through 26; one more or fewer would shift the import flag
  // for the reader.
  items12to26(w);
  w.Int(ImportedFromMidi);
  w.EndLine();
}

void ReadScoreFileLayout(ScoreItems& in, ScoreFileLayout& layout) {
  for (int k = 0; k < 40; ++k) {
    layout.Values[k] = in.Num();
    layout.VoiceLabels[k] = in.Str();
  }
  layout.FirstLineIndent = in.Int();
  layout.BackgroundPicture = in.Str();
}

void ApplyScoreFileLayout(const ScoreFileLayout& layout, bool keepPrinterValues) {
  for (int k = 0; k < 40; ++k) {
    // The loaded values take all forty from the file, even where the working value is kept.
    LoadedLayoutValues[si::LayoutOptions + k] = layout.Values[k];
    const bool printerValue = k == 18 || k == 19 || k == 22;
    if (!(keepPrinterValues && printerValue)) Settings[si::LayoutOptions + k] = layout.Values[k];
    VoiceLabels[k] = layout.VoiceLabels[k];
  }
  // Runs once both value arrays and the labels are filled. Calling an empty std::function would
  // throw, hence the test.
  if (ScoreFileHooks.LayoutWindowKeepLoaded) ScoreFileHooks.LayoutWindowKeepLoaded();
  FirstLineIndent = layout.FirstLineIndent;
  PathVariants[kPathBackgroundPicture] = layout.BackgroundPicture;
}

void WriteScoreFileLayout(ItemWriter& w) {
  for (int k = 0; k < 40; ++k) {
    LineNum(w, Settings[si::LayoutOptions + k]);
    LineStr(w, VoiceLabels[k]);
  }
  LineInt(w, FirstLineIndent);
  const std::string& picture = PathVariants[kPathBackgroundPicture];
  if (picture.empty()) {
    w.Empty();
    w.EndLine();
  } else {
    LineStr(w, picture);
  }
}

// WholeNum bounds the size but lets fractions through, so 64.5 is accepted. The bound matters for
// RowDefault, which ApplyScoreFileVoice rounds to an integer.
ScoreFileVoiceValues ReadScoreFileVoice(ScoreItems& in, bool rowDefault) {
  ScoreFileVoiceValues v;
  v.Program = in.WholeNum("音色超出范围。");
  v.Volume = in.WholeNum("音量超出范围。");
  v.BeatAccent = in.WholeNum("强弱超出范围。");
  v.DrumKey = in.WholeNum("打击乐键超出范围。");
  v.IsDrum = in.WholeNum("打击乐标志超出范围。");
  if (rowDefault) v.RowDefault = in.WholeNum("声部行设置超出范围。");
  return v;
}

void ApplyScoreFileVoice(int voice, const ScoreFileVoiceValues& v, bool rowDefault) {
  Settings[si::VoiceProgram + voice] = v.Program;
  Settings[si::VoiceVolume + voice] = v.Volume;
  Settings[si::BeatAccent + voice] = v.BeatAccent;
  Settings[si::VoiceDrumKey + voice] = v.DrumKey;
  Settings[si::VoiceIsDrum + voice] = v.IsDrum;
  // Without the sixth value both copies of the row default stay as they were, rather than being
  // set to the struct's 0.
  if (!rowDefault) return;
  Settings[si::VoiceRowDefault + voice] = v.RowDefault;
  // Entry 0 of the settings table holds the same default as an integer.
  SettingsSet[0].SetRowDefault[voice] = RoundHalfEven(v.RowDefault);
}

// Writes six values per voice, so reading them back needs rowDefault set.
void WriteScoreFileVoice(ItemWriter& w, int voice) {
  for (int base :
       {si::VoiceProgram, si::VoiceVolume, si::BeatAccent, si::VoiceDrumKey, si::VoiceIsDrum, si::VoiceRowDefault}) {
    LineNum(w, Settings[base + voice]);
  }
}

// Column, Slot and Row come back as read, with no range check, so the caller must check them
// before indexing the grid. The limits build on one another: 9 items include the text, the
// accidental and the dots, while 6 stop at the row.
ScoreFileCellItems ReadScoreFileCellItems(ScoreItems& in, int items) {
  ScoreFileCellItems r;
  ScoreCell& read = r.Read;
  r.Column = in.Int();
  r.Slot = in.Int();
  read.TupletNumber = in.Byte("连音数超出范围。");
  read.DegreeBit = in.Byte("音级超出范围。");
  read.SymbolCode = in.Short("符号代码超出范围。");
  r.Row = in.Int();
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
  return r;
}

void StoreScoreFileCellItems(ScoreCell& cell, ScoreCell& read, int items) {
  cell.TupletNumber = read.TupletNumber;
  cell.DegreeBit = read.DegreeBit;
  cell.SymbolCode = read.SymbolCode;
  // The text is moved out, so `read` must not be used for its text afterwards.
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
}

// Call once per stored record, after the store: every call adds one to the count, even for a cell
// stored before.
void SettleScoreFileCell(CellGrid& grid, int column, int slot, int row) {
  ScoreCell& cell = grid.At(column, slot, row);
  if (slot == kSlotBarLine && IsBarLineCode(cell.SymbolCode) == 0) {
    // Just the symbol code moves up; the cell's other fields stay in the bar-line slot.
    grid.At(column, kSlotLastMusic, row).SymbolCode = cell.SymbolCode;
    cell.SymbolCode = 0;
  }
  ScoreCell& count = grid.At(column, kSlotOccupancy, row);
  count.SymbolCode = static_cast<std::int16_t>(count.SymbolCode + 1);
}

// On false, `read` may have filled part of its result, which the caller must discard. Exceptions
// of other types pass through.
bool ReadScoreFileItems(std::string bytes, const std::function<void(ScoreItems&)>& read, std::string& error) {
  ScoreItems in(std::move(bytes));
  try {
    read(in);
  } catch (const ScoreFileDamaged& damaged) {
    error = damaged.what;
    return false;
  }
  return true;
}

bool LoadScoreFileWith(const std::string& path, const std::function<bool(std::string bytes, std::string& why)>& parse,
                       const std::function<void()>& apply) {
  std::string bytes;
  std::string why;
  if (ReadScoreFileBytes(path, bytes, why)) {
    // Taken before the bytes are moved into `parse`.
    const std::size_t fingerprint = ScoreFileFingerprint(bytes);
    if (parse(std::move(bytes), why)) {
      // From here the old score is gone and there is no way to refuse, so every check belongs in
      // `parse`.
      ResetScore();
      apply();
      // A refused file is not remembered, since its contents never became the current score.
      RememberScoreFileOnDisk(path, fingerprint);
      return true;
    }
  }
  ReportScoreFileRefused(path, why);
  return false;
}

}  // namespace lor
