// Work state of the performance compiler. It lives between calls so the
// pitch, timing and walk files can share it; every compile empties it first.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "playback/AccidentalMemory.h"
#include "playback/SlotArray.h"

namespace lor {

inline constexpr int kCompilerVoices = 17;     // voices 1..16

// A tied note that was silenced while its tie was open: kept so an open
// tie that never meets its tail can give the notes back their own sound.
struct TiedNote {
  std::int32_t Column = 0, Slot = 0, Row = 0;
  double PlayLength = 0;
  double SoundLength = 0;
  std::uint8_t Velocity = 0;
};

struct TieRecordEntry {
  // HeadColumn 0: no head recorded yet (no note stands in column 0; slot 0
  // and row 0 are ordinary places for one).
  std::int32_t HeadColumn = 0, HeadSlot = 0, HeadRow = 0;
  std::int32_t SumPlayLength = 0;  // whole ms
  std::int32_t SumSoundLength = 0;
  std::int32_t MaxVelocity = 0;
  // The head's own values and the silenced notes behind it.
  std::int32_t HeadPlayLength = 0;
  std::int32_t HeadSoundLength = 0;
  std::int32_t HeadVelocity = 0;
  // However long the line behind an open tie, each note is kept.
  std::vector<TiedNote> Tied;
};

struct CompilerWorkState {
  AccidentalMemory Accidentals;

  SlotArray<std::uint8_t> TieState;  // 0 none, 1 opened, 2 head recorded
  std::array<TieRecordEntry, kCompilerSlots> TieRecords{};
  TieRecordEntry& TieRecord(int slot) { return TieRecords[slot - kCompilerSlotLo]; }

  float BeatPosition = 0;
  float BeatsInBar = 0;
  float NoteDenominator = 0;

  std::int32_t OctaveShift = 0;
  std::int32_t CurrentOctaveBase = 0;
  std::int32_t InitialOctaveBase = 0;

  std::int32_t InTuplet = 0;
  std::int32_t InSlur = 0;
  std::int32_t CurrentTupletNumber = 0;

  std::int32_t FullLengthNext = 0;
  std::int32_t FermataNext = 0;
  std::int32_t StaccatoNext = 0;

  std::int32_t PrevNoteColumn = 0;
  std::int32_t PrevNoteRow = 0;
  float ChordStartBeat = 0;

  // Quarters of music the current bar has held, and where the chord being
  // timed started; unlike BeatPosition never wrapped or carried.
  double BarQuarters = 0;
  double ChordStartQuarters = 0;

  // What each note of a tie takes by itself, ms, by NoteKey: the tie's
  // head holds the whole tie's length, its other notes none.
  std::unordered_map<std::uint64_t, double> TiedOwnLength;

  void ClearAccidentals() { Accidentals.ClearAll(); }
  void ClearTies() {
    TieState.Clear();
    TieRecords.fill(TieRecordEntry{});
  }
};

// A key for a cell's place, for tables of notes.
inline std::uint64_t NoteKey(int column, int slot, int row) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) |
         (static_cast<std::uint64_t>(static_cast<std::uint16_t>(column)) << 16) | static_cast<std::uint16_t>(slot);
}

inline CompilerWorkState CompilerWork;

}  // namespace lor
