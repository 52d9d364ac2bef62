#include "playback/VoiceRoute.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/EndingSpan.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/ScorePlace.h"
#include "core/Settings.h"
#include "playback/CompilerState.h"
#include "playback/JumpTable.h"

namespace lor {

namespace {

void TakeMarks(int v, VoiceRoutePosition& p);

// One column on, past the line's end to the voice's next line.
void MoveOn(int v, VoiceRoutePosition& p) {
  const int voices = std::clamp(Settings.Int(si::VoiceCount), 0, 16);
  p.VoiceColumn += 1;
  if (p.VoiceColumn > ColumnCount - 1) {
    p.VoiceColumn = FirstColumn;
    p.LineOffset += voices;
    p.WrapRow = p.LineOffset + v - 1;
    if (p.WrapRow > Settings.Int(si::LastRow)) p.Ended = 1;
  }
  p.VoiceRow = p.LineOffset + v - 1;
}

bool Before(int columnA, int rowA, int columnB, int rowB) {
  return lor::Before(ScorePlace{columnA, rowA}, ScorePlace{columnB, rowB});
}

void JumpTo(int v, VoiceRoutePosition& p, int column, int row) {
  p.LineOffset = row - v + 1;
  p.VoiceColumn = column;
  p.VoiceRow = p.LineOffset + v - 1;
}

void JumpTo(int v, VoiceRoutePosition& p, const RepeatRecord& e) { JumpTo(v, p, e.Column, e.Row); }

// How a jump back counts towards the passes of the runs of endings it
// leaves: a repeat starts the next pass; a D.S. or D.C. leads a run that
// was never repeated into its second pass and one that was into its last.
enum class Back { Repeat, SignOrStart };

// A jump from (column, row) back to where the voice now stands counts for
// every run of endings whose first ending starts between the two.
void CountPassesBack(int v, const VoiceRoutePosition& p, int column, int row, Back back) {
  for (int mark = 1; mark <= EndingCount(v); ++mark) {
    if (FirstEndingOfRun(v, mark) != mark) continue;
    const ScorePlace start = EndingOfVoice(v, mark).Start;
    if (Before(start.Column, start.Row, p.VoiceColumn, p.VoiceRow) || !Before(start.Column, start.Row, column, row))
      continue;
    std::int16_t& returns = EndingRunReturns(v, mark);
    if (back == Back::Repeat) returns += 1;
    else if (returns == 0) returns = 1;
  }
}

// A Fine ends the piece once a D.S. or D.C. has been taken.
void TakeFine(int v, VoiceRoutePosition& p) {
  if (RepeatEntry(5, 0, v).Taken == 1 || RepeatEntry(6, 0, v).Taken == 1) p.Ended = 1;
}

// Whether an ending's route, its digits at characters 1, 3, 5 and 7, names
// the pass.
bool RouteNamesPass(const std::string& route, int pass) {
  for (std::size_t pos : {0u, 2u, 4u, 6u}) {
    if (pos >= route.size()) continue;
    const unsigned char ch = static_cast<unsigned char>(route[pos]);
    if (std::isdigit(ch) && ch - '0' == pass) return true;
  }
  return false;
}

// An ending plays on the passes its route names. On another pass the voice
// goes past it: to the bar that closes it (core/EndingSpan.h), wherever the
// end mark stands, which it does not take there but for a Fine: after a
// D.S. or D.C. a musician stops there. An ending that starts at that bar
// line is taken as the voice comes to it. Without such a bar, to the bar
// line of its end mark or past the note it ends on.
void TakeEnding(int v, VoiceRoutePosition& p, int column, int row) {
  const int mark = JumpMarkAt(v, column, row);
  if (mark == 0) return;
  const int pass = 1 + EndingRunReturns(v, FirstEndingOfRun(v, mark));
  if (RouteNamesPass(ScoreGrid.Get(column, kSlotJumpMark, row).CellText, pass)) return;
  const EndingSpan& ending = EndingOfVoice(v, mark);
  if (const auto bar = ending.ClosingBar) {
    JumpTo(v, p, bar->Column, bar->Row);
    if (CodeAt(bar->Column, kSlotBarLine, bar->Row) == kCodeFine) TakeFine(v, p);
    if (p.Ended == 0) TakeEnding(v, p, bar->Column, bar->Row);
    return;
  }
  JumpTo(v, p, ending.EndMark.Column, ending.EndMark.Row);
  const ScoreCell* bar = CellAt(ending.EndMark.Column, kSlotBarLine, ending.EndMark.Row);
  if (bar == nullptr || bar->SymbolCode == 0) {
    MoveOn(v, p);
    TakeMarks(v, p);
  }
}

void TakeBarCode(int v, VoiceRoutePosition& p, const ScoreCell& b) {
  const int column = p.VoiceColumn, row = p.VoiceRow;
  switch (b.SymbolCode) {
    case kCodeRepeatEnd:
    case kCodeRepeatEndAndStart:
      if (const auto start = TakeRepeatEnd(v, column, row)) {
        JumpTo(v, p, start->Column, start->Row);
        CountPassesBack(v, p, column, row, Back::Repeat);
      }
      break;
    case kCodeEnding: {
      RepeatRecord& mark = RepeatEntry(3, 0, v);
      if (mark.Taken == 0) {
        mark.Taken = 1;
        JumpTo(v, p, RepeatEntry(2, 0, v));
        CountPassesBack(v, p, column, row, Back::Repeat);
      }
      break;
    }
    case kCodeFine:
      TakeFine(v, p);
      break;
    case kCodeDalSegno: {
      RepeatEntry(2, 0, v).Taken = 0;
      RepeatEntry(3, 0, v).Taken = 0;
      RepeatRecord& ds = RepeatEntry(5, 0, v);
      if (ds.Taken == 0) {
        ds.Taken = 1;
        JumpTo(v, p, RepeatEntry(7, 0, v));
        CountPassesBack(v, p, column, row, Back::SignOrStart);
      }
      break;
    }
    case kCodeDaCapo: {
      RepeatEntry(2, 0, v).Taken = 0;
      RepeatEntry(3, 0, v).Taken = 0;
      RepeatRecord& dc = RepeatEntry(6, 0, v);
      if (dc.Taken == 0) {
        dc.Taken = 1;
        p.VoiceColumn = FirstColumn;
        p.LineOffset = 0;
        p.VoiceRow = v - 1;
        CountPassesBack(v, p, column, row, Back::SignOrStart);
      }
      break;
    }
    default:
      break;
  }
}

// The marks of the column the voice has reached: the repeat-previous-bar
// sign, the bar's repeat or jump, the ending that starts there.
void TakeMarks(int v, VoiceRoutePosition& p) {
  const int column = p.VoiceColumn;
  const int row = p.VoiceRow;
  const ScoreCell* sign = CellAt(column, kSlotRepeatSign, row);
  if (sign && sign->SymbolCode == kCodeRepeatPreviousBar) {
    ScoreCell& s = ScoreGrid.At(column, kSlotRepeatSign, row);
    if (s.TupletNumber == 1) {
      s.TupletNumber = 0;
      p.LineOffset = s.SoundLength - v + 1;
      p.VoiceColumn = s.Velocity;
      p.VoiceRow = s.SoundLength;
    } else {
      s.TupletNumber = 1;
    }
  }
  if (const ScoreCell* bar = CellAt(p.VoiceColumn, kSlotBarLine, p.VoiceRow)) TakeBarCode(v, p, *bar);
  // An ending that starts at a bar line starts after it: a repeat there is
  // taken first.
  const bool stayed = p.VoiceColumn == column && p.VoiceRow == row && p.Ended == 0;
  const ScoreCell* mark = CellAt(column, kSlotJumpMark, row);
  if (stayed && mark && mark->SymbolCode == kCodeJumpMark) TakeEnding(v, p, column, row);
}

}  // namespace

void StepVoiceRoute(int v, VoiceRoutePosition& p) {
  MoveOn(v, p);
  p.ReachedColumn = p.VoiceColumn;
  p.ReachedRow = p.VoiceRow;
  TakeMarks(v, p);
}

}  // namespace lor
