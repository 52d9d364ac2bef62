/*
 * Draws a chord's stems in two ways: a flag glyph that brings its own stem at the outermost head,
 * and a plain line for unflagged notes or chords of several heads. DrawChordStems chooses between
 * them from the chord's top and bottom stem notes in ScoreGrid, and StemOffset places the line
 * against the head. Slots count downward, so a stem down ends at a larger slot.
 */
#include "render/staff/StaffStems.h"

#include "core/ScoreGrid.h"
#include "render/Coordinates.h"
#include "render/staff/StaffGlyphs.h"

namespace lor {

namespace {

// The music font draws a stem 39 units of its 1000-unit em wide.
constexpr double kStemEm = 0.039;
constexpr double kTwipsPerPoint = 20;

}  // namespace

double NoteHeadWidth(double size) { return StaffGlyphWidth(staff_glyph::kFilledHead, size); }

double StemThickness(double size) { return kStemEm * StaffMusicSize(size) * kTwipsPerPoint; }

double StemOffset(bool down, double headWidth, double size) {
  // Half the thickness comes off so that the stem's outer side is flush with the head's edge.
  const double edge = headWidth / 2 - StemThickness(size) / 2;
  return down ? -edge : edge;
}

std::int32_t StemFlagGlyph(int valueCode, bool down) {
  int flags = 0;
  if (valueCode >= 192)
    flags = 4;
  else if (valueCode >= 96)
    flags = 3;
  else if (valueCode >= 48)
    flags = 2;
  else if (valueCode >= kFlaggedValue)
    flags = 1;
  else
    return 0;
  // The flag glyphs must follow the quarter's in order of flags: value 48 takes the quarter's code
  // plus 2.
  return (down ? staff_glyph::kStemDownQuarter : staff_glyph::kStemUpQuarter) + flags;
}

void DrawChordStems(int column, int row, int displayRow, double x, int voiceMode, double size,
                    const StaffChord& chord) {
  if (chord.notes == 0) return;
  const ScoreCell& top = ScoreGrid.Get(column, chord.stemTop, row);
  const ScoreCell& bottom = ScoreGrid.Get(column, chord.stemBottom, row);
  const double headWidth = NoteHeadWidth(size);
  // A chord of both voices gets a stem each way, whatever direction its heads hold.
  const bool down = StemPointsDown(top) || top.VoiceMode == voice_mode::kBoth;
  const bool up = !StemPointsDown(bottom) || bottom.VoiceMode == voice_mode::kBoth;
  // A flagged stem is a glyph centred on the head's edge on the stem side;
  // it carries its own stem from the outermost head.
  const std::int32_t flagDown = StemFlagGlyph(bottom.ValueCode, true);
  const std::int32_t flagUp = StemFlagGlyph(top.ValueCode, false);
  if (down && flagDown != 0 && StemPointsDown(bottom))
    DrawStaffGlyph(flagDown, x - headWidth / 2, SlotToY(chord.stemBottom, displayRow), size);
  if (up && flagUp != 0 && !StemPointsDown(top))
    DrawStaffGlyph(flagUp, x + headWidth / 2, SlotToY(chord.stemTop, displayRow), size);
  if (voiceMode == voice_mode::kGrace)
    DrawStaffGlyph(staff_glyph::kGraceSlash, x + headWidth / 2, SlotToY(chord.stemTop, displayRow), size);
  // Whole notes have no stem; a single flagged note has its glyph's.
  auto needsLine = [&chord](const ScoreCell& head) {
    // A flagged chord of several heads still needs the line, as the glyph starts at the outermost
    // head and would leave the others unjoined.
    return head.ValueCode > 3 && (head.ValueCode < kFlaggedValue || chord.stemTop != chord.stemBottom);
  };
  if (down && needsLine(top)) {
    const double sx = x + StemOffset(true, headWidth, size);
    // With the bottom head at slot 20, the tip is at slot 27 at size 1 and at 24.55 at size 0.65.
    DrawStaffLine(sx, SlotToY(chord.stemBottom + kStemSlots * size, displayRow), sx,
                  SlotToY(chord.stemTop, displayRow));
  }
  if (up && needsLine(bottom)) {
    const double sx = x + StemOffset(false, headWidth, size);
    DrawStaffLine(sx, SlotToY(chord.stemBottom, displayRow), sx,
                  SlotToY(chord.stemTop - kStemSlots * size, displayRow));
  }
}

}  // namespace lor
