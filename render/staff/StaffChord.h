// The chord of one voice in one column of a staff row (`SetChordStemDirection`,
// `MeasureChordExtent`): which heads belong to it, how far it reaches, and
// which way its stems point.
//
// Slots grow downward (slot 23 is the middle line), so "top" is the
// smaller slot. A head of the chord of voice mode v is a staff note of the
// column whose VoiceMode is v or 5 (a note shared by both melodies); rests
// count as heads but carry no stem.
#pragma once

#include <cstdint>

namespace lor {

struct ScoreCell;

// Voice modes of staff notes (the VoiceMode byte).
namespace voice_mode {
inline constexpr int kFree = 0;   // stem direction by the chord's balance
inline constexpr int kLower = 1;  // lower melody: stems down
inline constexpr int kUpper = 2;  // upper melody: stems up
inline constexpr int kGrace = 3;  // grace note: stems up, drawn small
inline constexpr int kBoth = 5;   // shared by both melodies
// The modes of the chords a column's melodies hold, grace notes aside.
inline constexpr int kMelodies[] = {kFree, kLower, kUpper};
}  // namespace voice_mode

// Note kinds of staff notes (the DegreeBit byte of a SymbolCode-5 cell).
inline constexpr std::uint8_t kStaffRestKind = 2;

// Size of the drawing of a grace chord against a normal one.
inline constexpr double kGraceSize = 0.65;

struct StaffChord {
  int count = 0;       // heads, rests included; 0 when the column has none
  int top = 0;         // first and last slot of the heads
  int bottom = 0;
  int notes = 0;       // heads that are notes (not rests)
  int stemTop = 0;     // first and last slot of those; 0 without notes
  int stemBottom = 0;
};

// True when the cell is a head of the chord of that voice mode.
bool IsChordHead(const ScoreCell& cell, int voiceMode);

// The chord of a voice mode in a column; reads the score only.
StaffChord FindStaffChord(int column, int row, int voiceMode);

// The side of the stems of a chord or a beam group whose notes reach from
// the highest slot to the lowest: the note farthest from the middle line
// decides, so notes below it stem up and notes above it down; a chord as
// far above as below, and a note on the middle line, stem down as
// engravers turn them.
bool StemsDownByFarthestNote(int highestSlot, int lowestSlot);

// Decides the stems of the chord after an entry by the farthest note; voice
// mode 1 forces them down, 2 and 3 up. Writes the stem byte of every head
// that is not in a beam group. Returns the number of heads.
int SetChordStemDirection(int column, int row, int voiceMode);

// The number of heads of the chord; what the drawing measures before it
// draws. The voice modes that force a direction are applied where the
// stems are drawn, so drawing leaves the score as it is.
int MeasureChordExtent(int column, int row, int voiceMode);

// The direction a head's stem takes: forced by its voice mode, else its
// stem byte (1 down).
bool StemPointsDown(const ScoreCell& cell);

}  // namespace lor
