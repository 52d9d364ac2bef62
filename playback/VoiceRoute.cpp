#include "playback/VoiceRoute.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "playback/JumpTable.h"

namespace lor {

namespace {

const ScoreCell* CellAt(int column, int slot, int row) {
  return ScoreGrid.InRange(column, slot, row) ? &ScoreGrid.Get(column, slot, row) : nullptr;
}

void JumpTo(int v, VoiceRoutePosition& p, const RepeatRecord& e) {
  p.LineOffset = e.Row - v + 1;
  p.VoiceColumn = e.Column;
  p.VoiceRow = p.LineOffset + v - 1;
}

void CountPassToTop(const VoiceRoutePosition& p) {
  if (p.VoiceColumn == FirstColumn && p.VoiceRow == 0) Settings[si::RepeatPassCount] += 1;
}

// A jump mark counts the passes of its voice and jumps to its target on
// the passes its route names.
void TakeJumpMark(int v, VoiceRoutePosition& p, int column, int row) {
  ScoreCell& m = ScoreGrid.At(column, kSlotJumpMark, row);
  const ScoreCell& b = ScoreGrid.Get(column, kSlotBarLine, row);
  const float repeats = Settings[si::RepeatPassCount];
  const float segnoJumps = Settings[si::RepeatPassCount + 1];
  const float topJumps = Settings[si::RepeatPassCount + 2];
  if (repeats != m.Velocity) {
    m.Velocity = static_cast<std::uint8_t>(RoundHalfEven(repeats));
    if (m.MidiKey > 1) m.MidiKey -= 1;
  }
  if (segnoJumps != m.SoundLength) {
    m.SoundLength = static_cast<std::int16_t>(RoundHalfEven(segnoJumps));
    m.MidiKey = 1;
  }
  if (topJumps != m.PlayLength) {
    m.PlayLength = topJumps;
    m.MidiKey = 1;
  }
  if (m.MidiKey < 255) m.MidiKey += 1;
  const int pass = m.MidiKey - 1;
  bool wanted = false;
  for (std::size_t pos : {0u, 2u, 4u, 6u}) {
    if (pos >= m.CellText.size()) continue;
    const unsigned char ch = static_cast<unsigned char>(m.CellText[pos]);
    const int value = std::isdigit(ch) ? ch - '0' : 0;
    if (value == pass) wanted = true;
  }
  if (wanted && RepeatEntry(9, b.TupletNumber, v).Taken == 0) JumpTo(v, p, RepeatEntry(10, b.DegreeBit, v));
}

void TakeBarCode(int v, VoiceRoutePosition& p, const ScoreCell& b) {
  switch (b.SymbolCode) {
    case kCodeRepeatEnd: {
      RepeatRecord& end = RepeatEntry(2, b.TupletNumber, v);
      if (end.Taken == 0) {
        end.Taken = 1;
        JumpTo(v, p, RepeatEntry(1, b.DegreeBit, v));
        CountPassToTop(p);
      }
      break;
    }
    case kCodeRepeatEndAndStart: {
      RepeatRecord& end = RepeatEntry(2, b.Velocity, v);
      if (end.Taken == 0) {
        end.Taken = 1;
        JumpTo(v, p, RepeatEntry(1, RepeatStartOfEnd(v, b.Velocity), v));
        CountPassToTop(p);
      }
      break;
    }
    case kCodeEnding: {
      RepeatRecord& mark = RepeatEntry(3, 0, v);
      if (mark.Taken == 0) {
        mark.Taken = 1;
        JumpTo(v, p, RepeatEntry(2, 0, v));
      }
      break;
    }
    case kCodeFine:
      if (RepeatEntry(5, 0, v).Taken == 1 || RepeatEntry(6, 0, v).Taken == 1) p.Ended = 1;
      break;
    case kCodeDalSegno: {
      RepeatEntry(2, 0, v).Taken = 0;
      RepeatEntry(3, 0, v).Taken = 0;
      RepeatRecord& ds = RepeatEntry(5, 0, v);
      if (ds.Taken == 0) {
        ds.Taken = 1;
        JumpTo(v, p, RepeatEntry(7, 0, v));
        Settings[si::RepeatPassCount + 1] += 1;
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
        Settings[si::RepeatPassCount + 2] += 1;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

void StepVoiceRoute(int v, VoiceRoutePosition& p) {
  const int voices = std::clamp(Settings.Int(si::VoiceCount), 0, 16);
  p.VoiceColumn += 1;
  if (p.VoiceColumn > ColumnCount - 1) {
    p.VoiceColumn = FirstColumn;
    p.LineOffset += voices;
    p.WrapRow = p.LineOffset + v - 1;
    if (p.WrapRow > Settings.Int(si::LastRow)) p.Ended = 1;
  }
  p.VoiceRow = p.LineOffset + v - 1;

  const int column = p.VoiceColumn;
  const int row = p.VoiceRow;
  const ScoreCell* mark = CellAt(column, kSlotJumpMark, row);
  if (mark && mark->SymbolCode == kCodeJumpMark && CellAt(column, kSlotBarLine, row)) {
    TakeJumpMark(v, p, column, row);
    return;
  }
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
}

}  // namespace lor
