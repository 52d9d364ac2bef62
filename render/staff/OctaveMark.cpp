#include "render/staff/OctaveMark.h"

#include <algorithm>

#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffStems.h"

namespace lor {

namespace {

// Twips between an octave mark and the note below it.
constexpr double kOctaveMarkClearance = 40;

std::int32_t OctaveMarkGlyph(std::int16_t code) {
  return code == kCodeOctaveUpMark ? staff_glyph::kOctaveUpText : staff_glyph::kOctaveDownText;
}

struct MarkPlace {
  double x = 0;  // the point the glyph is centred on
  double y = 0;
  InkBox ink;    // from that point
};

MarkPlace PlaceOctaveMark(std::int16_t code, int column, int slot, int row, int displayRow) {
  MarkPlace m;
  m.ink = StaffGlyphInk(OctaveMarkGlyph(code));
  m.x = ColumnToX(column, row) - NoteHeadWidth(1.0) / 2 - m.ink.left;
  m.y = SlotToY(slot, displayRow);
  const double notesTop = ColumnNotesTop(column, row, displayRow);
  m.y = std::min(m.y, notesTop - kOctaveMarkClearance - m.ink.bottom);
  return m;
}

}  // namespace

double ColumnNotesTop(int column, int row, int displayRow) {
  double top = 1e9;
  if (!ScoreGrid.InRange(column, kSlotOccupancy, row)) return top;
  for (const int mode : {voice_mode::kFree, voice_mode::kLower, voice_mode::kUpper, voice_mode::kGrace}) {
    const StaffChord chord = FindStaffChord(column, row, mode);
    if (chord.count == 0) continue;
    double slot = chord.top - 1;
    if (chord.notes > 0 && !StemPointsDown(ScoreGrid.Get(column, chord.stemTop, row)))
      slot = chord.stemTop - kStemSlots * (mode == voice_mode::kGrace ? kGraceSize : 1.0) - 1;
    top = std::min(top, static_cast<double>(SlotToY(slot, displayRow)));
  }
  return top;
}

bool IsOctaveMarkCode(std::int16_t code) { return code == kCodeOctaveDownMark || code == kCodeOctaveUpMark; }

double OctaveMarkTop(std::int16_t code, int column, int slot, int row, int displayRow) {
  const MarkPlace m = PlaceOctaveMark(code, column, slot, row, displayRow);
  return m.y + m.ink.top;
}

void DrawOctaveMark(std::int16_t code, int column, int slot, int row, int displayRow) {
  const MarkPlace m = PlaceOctaveMark(code, column, slot, row, displayRow);
  DrawStaffGlyph(OctaveMarkGlyph(code), m.x, m.y);
}

}  // namespace lor
