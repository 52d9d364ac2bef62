// Stems and flags of staff notes: where a stem stands against its head,
// how long it is, and the stem step of the note drawer (flag glyph, grace
// slash and stem line of an unbeamed chord).
#pragma once

#include <cstdint>

#include "render/staff/StaffChord.h"

namespace lor {

// Notes of this ValueCode (an eighth) and shorter carry flags, or beams.
inline constexpr int kFlaggedValue = 24;

// A stem reaches this many slots (3.5 staff spaces) beyond the outermost
// head, times the size of the chord.
inline constexpr double kStemSlots = 7;

// Width in twips of the filled note head at a size (1, or 0.65 for grace
// notes): the head stems are set against.
double NoteHeadWidth(double size);
// Thickness of a stem line in twips, as the music font draws its stems.
double StemThickness(double size);
// Twips from a head's centre to the middle of its stem: on the head's right
// edge for a stem up, on its left edge for a stem down.
double StemOffset(bool down, double headWidth, double size);

// The glyph of a flagged stem for a ValueCode of an eighth or shorter
// (it carries its own stem); 0 for longer values.
std::int32_t StemFlagGlyph(int valueCode, bool down);

// The stems, flags and grace slash of an unbeamed chord. x is the column's
// x in twips; the chord is of that voice mode on the grid row, drawn on the
// display row at the size.
void DrawChordStems(int column, int row, int displayRow, double x, int voiceMode, double size,
                    const StaffChord& chord);

}  // namespace lor
