/*
 * Gathers the heads of one voice in a column and settles which way their stems point. One pass
 * over the stored lines yields the chord's extent, from which the stem direction is decided and
 * written to the cells; reading a direction back lets a forcing voice mode override the stored
 * byte.
 */
#include "render/staff/StaffChord.h"

#include "core/ScoreGrid.h"

namespace lor {

namespace {


}  // namespace

bool IsChordHead(const ScoreCell& cell, int voiceMode) {
  return cell.SymbolCode == kCodeStaffNote && (cell.VoiceMode == voiceMode || cell.VoiceMode == voice_mode::kBoth);
}

StaffChord FindStaffChord(int column, int row, int voiceMode) {
  StaffChord chord;
  if (!ScoreGrid.InRange(column, kSlotFirstMusic, row)) return chord;
  // Lines the row never stored hold no heads.
  const int at = column - ScoreGrid.ColLo();
  const std::uint64_t bit = ScoreGrid.ColumnBit(column);
  ScoreGrid.ForEachStoredLine(row, kSlotFirstMusic, kSlotLastMusic, [&](int s, const CellGrid::LineCells& line, std::uint64_t written) {
    if ((written & bit) == 0) return;
    const ScoreCell& cell = line[at];
    if (!IsChordHead(cell, voiceMode)) return;
    // The first head met becomes the top and the latest the bottom, so this relies on lines
    // arriving in ascending slot order.
    if (chord.count == 0) chord.top = s;
    chord.bottom = s;
    ++chord.count;
    if (cell.NoteKind() == kStaffRestKind) return;
    if (chord.notes == 0) chord.stemTop = s;
    chord.stemBottom = s;
    ++chord.notes;
  });
  return chord;
}

bool StemPointsDown(const ScoreCell& cell) {
  switch (cell.VoiceMode) {
    case voice_mode::kLower: return true;
    case voice_mode::kUpper:
    case voice_mode::kGrace: return false;
    default: return cell.StemFlag == 1;
  }
}

bool StemsDownByFarthestNote(int highestSlot, int lowestSlot) {
  // With the middle line at 23, slots 19 to 25 give 4 >= 2, stems down; 21 to 27 give 2 >= 4,
  // stems up.
  return kSlotStaffMiddleLine - highestSlot >= lowestSlot - kSlotStaffMiddleLine;
}

int SetChordStemDirection(int column, int row, int voiceMode) {
  const StaffChord chord = FindStaffChord(column, row, voiceMode);
  std::uint8_t down = chord.notes > 0 && StemsDownByFarthestNote(chord.stemTop, chord.stemBottom) ? 1 : 0;
  if (voiceMode == voice_mode::kLower) down = 1;
  if (voiceMode == voice_mode::kUpper || voiceMode == voice_mode::kGrace) down = 0;
  // An empty chord has top and bottom 0, so without the count test slot 0 would still be visited.
  for (int s = chord.top; chord.count > 0 && s <= chord.bottom; ++s) {
    ScoreCell& cell = ScoreGrid.At(column, s, row);
    // A head shared by both melodies matches either voice, so it keeps the direction written last.
    if (IsChordHead(cell, voiceMode) && cell.BeamRole == 0) cell.StemFlag = down;
  }
  return chord.count;
}

int MeasureChordExtent(int column, int row, int voiceMode) { return FindStaffChord(column, row, voiceMode).count; }

}  // namespace lor
