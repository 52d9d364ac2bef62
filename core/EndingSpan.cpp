#include "core/EndingSpan.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/VoiceColumns.h"

namespace lor {

namespace {

// An ending's marks may stand in any music slot of their column: the
// first that holds the code, or none.
std::optional<int> SlotHoldingCode(std::int32_t column, std::int32_t row, std::int16_t code) {
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
    if (CodeAt(column, s, row) == code) return s;
  return std::nullopt;
}

bool ColumnHoldsCode(std::int32_t column, std::int32_t row, std::int16_t code) {
  return SlotHoldingCode(column, row, code).has_value();
}

bool HoldsSegno(std::int32_t column, std::int32_t row) { return CodeAt(column, kSlotBarLine, row) == kCodeSegno; }

bool SamePlace(ScorePlace a, ScorePlace b) { return a.Column == b.Column && a.Row == b.Row; }

// A bar that goes back through the repeat mechanism (a repeat's end, the
// 243 bar) closes an ending wherever it stands in it.
bool ClosesAnywhere(std::int16_t code) {
  return code == kCodeRepeatEnd || code == kCodeRepeatEndAndStart || code == kCodeEnding;
}

bool JumpsToSignOrStart(std::int16_t code) { return code == kCodeDalSegno || code == kCodeDaCapo; }

// Where a D.S. of the voice goes back to: the voice's last segno, as the
// compilers record it, or the voice's start without one.
ScorePlace SegnoOfVoice(int row) {
  const int first = VoiceFirstRow(row);
  const auto segno = LastColumnBetween(FirstColumn - 1, first, ColumnCount, VoiceLastRow(row), HoldsSegno);
  return segno ? *segno : ScorePlace{FirstColumn, first};
}

// Walks the bars after an ending's start: whether one goes back to the
// start or before it. A repeat's end goes back there unless it closes a
// repeat started inside the ending.
class BackPastStart {
 public:
  explicit BackPastStart(ScorePlace start) : start_(start) {}

  bool At(ScorePlace bar) {
    switch (CodeAt(bar.Column, kSlotBarLine, bar.Row)) {
      case kCodeRepeatStart:
        ++openInside_;
        return false;
      case kCodeRepeatEnd:
        if (openInside_ == 0) return true;
        --openInside_;
        return false;
      case kCodeRepeatEndAndStart:  // closes one repeat and opens the next
        return openInside_ == 0;
      case kCodeDalSegno:
        return !Before(start_, SegnoOfVoice(bar.Row));
      case kCodeDaCapo:
      case kCodeEnding:  // goes back to the voice's start
        return true;
      default:
        return false;
    }
  }

 private:
  ScorePlace start_;
  int openInside_ = 0;
};

// The columns of a voice that hold ending start marks and end marks, in
// reading order: the n-th start pairs with the n-th end.
struct VoiceEndingMarks {
  std::vector<ScorePlace> starts, ends;
  std::size_t Pairs() const { return std::min(starts.size(), ends.size()); }
};

VoiceEndingMarks EndingMarksOfVoice(int row) {
  VoiceEndingMarks marks;
  WalkVoiceAfter({FirstColumn - 1, VoiceFirstRow(row)}, [&marks](ScorePlace p) {
    if (ColumnHoldsCode(p.Column, p.Row, kCodeJumpMark)) marks.starts.push_back(p);
    if (ColumnHoldsCode(p.Column, p.Row, kCodeJumpTarget)) marks.ends.push_back(p);
    return true;
  });
  return marks;
}

std::optional<EndingSpan> SpanOf(ScorePlace start, ScorePlace endMark) {
  if (!Before(start, endMark)) return std::nullopt;
  return EndingSpan{start, endMark, EndingClosingBar(start, endMark),
                    SlotHoldingCode(start.Column, start.Row, kCodeJumpMark).value_or(kSlotJumpMark)};
}

}  // namespace

bool HoldsMainNote(std::int32_t column, std::int32_t row) {
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
    const std::int16_t code = CodeAt(column, s, row);
    if (code == kCodeStaffNote || (IsCompiledNoteCode(code) && (s - 23) % 6 == 0)) return true;
  }
  return false;
}

ScorePlace EndingSpan::BracketEnd() const {
  return ClosingBar && !Before(EndMark, *ClosingBar) ? *ClosingBar : EndMark;
}

std::optional<ScorePlace> EndingClosingBar(ScorePlace start, ScorePlace endMark) {
  if (!Before(start, endMark)) return std::nullopt;
  BackPastStart back(start);
  std::optional<ScorePlace> closing;
  WalkVoiceAfter(start, [&](ScorePlace p) {
    const bool atOrPastEndMark = !Before(p, endMark);
    const bool note = HoldsMainNote(p.Column, p.Row);
    // Past an end mark on a note only the bar lines right after it count.
    if (atOrPastEndMark && !SamePlace(p, endMark) && note) return false;
    const std::int16_t code = CodeAt(p.Column, kSlotBarLine, p.Row);
    const bool goesBack = back.At(p);
    // A D.S., a D.C. or a Fine closes it only at its end, with none of its
    // notes after it.
    const bool atEnd =
        atOrPastEndMark || !FirstColumnBetween(p.Column, p.Row, endMark.Column, endMark.Row, HoldsMainNote);
    const bool closes = ClosesAnywhere(code) ? goesBack : (goesBack || code == kCodeFine) && atEnd;
    if (closing) {
      // The bars right after the closing one close it with it: the voice
      // passes over them all. A D.S. or D.C. after a repeat's end that
      // closes it stands outside the ending: passed over, the voice comes
      // to it and takes it.
      if (note) return false;
      if (JumpsToSignOrStart(code) && ClosesAnywhere(CodeAt(closing->Column, kSlotBarLine, closing->Row))) return false;
      if (closes) closing = p;
      return closes || !EndsBar(code);
    }
    if (closes) {
      closing = p;
      return true;
    }
    return !atOrPastEndMark || !EndsBar(code);
  });
  return closing;
}

