// One cell of the score grid.
#pragma once

#include <cstdint>
#include <string>

namespace lor {

// Fields 1..15 are shared with the staff edition; 16..20 belong to the
// numbered edition. MidiKey, PlayLength, SoundLength and Velocity are
// written by the performance compiler and never saved, undone or copied
// (except that a slot-45 bar cell keeps its bar number in PlayLength and
// its mark byte in Velocity).
struct ScoreCell {
  // Declared widest first so the cell packs into 64 bytes; the field
  // numbers give the order of the record.
  std::string CellText;            // 8: lyric syllable, "~"-separated mark list or text object
  float PlayLength = 0;            // 5: compiled ms; slot 45: bar number = SettingsSet index
  float ColumnOffsetX = 0;         // 19: slot 46 only: column shift in columns
  std::int16_t SymbolCode = 0;     // 2: 0 empty, -1 numbered note, 5 staff note ...; slot 46: occupancy count; slot 47: block mark
  std::int16_t SoundLength = 0;    // 6: compiled ms
  std::int16_t AccidentalCode = 0; // 9: 1 sharp, -1 flat, 2 double sharp, -2 double flat, 3 natural
  std::int16_t ExtraValue = 0;     // 11: carried with the cell, no meaning of its own
  std::int16_t BeamLineOffset = 0; // 17
  std::uint8_t TupletNumber = 0;   // 1: 2..7 inside a tuplet, else 0
  std::uint8_t DegreeBit = 0;      // 3: numbered: 1 do .. 64 si, 128 rest; staff: note kind (NoteKind)
  std::uint8_t MidiKey = 0;        // 4: compiled
  std::uint8_t Velocity = 0;       // 7: compiled; slot 45: the bar's mark byte
  std::uint8_t ValueCode = 0;      // 10: 12 / beats: 3 whole .. 192 64th
  std::uint8_t BeamRole = 0;       // 12: 1 start, 2 inside, 3 end of a group
  std::uint8_t StemFlag = 0;       // 13
  std::uint8_t DotCount = 0;       // 14
  std::uint8_t VoiceMode = 0;      // 15: 0 normal, 1 lower, 2 upper melody, 3 grace, 5 both
  std::uint8_t CrossRowMark = 0;   // 16: 99 show on the row above, 101 below
  std::uint8_t ArcFlags = 0;       // 18: bit 0: both arc ends in one system (staff rows)
  std::uint8_t SpareByte = 0;      // 20

  // The staff edition's name for DegreeBit on staff notes.
  std::uint8_t& NoteKind() { return DegreeBit; }
  std::uint8_t NoteKind() const { return DegreeBit; }

