// The head of a staff row (`DrawRowStartSymbols`, `DrawKeySigGlyphs`): its
// clef, key signature and, on the first system, the time signature. The
// row's head cell (column FirstColumn, slot 5) holds the clef code in its
// DegreeBit and the key as sharps (flats negative) in its AccidentalCode.
#pragma once

#include <cstdint>

namespace lor {

// Clef codes of a staff row's head cell.
namespace clef {
inline constexpr int kTreble = 0;
inline constexpr int kAlto = 1;  // C clef on the middle line
inline constexpr int kBass = 2;
inline constexpr int kPercussion = 3;
inline constexpr int kTenor = 4;  // C clef two slots lower
inline constexpr int kSoprano = 5;  // C clef two slots higher
inline constexpr int kPercussionBars = 6;
}  // namespace clef

// Twips at 100 % from a row's start to its key signature (clear of the
// clef), and from one accidental of the key to the next (a little more
// than a staff space: accidentals of the size of a note's, drawn from the
// music font at its full size, stand clear of each other).
// The clef's box ends this far right of the row's start.
inline constexpr double kClefRoom = 420;
inline constexpr double kKeySignatureStart = kClefRoom;
inline constexpr double kKeySignatureStep = 150;
// On the first system the time signature follows the key (or the clef) at
// this gap, and its digits are at most this wide each.
inline constexpr double kMeterGap = 60;
inline constexpr double kMeterDigitWidth = 200;

// The glyph of a clef on a row, 0 for a code that names no clef there: a
// percussion voice takes only the two percussion clefs, other voices
// every clef but the percussion-bars one.
std::int32_t ClefGlyph(int clefCode, bool percussionVoice);

// Draws the row head at x (the row's start) and y (slot 25 of the display
// row). y moves with a C clef or the bass clef drawn two slots off and,
// on the first system, ends on the middle line. An unknown clef code draws
// no clef.
void DrawRowStartSymbols(std::uint8_t clef, std::int16_t keySharps, std::int32_t& x, std::int32_t& y,
                         std::int32_t displayRow);

// The sharps or flats of a key (at most seven), from x, for the clef's
// staff; y is the height of slot 25.
void DrawKeySigGlyphs(int clef, int keySharps, std::int32_t x, std::int32_t y);

// The clef marks a score file may hold (codes 14 and 15: the treble and
// the bass clef from there on; 123: a C clef with middle C on its slot).
inline constexpr std::int16_t kCodeTrebleClefMark = 14;
inline constexpr std::int16_t kCodeBassClefMark = 15;
inline constexpr std::int16_t kCodeCClefMark = 123;

// Draws a clef mark as the clef it sets, smaller than a row's clef, in its
// column: on a staff row at its place on the staff (the treble clef's curl
// on the G line, the bass clef's dots round the F line, the C clef
// centred on the mark's slot), on a numbered row at the mark's point
// (x, y). A mark in the row head, where the row's own clef stands, draws
// nothing.
void DrawClefMark(std::int16_t code, int column, int slot, int row, int displayRow, double x, double y);

}  // namespace lor
