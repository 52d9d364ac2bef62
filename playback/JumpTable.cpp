#include "playback/JumpTable.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/EndingSpan.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScorePlace.h"
#include "core/Settings.h"
#include "core/VoiceColumns.h"
#include "playback/CompilerState.h"

namespace lor {

namespace {

constexpr int kLayer = 1;

// A voice's repeat starts and ends, however many: ordinal n is element
// n - 1. Their ordinals go into the bar cells' bytes too, as the score
// file keeps them, but a byte holds no more than 255 and the fixed table
// 122: the road reads a repeat's end by its place.
struct RepeatEndMark {
  ScorePlace Place;
  int Start = 0;  // the ordinal of the start it closes; 0: the voice's start
  std::int16_t Taken = 0;
};
struct VoiceRepeats {
  std::vector<ScorePlace> Starts;
  std::vector<int> Open;  // the starts no end has closed yet, the newest last
  std::vector<RepeatEndMark> Ends;
  std::unordered_map<std::uint64_t, int> EndAt;  // place -> end ordinal
};
std::array<VoiceRepeats, kCompilerVoices> Repeats;

std::uint64_t PlaceKey(int column, int row) { return NoteKey(column, kSlotBarLine, row); }

// An ending of a voice, the first ending of its run (an ordinal), and the
// times the voice went back to before that run.
struct VoiceEnding {
  EndingSpan Span;
  int Run = 0;
  std::int16_t Returns = 0;
};
std::array<std::vector<VoiceEnding>, kCompilerVoices> Endings;

bool ValidVoice(int voice) { return voice >= 0 && voice < kCompilerVoices; }

RepeatEndMark* EndMark(int voice, int endOrdinal) {
  if (!ValidVoice(voice) || endOrdinal < 1 || endOrdinal > static_cast<int>(Repeats[voice].Ends.size())) return nullptr;
  return &Repeats[voice].Ends[static_cast<std::size_t>(endOrdinal - 1)];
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
  for (VoiceRepeats& r : Repeats) r = VoiceRepeats{};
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

void ForgetRepeats(int voice) {
  if (ValidVoice(voice)) Repeats[voice] = VoiceRepeats{};
}

void SetRepeatPosition(RepeatRecord& entry, int column, int slot, int row) {
  entry.Column = static_cast<std::int16_t>(column);
  entry.Slot = static_cast<std::int16_t>(slot);
  entry.Row = static_cast<std::int16_t>(row);
}

int RepeatStartOfEnd(int voice, int endOrdinal) {
  const RepeatEndMark* end = EndMark(voice, endOrdinal);
  return end != nullptr ? end->Start : 0;
}

void RecordRepeatStart(int voice, int column, int row, ScoreCell& bar) {
  if (!ValidVoice(voice)) return;
  VoiceRepeats& repeats = Repeats[voice];
  repeats.Starts.push_back(ScorePlace{column, row});
  repeats.Open.push_back(static_cast<int>(repeats.Starts.size()));
  bar.TupletNumber = static_cast<std::uint8_t>(repeats.Starts.size());
  bar.DegreeBit = 0;
}

void RecordRepeatEnd(int voice, int column, int row, ScoreCell& bar, bool alsoStart) {
  if (!ValidVoice(voice)) return;
  VoiceRepeats& repeats = Repeats[voice];
  // The newest start no end has closed yet: repeats nest.
  int start = 0;
  if (!repeats.Open.empty()) {
    start = repeats.Open.back();
    repeats.Open.pop_back();
    const ScorePlace at = repeats.Starts[static_cast<std::size_t>(start - 1)];
    if (ScoreGrid.InRange(at.Column, kSlotBarLine, at.Row)) ScoreGrid.At(at.Column, kSlotBarLine, at.Row).DegreeBit = 1;
  }
  repeats.Ends.push_back(RepeatEndMark{ScorePlace{column, row}, start, 0});
  const int end = static_cast<int>(repeats.Ends.size());
  repeats.EndAt[PlaceKey(column, row)] = end;
  if (alsoStart) {
    bar.Velocity = static_cast<std::uint8_t>(end);
  } else {
    bar.DegreeBit = static_cast<std::uint8_t>(start);
    bar.TupletNumber = static_cast<std::uint8_t>(end);
  }
}

std::optional<ScorePlace> TakeRepeatEnd(int voice, int column, int row) {
  if (!ValidVoice(voice)) return std::nullopt;
  const VoiceRepeats& repeats = Repeats[voice];
  const auto at = repeats.EndAt.find(PlaceKey(column, row));
  // A repeat's end the compiler did not count (a voice with no bar line
  // to end its first bar) goes back to the voice's start, once.
  std::int16_t& taken = at != repeats.EndAt.end() ? EndMark(voice, at->second)->Taken : RepeatEntry(2, 0, voice).Taken;
  if (taken != 0) return std::nullopt;
  taken = 1;
  const int start = at != repeats.EndAt.end() ? EndMark(voice, at->second)->Start : 0;
  if (start == 0) return ScorePlace{FirstColumn, voice - 1};
  return repeats.Starts[static_cast<std::size_t>(start - 1)];
}

std::vector<std::int16_t> EveryRepeatEndTaken() {
  std::vector<std::int16_t> taken;
  for (const VoiceRepeats& r : Repeats)
    for (const RepeatEndMark& e : r.Ends) taken.push_back(e.Taken);
  return taken;
}

void RestoreRepeatEndTaken(const std::vector<std::int16_t>& taken) {
  std::size_t i = 0;
  for (VoiceRepeats& r : Repeats)
    for (RepeatEndMark& e : r.Ends)
      if (i < taken.size()) e.Taken = taken[i++];
}

void RecordEndings(int voiceCount) {
  for (auto& endings : Endings) endings.clear();
  for (int voice = 1; voice <= std::min(voiceCount, kCompilerVoices - 1); ++voice) {
    std::vector<VoiceEnding>& endings = Endings[voice];
    for (const EndingSpan& span : EndingsOfVoice(voice - 1)) {
      int run = static_cast<int>(endings.size()) + 1;
      // The ending before ends at its closing bar or at its end mark; also
      // where the closing bar comes first, the next ending may start at
      // either. A grace note's digit between is its note's, not a note.
      const auto startsWhereItEnds = [&span](ScorePlace end) {
        return !Before(span.Start, end) &&
               !FirstColumnBetween(end.Column, end.Row, span.Start.Column, span.Start.Row, HoldsMainNote);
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
