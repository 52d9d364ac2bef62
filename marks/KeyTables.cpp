/*
 * Translates between sharps, tonics, key names and key indexes, and writes the head cells that
 * carry a staff's clef and key. BuildKeyAlterations fills one shared alteration table that
 * KeyAlteration reads, so it must run for the wanted clef and key before slots are looked up. The
 * conversions between slot and pitch take clef and key as arguments instead and go straight to the
 * staff pitch functions.
 */
#include "marks/KeyTables.h"

#include <algorithm>
#include <cmath>

#include "core/Helpers.h"
#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "marks/StaffPitchTables.h"
#include "platform/Rounding.h"

namespace lor {

namespace {

// Tonics are folded into -2..9, so B is -1 and not 11. Enharmonic keys share a tonic (6 and -6
// sharps both give 6), so a tonic alone does not identify the sharps.
constexpr KeySignature kKeys[] = {
    {0, 0, "1=C"},    {1, 7, "1=G"},     {2, 2, "1=D"},     {3, 9, "1=A"},    {4, 4, "1=E"},
    {5, -1, "1=B"},   {6, 6, "1=#F"},    {7, 1, "1=#C"},    {-1, 5, "1=F"},   {-2, -2, "1=bB"},
    {-3, 3, "1=bE"},  {-4, 8, "1=bA"},   {-5, 1, "1=bD"},   {-6, 6, "1=bG"},  {-7, -1, "1=bC"},
};

// Alterations per slot -3..46.
constexpr int kAltLo = -3, kAltHi = 46;
std::array<std::int32_t, kAltHi - kAltLo + 1> AlterationTable{};

// Clamps before the cast, because converting an out-of-range value would not keep its size: 40000
// becomes 32767. NaN and infinities give 0, and a tie goes to the even number, 2.5 to 2.
std::int16_t RoundToShort(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int16_t>(RoundHalfEven(std::clamp(v, -32768.0, 32767.0)));
}

}  // namespace

const KeySignature* KeySignatureOfSharps(int sharps) {
  for (const KeySignature& k : kKeys)
    if (k.sharps == sharps) return &k;
  return nullptr;
}

// Does not stop at the first match: a later column, or a higher slot in the same column, replaces
// what was found before.
std::optional<int> StaffHeaderClefCode(int row) {
  std::optional<int> found;
  for (int c = FirstColumn; c < FirstNoteColumn; ++c) {
    for (int s = 17; s <= 30; ++s) {
      if (!ScoreGrid.InRange(c, s, row)) continue;
      const int code = ScoreGrid.Get(c, s, row).SymbolCode;
      if (code == 14 || code == 15 || code == 123 || code == 8 || code == 9) found = code;
    }
  }
  return found;
}

std::uint8_t VoiceClefCode(int row) {
  const int voices = std::max(1, VoiceCountNow());
  const int v = VoiceOfRow(row, voices);
  return static_cast<std::uint8_t>(VoiceKeyCodes.at(static_cast<std::size_t>(v)) & 0xFF);
}

ScoreCell* HeadCellOf(int row) {
  if (!ScoreGrid.InRange(FirstColumn, kHeadCellSlot, row)) return nullptr;
  return &ScoreGrid.At(FirstColumn, kHeadCellSlot, row);
}

std::optional<int> TonicFromKeySharps(int keySharps) {
  const KeySignature* k = KeySignatureOfSharps(keySharps);
  if (k == nullptr) return std::nullopt;
  return k->tonic;
}

// The result 0 stands for C and for an unknown name alike, so a caller cannot tell them apart.
std::int32_t KeyNameToTonic(const std::string& name) {
  struct Name {
    const char* name;
    int tonic;
  };
  static constexpr Name kNames[] = {{"bC", -1}, {"G", 7},  {"bG", 6}, {"D", 2},  {"bD", 1},
                                    {"A", 9},   {"bA", 8}, {"E", 4},  {"bE", 3}, {"B", -1},
                                    {"bB", -2}, {"#F", 6}, {"F", 5},  {"#C", 1}};
  for (const Name& n : kNames)
    if (name == n.name) return n.tonic;
  return 0;
}

std::optional<std::string> KeyTextFromKeyIndex(int keyIndex) {
  static constexpr const char* kTexts[] = {"1=bB", "1=B", "1=C", "1=bD", "1=D",  "1=bE",
                                           "1=E",  "1=F", "1=bG", "1=G", "1=bA", "1=A"};
  if (keyIndex < 0 || keyIndex > 11) return std::nullopt;
  return std::string(kTexts[keyIndex]);
}

// Scans each numbered row column by column, so within a row the leftmost marker wins, and the
// lowest slot within its column.
std::uint8_t OpeningKeyIndex() {
  const int voices = std::max(1, VoiceCountNow());
  for (int row = 0; row < voices; ++row) {
    if (IsStaffLine(row) != 0) continue;
    for (int c = FirstColumn; c < FirstNoteColumn; ++c)
      for (int s = 1; s <= kHeadCellSlot; ++s)
        if (ScoreGrid.InRange(c, s, row) && ScoreGrid.Get(c, s, row).SymbolCode == kCodeKeySignature)
          return ScoreGrid.Get(c, s, row).DegreeBit;
  }
  return 2;
}

std::int32_t KeyAlteration(int slot) {
  if (slot < kAltLo || slot > kAltHi) return 0;
  return AlterationTable[static_cast<std::size_t>(slot - kAltLo)];
}

// Steps of 7 slots reach the same note name in other octaves. For slot 20 the loop visits -1, 6,
// 13, 20, 27, 34 and 41 and writes 13, 20 and 27. The range test also keeps the index inside the
// table.
void SetKeyAlteration(int slot, int value) {
  for (int s = slot - 21; s <= slot + 21; s += 7)
    if (s >= 12 && s <= 32) AlterationTable[static_cast<std::size_t>(s - kAltLo)] = value;
}

// Clears the previous key first, then adds one alteration per sharp or flat: keySharps 2 passes
// the first test for i = 1 and 2, and -3 passes the second for i = 1 to 3. With 0 the table stays
// all zero.
void BuildKeyAlterations(int clef, int keySharps) {
  AlterationTable.fill(0);
  const int base = ClefKeyOffset(clef);
  for (int i = 1; i <= 7; ++i) {
    if (keySharps >= i) {
      const int slot = base + 25 - kKeySharpSteps[i - 1];
      AlterationTable[static_cast<std::size_t>(slot - kAltLo)] = 1;
      SetKeyAlteration(slot, 1);
    }
    if (keySharps <= -i) {
      const int slot = base + 25 - kKeyFlatSteps[i - 1];
      AlterationTable[static_cast<std::size_t>(slot - kAltLo)] = -1;
      SetKeyAlteration(slot, -1);
    }
  }
}

void MarkStaffHeadCells(int firstRow) {
  const int lastRow = Settings.Int(si::LastRow);
  for (int row = std::max(firstRow, 0); row <= lastRow; ++row) {
    ScoreCell* head = HeadCellOf(row);
    if (head == nullptr) continue;
    head->DegreeBit = 0;
    head->AccidentalCode = 0;
    if (IsStaffLine(row) != 0)
      PutSymbol(*head, kCodeKeySignature, FirstColumn, row);
    else
      EmptySymbol(*head, FirstColumn, row);
  }
}

void WriteStaffHeadCell(int row, double keySharps) {
  if (IsStaffLine(row) == 0) return;
  ScoreCell* head = HeadCellOf(row);
  if (head == nullptr) return;
  head->DegreeBit = VoiceClefCode(row);
  head->AccidentalCode = RoundToShort(keySharps);
  PutSymbol(*head, kCodeKeySignature, FirstColumn, row);
}

void WriteStaffHeadCells(double keySharps) {
  const int lastRow = Settings.Int(si::LastRow);
  for (int row = 0; row <= lastRow; ++row) WriteStaffHeadCell(row, keySharps);
}

// Sets the symbol code directly and overwrites the occupancy counter with the given count instead
// of adding to it, so a repeated call with the same values leaves the same result.
void ApplyStaffHeadCells(double code, double, double keySharps, double occupancy) {
  const int lastRow = Settings.Int(si::LastRow);
  for (int row = 0; row <= lastRow; ++row) {
    if (IsStaffLine(row) == 0) continue;
    ScoreCell* head = HeadCellOf(row);
    if (head == nullptr) continue;
    head->SymbolCode = RoundToShort(code);
    head->DegreeBit = VoiceClefCode(row);
    head->AccidentalCode = RoundToShort(keySharps);
    ScoreGrid.At(FirstColumn, kSlotOccupancy, row).SymbolCode = RoundToShort(occupancy);
  }
}

std::int32_t SlotToPitch(int clef, int keySharps, double slot, int offset) {
  return StaffSlotToPitch(clef, keySharps, slot, offset);
}

std::int32_t PitchToSlot(int clef, int keySharps, int pitch, int& flat) {
  return StaffPitchToSlot(clef, keySharps, pitch, flat);
}

}  // namespace lor
