// Keys and pitches of rows: the key encodings (sharps, tonic, key index),
// the key texts, the head cell of every row, and the tables that turn a
// staff slot into a MIDI pitch and back.
//
//   KeySharps  -7..+7   flats negative
//   Tonic      -2..9    semitones of the major tonic above C (B flat, B below C)
//   KeyIndex   Tonic + 2, 0..11
//   ClefCode   0 treble, 1 C middle line, 2 bass, 3 percussion box,
//              4 C second line, 5 C fourth line, 6 percussion bars
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/KeySignatureSteps.h"
#include "core/ScoreCell.h"
#include "core/ScoreTables.h"

namespace lor {

inline constexpr std::int16_t kCodeKeySignature = 19;


// A key signature: its sharps (flats negative), its tonic and its text.
struct KeySignature {
  int sharps;
  int tonic;
  const char* text;
};
// Nothing for sharps outside -7..+7.
const KeySignature* KeySignatureOfSharps(int sharps);

// The head cell of the row, or nullptr outside the grid.
ScoreCell* HeadCellOf(int row);
// SymbolCode of the last clef-like cell (14, 15, 123, 8, 9) in the head
// columns of the row, slots 17..30; nothing when there is none.
std::optional<int> StaffHeaderClefCode(int row);
// The clef code of the row's voice, from VoiceKeyCodes.
std::uint8_t VoiceClefCode(int row);

// Nothing for sharps outside -7..+7.
std::optional<int> TonicFromKeySharps(int keySharps);
// "bB" -> -2, "G" -> 7 ...; "C", "" and unknown names -> 0.
std::int32_t KeyNameToTonic(const std::string& name);
// "1=bB" .. "1=A"; nothing outside 0..11.
std::optional<std::string> KeyTextFromKeyIndex(int keyIndex);
// The key index the piece starts in: the key mark at the head of the first
// numbered row of the first system that has one, else C (2).
std::uint8_t OpeningKeyIndex();

// Alteration (+1 sharp, -1 flat, 0) per staff slot -3..46 under the key of
// the last BuildKeyAlterations; only slots 12..32 are ever altered.
std::int32_t KeyAlteration(int slot);
void SetKeyAlteration(int slot, int value);
void BuildKeyAlterations(int clef, int keySharps);

// MIDI pitch of a staff slot under the clef, key and OctaveBase
// (Settings 380), plus offset.
std::int32_t SlotToPitch(int clef, int keySharps, double slot, int offset);
// Staff slot of a pitch. A pitch without a slot of its own is written on
// the slot of the pitch a semitone higher and `flat` becomes -1; otherwise
// `flat` is 0. The result is always a music slot -1..44.
std::int32_t PitchToSlot(int clef, int keySharps, int pitch, int& flat);

// Head cells of every staff row 0..LastRow (WriteStaffHeadCells): clef from
// VoiceKeyCodes, key; the head column counts the head cell.
void WriteStaffHeadCells(double keySharps);
// The same for one row; nothing on a numbered row.
void WriteStaffHeadCell(int row, double keySharps);

// Head cells of rows first..LastRow as a new score has them: treble clef
// without key on staff rows, no key marker on numbered rows.
void MarkStaffHeadCells(int firstRow);

// The head cell of every staff row 0..LastRow takes the code, the key and
// the occupancy count of column FirstColumn that the old staff-file import
// kept from row 0, and the clef of the row's voice from VoiceKeyCodes.
void ApplyStaffHeadCells(double code, double unused, double keySharps, double occupancy);

}  // namespace lor
