#include <algorithm>

#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "core/ScoreFileRecords.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "lornum/core/ScoreFileContent.h"
#include "lornum/render/LayoutMetrics.h"
#include "platform/ItemFile.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"

namespace lor::lornum {
namespace {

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
  for (int slot = 1; slot <= 8; ++slot) {
    LineStr(w, FontSlots[slot].face);
    if (slot == 4) {
      LineInt(w, RoundHalfEven(FontSlots[slot].size));
    } else {
      LineNum(w, FontSlots[slot].size);
    }
    LineInt(w, FontSlots[slot].bold);
  }
}

void WriteVoices(ItemWriter& w) {
  const int last = std::clamp(Settings.Int(si::VoiceCount), 0, SettingsSetEntry::kVoices - 1);
  for (int v = 0; v <= last; ++v) {
    for (int base :
         {si::VoiceProgram, si::VoiceVolume, si::BeatAccent, si::VoiceDrumKey, si::VoiceIsDrum, si::VoiceRowDefault}) {
      LineNum(w, Settings[base + v]);
    }
    LineInt(w, VoiceNotation[v]);
  }
}

void WriteCell(ItemWriter& w, int column, int slot, int row, const ScoreCell& c) {
  WriteCellItems(w, column, slot, row, c);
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
  WriteRowRecords(w, lastRow);
  for (int c = 0; c < 16; ++c) LineNum(w, Settings[si::ChannelPan + c]);
  for (int row = 0; row <= lastRow; ++row) LineStr(w, LyricsOfRow(row));
  WriteCells(w, lastRow);
  if (replaced) *replaced = w.Replaced();
  return w.TakeBytes();
}

}  // namespace lor::lornum

namespace lor {

bool SaveScoreFile(const std::string& path) { return SaveScoreBytes(path, lornum::BuildScoreFile); }

}  // namespace lor
