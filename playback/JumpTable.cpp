#include "playback/JumpTable.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/EndingSpan.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScorePlace.h"
#include "core/Settings.h"
#include "core/VoiceColumns.h"
#include "playback/CompilerState.h"
#include "render/Coordinates.h"

namespace lor {

namespace {

constexpr int kLayer = 1;

std::array<std::array<std::int16_t, kMaxRepeatOrdinal + 1>, kCompilerVoices> EndToStart{};
std::array<std::array<std::int16_t, kMaxRepeatOrdinal + 1>, kCompilerVoices> RunOfEnding{};

bool ValidEnd(int voice, int endOrdinal) {
  return voice >= 0 && voice < kCompilerVoices && endOrdinal >= 0 && endOrdinal <= kMaxRepeatOrdinal;
}

}  // namespace

RepeatRecord& RepeatEntry(int kind, int ordinal, int voice) {
  // Ordinals come from cell bytes; one outside the table reads as a taken
  // entry at the start of the voice, like the entries no mark wrote.
  if (kind < 0 || kind >= RepeatTableArray::kN1 || ordinal < 0 || ordinal >= RepeatTableArray::kN2 || voice < 0 ||
      voice >= RepeatTableArray::kN4) {
    static RepeatRecord outside;
    outside = RepeatRecord{};
    outside.Taken = 1;
    outside.Column = static_cast<std::int16_t>(FirstColumn);
    outside.Row = static_cast<std::int16_t>(voice - 1);
    return outside;
  }
  return RepeatTable(kind, ordinal, kLayer, voice);
}

void ResetJumpTable() {
  RepeatTable.Clear();
  for (auto& v : EndToStart) v.fill(0);
  for (auto& v : RunOfEnding) v.fill(0);
  auto atVoiceStart = [](RepeatRecord& r, int voice) {
    r.Column = static_cast<std::int16_t>(FirstColumn);
    r.Row = static_cast<std::int16_t>(voice - 1);
  };
  for (int kind = 0; kind <= 8; ++kind)
    for (int ordinal = 0; ordinal <= 32; ++ordinal)
      for (int layer = 0; layer <= 2; ++layer)
        for (int voice = 1; voice <= 16; ++voice) atVoiceStart(RepeatTable(kind, ordinal, layer, voice), voice);
  // Before two bar lines have passed, the previous bar starts where the
  // voice starts.
  for (int voice = 1; voice <= 16; ++voice)
    for (int ordinal : {1, 2}) atVoiceStart(RepeatEntry(12, ordinal, voice), voice);
}

int NextRepeatOrdinal(std::int32_t& counter) {
  if (counter >= kMaxRepeatOrdinal) return 0;
  return ++counter;
}

void SetRepeatPosition(RepeatRecord& entry, int column, int slot, int row) {
  entry.Column = static_cast<std::int16_t>(column);
  entry.Slot = static_cast<std::int16_t>(slot);
  entry.Row = static_cast<std::int16_t>(row);
}

int CloseNewestOpenRepeatStart(int voice, int starts) {
  for (int k = starts; k >= 1; --k) {
    const RepeatRecord& s = RepeatEntry(1, k, voice);
    if (!ScoreGrid.InRange(s.Column, kSlotBarLine, s.Row)) continue;
    ScoreCell& bar = ScoreGrid.At(s.Column, kSlotBarLine, s.Row);
    if (bar.DegreeBit == 0) {
      bar.DegreeBit = 1;
      return k;
    }
  }
  return 0;
}

int RepeatStartOfEnd(int voice, int endOrdinal) {
  return ValidEnd(voice, endOrdinal) ? EndToStart[voice][endOrdinal] : 0;
}

void SetRepeatStartOfEnd(int voice, int endOrdinal, int startOrdinal) {
  if (ValidEnd(voice, endOrdinal)) EndToStart[voice][endOrdinal] = static_cast<std::int16_t>(startOrdinal);
}

void RecordRepeatStart(int voice, int column, int row, ScoreCell& bar, std::int32_t& starts) {
  const int n = NextRepeatOrdinal(starts);
  bar.TupletNumber = static_cast<std::uint8_t>(n);
  bar.DegreeBit = 0;
  if (n != 0) SetRepeatPosition(RepeatEntry(1, n, voice), column, kSlotBarLine, row);
}

void RecordRepeatEnd(int voice, int column, int row, ScoreCell& bar, bool alsoStart, std::int32_t starts,
                     std::int32_t& ends) {
  const int start = CloseNewestOpenRepeatStart(voice, starts);
  const int m = NextRepeatOrdinal(ends);
  if (alsoStart) {
    bar.Velocity = static_cast<std::uint8_t>(m);
    SetRepeatStartOfEnd(voice, m, start);
  } else {
    bar.DegreeBit = static_cast<std::uint8_t>(start);
    bar.TupletNumber = static_cast<std::uint8_t>(m);
  }
  if (m == 0) return;
  RepeatRecord& e = RepeatEntry(2, m, voice);
  e.Taken = 0;
  SetRepeatPosition(e, column, kSlotBarLine, row);
}

void RecordJumpMark(int voice, int column, int slot, int row, std::int32_t& jumpMarks) {
  const int n = NextRepeatOrdinal(jumpMarks);
  if (n == 0 || !ValidEnd(voice, n)) return;
  RepeatRecord& e = RepeatEntry(9, n, voice);
  e.Taken = 0;
  SetRepeatPosition(e, column, slot, row);
  int run = n;
  // The ending before ends at its closing bar or at its end mark; also
  // where the closing bar comes first, the next ending may start at either.
  const RepeatRecord& before = RepeatEntry(9, n - 1, voice);
  const auto previous = n > 1 ? EndingFrom({before.Column, before.Row}) : std::nullopt;
  const auto startsWhereItEnds = [column, row](ScorePlace end) {
    return !Before({column, row}, end) && !FirstColumnBetween(end.Column, end.Row, column, row, ColumnHasNote);
  };
  if (previous && (startsWhereItEnds(previous->BracketEnd()) || startsWhereItEnds(previous->EndMark)))
    run = RunOfEnding[voice][n - 1];
  RunOfEnding[voice][n] = static_cast<std::int16_t>(run);
}

void RecordJumpTarget(int voice, int column, int slot, int row, std::int32_t& jumpTargets) {
  const int n = NextRepeatOrdinal(jumpTargets);
  if (n != 0) SetRepeatPosition(RepeatEntry(10, n, voice), column, slot, row);
}

int JumpMarkAt(int voice, int column, int row) {
  for (int n = 1; n <= kMaxRepeatOrdinal; ++n) {
    const RepeatRecord& e = RepeatEntry(9, n, voice);
    if (e.Column == 0) break;
    if (e.Column == column && e.Row == row) return n;
  }
  return 0;
}

int FirstEndingOfRun(int voice, int mark) { return ValidEnd(voice, mark) ? RunOfEnding[voice][mark] : 0; }

std::int16_t& EndingRunReturns(int voice, int firstMark) { return RepeatEntry(9, firstMark, voice).Taken; }

void RecordRepeatPreviousBar(int voice, int column, int slot, int row) {
  ScoreCell& sign = ScoreGrid.At(column, slot, row);
  const RepeatRecord& before = RepeatEntry(12, 2, voice);
  sign.TupletNumber = 1;
  sign.Velocity = static_cast<std::uint8_t>(before.Column & 0xFF);
  sign.SoundLength = before.Row;
}

}  // namespace lor
