/*
 * Writes the current score from the program's global state in the 6.0 layout. BuildScoreFile hands
 * two callbacks to the shared builder: WriteFront for the header, layout and voices, and
 * WriteCellExtras for the tail of a cell record. The reader goes by position alone, so the order
 * and number of items here must stay in step with ReadGeometry, ReadLayout, ReadVoices and
 * ReadCell.
 */
#include <algorithm>

#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "core/ScoreFile.h"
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

// Header items 12..26: the bar-line setting, then the first geometry
// values again for older readers, then zeros.
void WriteHeaderItems12To26(ItemWriter& w) {
  // One item, six geometry values and eight zeros make the fifteen items 12 to 26.
  w.Int(BarlinesApart);
  w.Int(ColumnCount);
  w.Int(FirstNoteColumn);
  w.Num(NominalColumnWidth);
  w.Int(ScoreFileReserved.GeometryValue5);
  w.Int(FirstColumn);
  w.Int(WorkLineWidth);
  for (int i = 0; i < 8; ++i) w.Int(0);
}

void WriteHeader(ItemWriter& w) {
  WriteScoreFileHeader(w, kScoreFileTag, WriteHeaderItems12To26);

  const ScoreFileReservedValues& r = ScoreFileReserved;
  // ReadGeometry takes these 18 items in this order; the number in a reserved field's name is its
  // position among them.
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
  WriteScoreFileLayout(w);
  for (int slot = 1; slot <= 8; ++slot) {
    LineStr(w, FontSlots[slot].face);
    if (slot == 4) {
      // ReadLayout expects a whole number for this slot, so a size of 10.6 is saved as 11.
      LineInt(w, RoundHalfEven(FontSlots[slot].size));
    } else {
      LineNum(w, FontSlots[slot].size);
    }
    LineInt(w, FontSlots[slot].bold);
  }
}

void WriteVoices(ItemWriter& w) {
  // The setting is the last voice's index, so 0 still writes one voice. The clamp keeps v below
  // kVoices.
  const int last = std::clamp(Settings.Int(si::VoiceCount), 0, SettingsSetEntry::kVoices - 1);
  for (int v = 0; v <= last; ++v) {
    WriteScoreFileVoice(w, v);
    LineInt(w, VoiceNotation[v]);
  }
}

// The numbered edition's three saved extras end each cell record.
void WriteCellExtras(ItemWriter& w, const ScoreCell& c) {
  w.Int(c.BeamLineOffset);
  w.Int(c.CrossRowMark);
  w.Int(c.ArcFlags);
}

// What this edition's file holds before the per-bar entries.
void WriteFront(ItemWriter& w) {
  WriteHeader(w);
  WriteLayout(w);
  WriteVoices(w);
}

}  // namespace

std::string BuildScoreFile(std::size_t* replaced) { return BuildScoreFileBytes(WriteFront, WriteCellExtras, replaced); }

}  // namespace lor::lornum

namespace lor {

const char* ScoreFileTag() { return lornum::kScoreFileTag; }

bool SaveScoreFile(const std::string& path) { return SaveScoreBytes(path, lornum::BuildScoreFile); }

}  // namespace lor
