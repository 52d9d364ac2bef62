// Work state of the MIDI-file export compiler (`ExportCompilerState` of the
// module `complesmid`): the export's own copy of what the player's compiler
// keeps, so an export never disturbs a compiled performance. It lives
// between calls so the walk, pitch and timing files can share it; every
// export empties it first.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/ScoreGrid.h"

#include "playback/AccidentalMemory.h"
#include "playback/CompilerState.h"
#include "playback/SlotArray.h"

namespace lor {

// A note silenced as the continuation of a tie, with what it would sound
// on its own, so a tie that never meets its tail can give it back.
struct ExportTiedNote {
  std::int32_t Column = 0, Slot = 0, Row = 0;
  float PlayLength = 0;
  std::int16_t SoundLength = 0;
  std::uint8_t Velocity = 0;
  double AddedLength = 0;  // what it added to the head, per mille of the head's value
};

struct ExportTieRecord {
  bool Active = false;
  std::int32_t HeadColumn = 0, HeadSlot = 0, HeadRow = 0;
  double Accumulated = 0;  // per mille of the head's written value
  std::int32_t Loudest = 0;
  double HeadPlayLength = 0;
  std::int32_t HeadVelocity = 0;
  std::vector<ExportTiedNote> Tied;
};

struct ExportCompilerState {
  // Position of the next note in its bar, in beats of the metre's
  // denominator.
  float BeatPosition = 0;
  // 4 / beats of the note last timed (inside a tuplet also / its factor).
  float NoteDivisor = 0;
  std::int32_t CompileOctave = 0;
  std::int32_t OctaveShift = 0;  // octave-up marks minus octave-down marks
  std::int32_t StartOctave = 0;

  std::int32_t TupletOn = 0;
  std::int32_t TupletCount = 0;
  std::int32_t SlurOn = 0;
  // One-note flags: the marks 105, 103 and 141 set them for the note they
  // act on.
  std::int32_t FullLengthNext = 0, StaccatoNext = 0, FermataNext = 0;

  std::int32_t PrevColumn = 0, PrevRow = 0;
  float PrevBeat = 0;

  // Quarters of music the current bar has held, and where the chord being
  // timed started; unlike BeatPosition never wrapped or carried.
  double BarQuarters = 0;
  double PrevQuarters = 0;

  SlotArray<std::uint8_t> TieState;  // 0 none, 1 a head was seen, 2 running
  std::array<ExportTieRecord, kCompilerSlots> TieRecords{};
  ExportTieRecord& TieRecord(int slot) { return TieRecords[slot - kCompilerSlotLo]; }

  // What each note of a tie takes by itself, per mille of its written
  // value, by NoteKey: the tie's head holds the whole tie's length, its
  // other notes none.
  std::unordered_map<std::uint64_t, double> TiedOwnLength;

  AccidentalMemory Accidentals;

  void ClearTies() {
    TieState.Clear();
    for (ExportTieRecord& t : TieRecords) t = ExportTieRecord{};
  }

  // Which music lines (slots -3..44) of a row hold anything, kept for the
  // row last asked about so the walk and the group-mark scans skip the
  // empty ones.
  bool LineUsed(int slot, int row) {
    if (row != linesRow_) {
      for (int s = kCompilerSlotLo; s <= kCompilerSlotHi; ++s) lines_[s] = ScoreGrid.LineStored(s, row);
      linesRow_ = row;
    }
    return lines_[slot];
  }
  // A row's walk starts afresh: lines may have been made since.
  void ForgetLines() { linesRow_ = kNoRow; }

 private:
  static constexpr std::int32_t kNoRow = INT32_MIN;
  std::int32_t linesRow_ = kNoRow;
  SlotArray<bool> lines_;
};

inline ExportCompilerState ExportCompiler;

}  // namespace lor