std::vector<EndingSpan> EndingsOfVoice(int row) {
  const VoiceEndingMarks marks = EndingMarksOfVoice(row);
  std::vector<EndingSpan> endings;
  for (std::size_t i = 0; i < marks.Pairs(); ++i)
    if (const auto ending = SpanOf(marks.starts[i], marks.ends[i])) endings.push_back(*ending);
  return endings;
}

std::optional<EndingSpan> EndingFrom(ScorePlace start) {
  const VoiceEndingMarks marks = EndingMarksOfVoice(start.Row);
  for (std::size_t i = 0; i < marks.Pairs(); ++i)
    if (SamePlace(marks.starts[i], start)) return SpanOf(start, marks.ends[i]);
  return std::nullopt;
}

std::optional<EndingSpan> EndingTo(ScorePlace endMark) {
  const VoiceEndingMarks marks = EndingMarksOfVoice(endMark.Row);
  for (std::size_t i = 0; i < marks.Pairs(); ++i)
    if (SamePlace(marks.ends[i], endMark)) return SpanOf(marks.starts[i], endMark);
  return std::nullopt;
}

namespace {

bool HoldsStartMark(std::int32_t column, std::int32_t row) { return ColumnHoldsCode(column, row, kCodeJumpMark); }

const StartMarksBefore* startMarksInUse = nullptr;

std::optional<ScorePlace> StartMarkBefore(int row) {
  if (startMarksInUse != nullptr && row >= 0 && static_cast<std::size_t>(row) < startMarksInUse->size())
    return (*startMarksInUse)[static_cast<std::size_t>(row)];
  return LastColumnBetween(FirstColumn - 1, VoiceFirstRow(row), FirstColumn, row, HoldsStartMark);
}

}  // namespace

StartMarksBefore ReadStartMarksBefore() {
  const int last = Settings.Int(si::LastRow);
  const int voices = VoicesPerSystem();
  StartMarksBefore marks(static_cast<std::size_t>(std::max(0, last + 1)));
  // The mark before a row is the last on the voice's row before it, or
  // else the one before that row.
  for (int row = voices; row <= last; ++row) {
    const int above = row - voices;
    const auto onAbove = LastColumnBetween(FirstColumn - 1, above, ColumnCount, above, HoldsStartMark);
    marks[static_cast<std::size_t>(row)] = onAbove ? onAbove : marks[static_cast<std::size_t>(above)];
  }
  return marks;
}

StartMarksBeforeInUse::StartMarksBeforeInUse(const StartMarksBefore& marks) : saved_(startMarksInUse) {
  startMarksInUse = &marks;
}

StartMarksBeforeInUse::~StartMarksBeforeInUse() { startMarksInUse = saved_; }

std::optional<EndingSpan> EndingCarriedInto(int row) {
  const auto start = StartMarkBefore(row);
  if (!start) return std::nullopt;
  const auto ending = EndingFrom(*start);
  if (!ending || ending->BracketEnd().Row < row) return std::nullopt;
  return ending;
}

std::optional<CarriedBracketPiece> BracketPieceThroughRow(int row) {
  const auto ending = EndingCarriedInto(row);
  if (!ending || ending->EndMark.Row == row) return std::nullopt;
  CarriedBracketPiece piece;
  piece.Slot = ending->StartSlot;
  const ScorePlace end = ending->BracketEnd();
  if (end.Row == row) piece.ClosedAt = end.Column;
  return piece;
}

std::optional<EndingSpan> EndingOpenFrom(ScorePlace from, int row) {
  return from.Column <= FirstColumn ? EndingCarriedInto(row) : EndingFrom(from);
}

std::optional<ScorePlace> BracketEndAtMark(ScorePlace from, ScorePlace endMark) {
  const auto open = EndingOpenFrom(from, endMark.Row);
  if (const auto closed = EndingTo(endMark)) {
    if (open && !SamePlace(open->Start, closed->Start)) return std::nullopt;
    return closed->BracketEnd();
  }
  // An end mark that pairs with no start ends the bracket open from
  // `from`, or from the row's start.
  const ScorePlace rowStart{FirstColumn, endMark.Row};
  const ScorePlace start = open ? open->Start : from.Column <= FirstColumn ? rowStart : from;
  return EndingSpan{start, endMark, EndingClosingBar(start, endMark)}.BracketEnd();
}

}  // namespace lor
