#include "playback/JumpTable.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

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

// An ending of a voice, the first ending of its run (an ordinal), and the
// times the voice went back to before that run.
struct VoiceEnding {
  EndingSpan Span;
  int Run = 0;
  std::int16_t Returns = 0;
};
std::array<std::vector<VoiceEnding>, kCompilerVoices> Endings;

bool ValidVoice(int voice) { return voice >= 0 && voice < kCompilerVoices; }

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
  for (auto& endings : Endings) endings.clear();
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

void RecordEndings(int voiceCount) {
  for (auto& endings : Endings) endings.clear();
  for (int voice = 1; voice <= std::min(voiceCount, kCompilerVoices - 1); ++voice) {
    std::vector<VoiceEnding>& endings = Endings[voice];
    for (const EndingSpan& span : EndingsOfVoice(voice - 1)) {
      int run = static_cast<int>(endings.size()) + 1;
      // The ending before ends at its closing bar or at its end mark; also
      // where the closing bar comes first, the next ending may start at
      // either.
      const auto startsWhereItEnds = [&span](ScorePlace end) {
        return !Before(span.Start, end) &&
               !FirstColumnBetween(end.Column, end.Row, span.Start.Column, span.Start.Row, ColumnHasNote);
      };
      if (!endings.empty()) {
        const EndingSpan& previous = endings.back().Span;
        if (startsWhereItEnds(previous.BracketEnd()) || startsWhereItEnds(previous.EndMark)) run = endings.back().Run;
      }
      endings.push_back(VoiceEnding{span, run, 0});
    }
  }
}

int JumpMarkAt(int voice, int column, int row) {
  if (!ValidVoice(voice)) return 0;
  const std::vector<VoiceEnding>& endings = Endings[voice];
  const ScorePlace place{column, row};
  const auto at = std::lower_bound(endings.begin(), endings.end(), place,
                                   [](const VoiceEnding& e, ScorePlace p) { return Before(e.Span.Start, p); });
  if (at == endings.end() || at->Span.Start.Column != column || at->Span.Start.Row != row) return 0;
  return static_cast<int>(at - endings.begin()) + 1;
}

int EndingCount(int voice) { return ValidVoice(voice) ? static_cast<int>(Endings[voice].size()) : 0; }

const EndingSpan& EndingOfVoice(int voice, int mark) { return Endings[voice][mark - 1].Span; }

int FirstEndingOfRun(int voice, int mark) {
  return mark >= 1 && mark <= EndingCount(voice) ? Endings[voice][mark - 1].Run : 0;
}

std::int16_t& EndingRunReturns(int voice, int firstMark) {
  if (firstMark >= 1 && firstMark <= EndingCount(voice)) return Endings[voice][firstMark - 1].Returns;
  static std::int16_t none;
  none = 0;
  return none;
}

std::vector<std::int16_t> EveryEndingRunReturns() {
  std::vector<std::int16_t> returns;
  for (const auto& endings : Endings)
    for (const VoiceEnding& e : endings) returns.push_back(e.Returns);
  return returns;
}

void RestoreEndingRunReturns(const std::vector<std::int16_t>& returns) {
  std::size_t i = 0;
  for (auto& endings : Endings)
    for (VoiceEnding& e : endings)
      if (i < returns.size()) e.Returns = returns[i++];
}

void RecordRepeatPreviousBar(int voice, int column, int slot, int row) {
  ScoreCell& sign = ScoreGrid.At(column, slot, row);
  const RepeatRecord& before = RepeatEntry(12, 2, voice);
  sign.TupletNumber = 1;
  sign.Velocity = static_cast<std::uint8_t>(before.Column & 0xFF);
  sign.SoundLength = before.Row;
}

}  // namespace lor