  bool operator==(const ScoreCell&) const = default;
};

// Slots with a fixed job.
// The head cell of a row: column FirstColumn, this slot. Staff rows keep
// the clef in DegreeBit and KeySharps in AccidentalCode; numbered rows the
// KeyIndex in DegreeBit.
inline constexpr int kHeadCellSlot = 5;
inline constexpr int kSlotBarLine = 45;    // bar line of the column; PlayLength = bar number
inline constexpr int kSlotOccupancy = 46;  // SymbolCode = symbols placed in the column
inline constexpr int kSlotBlockMark = 47;  // SymbolCode 1 = column marked for block delete
inline constexpr int kSlotFirstLyric = 48; // verses 0..8 in slots 48..56
inline constexpr int kSlotLastLyric = 56;
inline constexpr int kSlotFirstMusic = -3; // music slots -3..44
inline constexpr int kSlotLastMusic = 44;
inline constexpr int kSlotJumpMark = 16;    // the jump marks 34 and 35 of a volta
inline constexpr int kSlotRepeatSign = 23;  // the repeat-previous-bar sign 96
// A staff row's five lines stand on the odd slots 19..27.
inline constexpr int kSlotStaffTopLine = 19;
inline constexpr int kSlotStaffMiddleLine = 23;
inline constexpr int kSlotStaffBottomLine = 27;

// SymbolCode values that several subsystems test for.
inline constexpr std::int16_t kCodeNumberedNote = -1;
// The DegreeBit of a numbered rest.
inline constexpr std::uint8_t kRestDegreeBit = 128;
inline constexpr std::int16_t kCodeStaffNote = 5;
inline constexpr std::int16_t kCodeBarLine = 4;
// True for the codes that end a bar for the bar-bound searches: 4, 241..252.
constexpr bool EndsBar(std::int16_t code) { return code == kCodeBarLine || (code >= 241 && code <= 252); }
// True for the codes the performance compilers keep as notes and rests:
// numbered ones (-6, -5, -3, -2, -1, 20), the note kinds 1..3 and staff notes.
constexpr bool IsCompiledNoteCode(std::int16_t code) {
  switch (code) {
    case -6: case -5: case -3: case -2: case -1: case 1: case 2: case 3: case kCodeStaffNote: case 20:
      return true;
    default:
      return false;
  }
}
// True for the numbered notes and rests that take time, as the bar check
// counts them: -6, -5, -3, -2, -1 and 20.
constexpr bool IsNumberedTimedCode(std::int16_t code) {
  return code == -1 || code == -2 || code == -3 || code == -5 || code == -6 || code == 20;
}
// Accidental signs written before a note, in its slot.
inline constexpr std::int16_t kCodeSharpSign = 8;
inline constexpr std::int16_t kCodeFlatSign = 9;
inline constexpr std::int16_t kCodeDoubleFlatSign = 10;
inline constexpr std::int16_t kCodeNaturalSign = 12;
inline constexpr std::int16_t kCodeDoubleSharpSign = 13;
// A note's own accidental (AccidentalCode).
inline constexpr std::int16_t kNoteSharp = 1;
inline constexpr std::int16_t kNoteDoubleSharp = 2;
inline constexpr std::int16_t kNoteNatural = 3;
inline constexpr std::int16_t kNoteFlat = -1;
inline constexpr std::int16_t kNoteDoubleFlat = -2;
// Semitones a note's accidental puts its letter above the unaltered note.
constexpr int AlterationOfAccidental(std::int16_t accidental) {
  switch (accidental) {
    case kNoteSharp: return 1;
    case kNoteDoubleSharp: return 2;
    case kNoteFlat: return -1;
    case kNoteDoubleFlat: return -2;
    default: return 0;
  }
}
inline constexpr std::int16_t kCodeRowStartBar = 252;
inline constexpr std::int16_t kCodeScoreStart = 253;
inline constexpr std::int16_t kCodeRepeatStart = 241;
inline constexpr std::int16_t kCodeRepeatEnd = 242;
inline constexpr std::int16_t kCodeEnding = 243;
inline constexpr std::int16_t kCodeFine = 244;
inline constexpr std::int16_t kCodeDalSegno = 245;
inline constexpr std::int16_t kCodeDaCapo = 246;
inline constexpr std::int16_t kCodeSegno = 247;
inline constexpr std::int16_t kCodeDoubleBar = 248;
inline constexpr std::int16_t kCodeRepeatEndAndStart = 249;
inline constexpr std::int16_t kCodeHeavyOpening = 250;
inline constexpr std::int16_t kCodeFinalBar = 251;
// The word a bar code writes by its bar line; none for a code without one.
constexpr const char* JumpWordOfBarCode(std::int32_t code) {
  switch (code) {
    case kCodeFine: return "FINE";
    case kCodeDalSegno: return "D.S.";
    case kCodeDaCapo: return "D.C.";
    default: return nullptr;
  }
}
inline constexpr std::int16_t kCodeJumpMark = 34;    // jumps on the passes its route names
inline constexpr std::int16_t kCodeJumpTarget = 35;  // where the jump mark of the same ordinal lands
inline constexpr std::int16_t kCodeRepeatPreviousBar = 96;
inline constexpr std::int16_t kCodeDot = 7;          // numbered augmentation dot
// A grace group's mark, slot 20 of its note's column: the digits after the
// note or before it.
inline constexpr std::int16_t kCodeGraceAfter = 92;
inline constexpr std::int16_t kCodeGraceBefore = 93;
// One-note marks: each acts on the note it is written at, above or below
// it (playback/MelodyLines.h).
inline constexpr std::int16_t kCodeAccent = 100;
inline constexpr std::int16_t kCodeStaccato = 103;
inline constexpr std::int16_t kCodeFullLength = 105;
inline constexpr std::int16_t kCodeFermata = 141;
// Octave marks two slots above a staff note: "8va" (written an octave
// lower than it sounds) and "8vb". Before a numbered digit they play that
// digit alone an octave away; the import writes them four slots above it,
// between the digit's octave dots and the chord's tone below.
inline constexpr std::int16_t kCodeOctaveDownMark = 135;
inline constexpr std::int16_t kCodeOctaveUpMark = 137;
inline constexpr int kNumberedOctaveMarkRise = 4;
// Octave lines ("降低后面八度", "增加后面八度"): a mark, and from a line
// start a dotted line to the next cell of either code in the same slot.
inline constexpr std::int16_t kCodeOctaveLineDown = 127;
inline constexpr std::int16_t kCodeOctaveLineUp = 129;
// Two-cell spans: a start cell and a later end cell of the same row. The
// ending bracket of a staff page uses the cells of the jump marks (34, 35).
inline constexpr std::int16_t kCodeTupletStart = 16;
inline constexpr std::int16_t kCodeTupletEnd = 17;
inline constexpr std::int16_t kCodeTieStart = 32;
inline constexpr std::int16_t kCodeTieEnd = 33;
inline constexpr std::int16_t kCodeOpeningWedgeStart = 36;
inline constexpr std::int16_t kCodeOpeningWedgeEnd = 37;
inline constexpr std::int16_t kCodeClosingWedgeStart = 38;
inline constexpr std::int16_t kCodeClosingWedgeEnd = 39;

}  // namespace lor
