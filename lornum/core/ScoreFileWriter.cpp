#include <algorithm>

#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "core/RowInfo.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "lornum/core/ScoreFileContent.h"
#include "lornum/render/LayoutMetrics.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/ItemFile.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"

namespace lor::lornum {
namespace {

void Line(ItemWriter& w, float value) {
  w.Num(value);
  w.EndLine();
}
void LineInt(ItemWriter& w, std::int64_t value) {
  w.Int(value);
  w.EndLine();
}
void LineStr(ItemWriter& w, const std::string& text) {
  w.Str(text);
  w.EndLine();
}

void WriteHeader(ItemWriter& w) {
  LineStr(w, kScoreFileTag);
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
  w.Int(BarlinesApart);
  w.Int(ColumnCount);
  w.Int(FirstNoteColumn);
  w.Num(NominalColumnWidth);
  w.Int(ScoreFileReserved.GeometryValue5);
  w.Int(FirstColumn);
  w.Int(WorkLineWidth);
  for (int i = 0; i < 8; ++i) w.Int(0);
  w.Int(ImportedFromMidi);
  w.EndLine();

  const ScoreFileReservedValues& r = ScoreFileReserved;
  w.Int(ColumnCount);
  w.Int(FirstNoteColumn);
  w.Num(NominalColumnWidth);
  w.Num(DefaultColumnWidth);
  w.Int(r.GeometryValue5);
  w.Int(FirstColumn);
  w.Int(WorkLineWidth);
  w.Int(r.GeometryValue8);
  w.Int(WorkBaseLineWidth);
  w.Int(WorkSecondMargin);
  w.Int(WorkPageHeight);
  w.Int(WorkPageWidth);
  w.Str(r.GeometryText13);
  w.Int(r.GeometryValue14);
  w.Int(WorkFooterBand);
  w.Int(r.GeometryValue16);
  w.Str(PaperOrientation);
  w.Int(WorkLeftMargin);
  w.EndLine();
}

void WriteLayout(ItemWriter& w) {
  for (int k = 0; k < 40; ++k) {
    Line(w, Settings[si::LayoutOptions + k]);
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
  for (int slot = 1; slot <= 8; ++slot) {
    LineStr(w, FontSlots[slot].face);
    if (slot == 4) {
      LineInt(w, RoundHalfEven(FontSlots[slot].size));
    } else {
      Line(w, FontSlots[slot].size);
    }
    LineInt(w, FontSlots[slot].bold);
  }
}

void WriteVoices(ItemWriter& w) {
  const int last = std::clamp(Settings.Int(si::VoiceCount), 0, SettingsSetEntry::kVoices - 1);
  for (int v = 0; v <= last; ++v) {
    for (int base :
         {si::VoiceProgram, si::VoiceVolume, si::BeatAccent, si::VoiceDrumKey, si::VoiceIsDrum, si::VoiceRowDefault}) {
      Line(w, Settings[base + v]);
    }
    LineInt(w, VoiceNotation[v]);
  }
}

void WriteBarEntries(ItemWriter& w) {
  int count = 0;
  for (int i = 0; i <= SettingsSetTable::kLast; ++i) count += SettingsSet[i].SetActive == 1;
  LineInt(w, count);
  for (int i = 0; i <= SettingsSetTable::kLast; ++i) {
    const SettingsSetEntry& e = SettingsSet[i];
    if (e.SetActive != 1) continue;
    LineInt(w, i);
    for (std::int32_t value : {e.SetActive, e.SetMeterNumerator, e.SetMeterDenominator, e.SetTempo, e.SetOctaveBase}) {
      w.Int(value);
    }
    w.EndLine();
    for (int k = 0; k < SettingsSetEntry::kVoices; ++k) {
      for (std::int32_t value :
           {e.SetBeatAccent[k], e.SetProgram[k], e.SetDrumKey[k], e.SetIsDrum[k], e.SetVolume[k], e.SetRowDefault[k]}) {
        LineInt(w, value);
      }
      if (e.SetIsDrum[k] != 1) continue;
      for (int slot = SettingsSetEntry::kDrumSlotLo;
           slot < SettingsSetEntry::kDrumSlotLo + SettingsSetEntry::kDrumSlots; ++slot) {
        w.Int(e.DrumKey(slot, k));
        w.Continue();
      }
    }
  }
}

void WriteRows(ItemWriter& w, int lastRow) {
  const int last = std::min(lastRow, RowTable::kLast);
  int count = 0;
  for (int row = 0; row <= last; ++row) count += RowInfo[row].HasAttributes == 1;
  if (count == 0) {
    w.Empty();
  } else {
    w.Int(count);
  }
  w.EndLine();
  for (int row = 0; row <= last; ++row) {
    const RowRecord& r = RowInfo[row];
    if (r.HasAttributes != 1) continue;
    LineInt(w, row);
    for (std::int32_t value : {r.SystemRowCount, r.SystemRowIndex, r.GroupStyle, r.UseGroupStyle, r.RowHeight,
                               r.RowReserved, r.ExtraHeight, r.RowKind}) {
      LineInt(w, value);
    }
  }
}

void WriteCell(ItemWriter& w, int column, int slot, int row, const ScoreCell& c) {
  w.Int(column);
  w.Int(slot);
  w.Int(c.TupletNumber);
  w.Int(c.DegreeBit);
  w.Int(c.SymbolCode);
  w.Int(row);
  w.Str(c.CellText);
  w.Int(c.AccidentalCode);
  w.Int(c.DotCount);
  w.Int(c.ValueCode);
  w.Int(c.BeamRole);
  w.Int(c.VoiceMode);
  w.Int(c.ExtraValue);
  w.Int(c.StemFlag);
  w.Int(c.BeamLineOffset);
  w.Int(c.CrossRowMark);
  w.Int(c.ArcFlags);
  w.EndLine();
}

void WriteCells(ItemWriter& w, int lastRow) {
  const int firstColumn = std::max(FirstColumn, ScoreGrid.ColLo());
  const int endColumn = std::min(ColumnCount, ScoreGrid.ColHi() + 1);
  const int lastGridRow = std::min(lastRow, ScoreGrid.RowHi());
  for (int row = 0; row <= lastGridRow; ++row) {
    bool stored[kSlotBarLine - kSlotFirstMusic + 1];
    bool any = false;
    for (int slot = kSlotFirstMusic; slot <= kSlotBarLine; ++slot) {
      stored[slot - kSlotFirstMusic] = ScoreGrid.LineStored(slot, row);
      any = any || stored[slot - kSlotFirstMusic];
    }
    if (!any) continue;
    for (int column = firstColumn; column < endColumn; ++column) {
      for (int slot = kSlotFirstMusic; slot <= kSlotBarLine; ++slot) {
        if (!stored[slot - kSlotFirstMusic]) continue;
        const ScoreCell& c = ScoreGrid.Get(column, slot, row);
        if (c.SymbolCode != 0) WriteCell(w, column, slot, row, c);
      }
    }
  }
}

// A generous guess at the file size: every stored line of cells full.
std::size_t EstimatedSize(int lastRow) {
  std::size_t lines = 0;
  for (int row = 0; row <= std::min(lastRow, ScoreGrid.RowHi()); ++row) {
    for (int slot = kSlotFirstMusic; slot <= kSlotBarLine; ++slot) lines += ScoreGrid.LineStored(slot, row);
  }
  const std::size_t columns = static_cast<std::size_t>(std::max(ColumnCount - FirstColumn, 0));
  return 64 * 1024 + lines * columns * 48;
}

}  // namespace

std::string BuildScoreFile(std::size_t* replaced) {
  ItemWriter w;
  const int lastRow = std::clamp(Settings.Int(si::LastRow), 0, kMaxLastRow);
  w.Reserve(EstimatedSize(lastRow));
  WriteHeader(w);
  WriteLayout(w);
  WriteVoices(w);
  WriteBarEntries(w);
  WriteRows(w, lastRow);
  for (int c = 0; c < 16; ++c) Line(w, Settings[si::ChannelPan + c]);
  for (int row = 0; row <= lastRow; ++row) LineStr(w, LyricsOfRow(row));
  WriteCells(w, lastRow);
  if (replaced) *replaced = w.Replaced();
  return w.TakeBytes();
}

}  // namespace lor::lornum

namespace lor {

bool SaveScoreFile(const std::string& path) {
  using namespace lornum;
  if (TitleFromPath(path) != "temp" && ScoreTitle.empty() &&
      AskYesNoCancel("是否需要将文件名设置为曲名？", "取名同步") == vbYes) {
    ScoreTitle = TitleFromPath(path);
  }
  std::size_t replaced = 0;
  const std::string bytes = BuildScoreFile(&replaced);
  if (!WriteFileAtomic(path, bytes)) {
    MsgBox("保存文件失败,您可能保存在了只读文件上，请用鼠标右键-属性-去掉只读属性。");
    return false;
  }
  if (replaced > 0) {
    MsgBox("乐曲已保存，但其中有 " + std::to_string(replaced) + " 个字符无法按 GBK 编码保存，已存为“?”。",
           vbInformation);
  }
  return true;
}

}  // namespace lor
