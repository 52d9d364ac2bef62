// Lengths, sounding lengths and velocities of compiled notes
// (`ComputeTiming`, `ComputeTimingStaff`, `ScanGroupMarks`).
#include "playback/TimingCompiler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "playback/ArcCompilerMarks.h"
#include "playback/BarSilences.h"
#include "playback/BeatAccents.h"
#include "playback/CompilerState.h"
#include "playback/FermataHolds.h"
#include "playback/NoteLengthFactors.h"
#include "playback/PlaybackEdition.h"
#include "playback/TieTails.h"
#include "playback/TupletCounts.h"

namespace lor {

namespace {

// Overwrites whatever length the head's cell has by now, so the values passed in must already
// include the head's dots.
void StoreHead(const TieRecordEntry& t, double playLength, double soundLength, int velocity) {
  ScoreCell& head = ScoreGrid.At(t.HeadColumn, t.HeadSlot, t.HeadRow);
  head.PlayLength = static_cast<float>(playLength);
  head.SoundLength = ClampSoundLength(soundLength);
  head.Velocity = static_cast<std::uint8_t>(std::clamp(velocity, 0, 127));
}

// A tie whose tail never came binds its head to the next note only; the
// notes after that sound again with their own values.
void FinishUnclosedTie(int slot) {
  CompilerWorkState& w = CompilerWork;
  TieRecordEntry& t = w.TieRecord(slot);
  // A head that no note followed needs no writing: its cell still has its own values.
  if (w.TieState[slot] == 2 && t.HeadColumn != 0 && !t.Tied.empty()) {
    const TiedNote& next = t.Tied[0];
    // With a head of 500 ms followed by tied notes of 500 and 250, the head gets 1000, the second
    // note stays silent and the third gets its 250 back.
    StoreHead(t, t.HeadPlayLength + RoundHalfEven(next.PlayLength), t.HeadSoundLength + next.SoundLength,
              std::max<int>(t.HeadVelocity, next.Velocity));
    // TieSteps set these cells to zero, so their values come back from the record, dots included.
    for (std::size_t i = 1; i < t.Tied.size(); ++i) {
      const TiedNote& n = t.Tied[i];
      ScoreCell& cell = ScoreGrid.At(n.Column, n.Slot, n.Row);
      cell.PlayLength = static_cast<float>(n.PlayLength);
      cell.SoundLength = ClampSoundLength(n.SoundLength);
      cell.Velocity = n.Velocity;
    }
  }
  w.TieState[slot] = 0;
  t = TieRecordEntry{};
}

}  // namespace

// The inner clamp keeps the value within int range before it is rounded; the outer one then fits
// it to the field, so 40000 becomes 32767 and a negative length 0.
short ClampSoundLength(double ms) {
  return static_cast<short>(
      std::clamp(RoundHalfEven(std::clamp(ms, -1.0e9, 1.0e9)), 0, static_cast<int>(std::numeric_limits<short>::max())));
}

// A slot's tie state is 0 for none, 1 when opened and waiting for its head, 2 while running.
// TieSteps moves it from 1 to 2 at the next note it handles in the slot.
void OpenTie(int slot) {
  if (!IsCompilerSlot(slot)) return;
  if (CompilerWork.TieState[slot] == 2) FinishUnclosedTie(slot);
  CompilerWork.TieState[slot] = 1;
}

// Must come after TieSteps has handled the tail note, or that note's length would be missing from
// the sums. With no head recorded nothing is stored.
void CloseTie(int slot) {
  if (!IsCompilerSlot(slot)) return;
  CompilerWorkState& w = CompilerWork;
  w.TieState[slot] = 0;
  TieRecordEntry& t = w.TieRecord(slot);
  if (t.HeadColumn != 0) StoreHead(t, t.SumPlayLength, t.SumSoundLength, t.MaxVelocity);
  t = TieRecordEntry{};
}

// A tie still in state 1 met no note, so it has nothing to store.
void FinishOpenTies() {
  for (int s = kCompilerSlotLo; s <= kCompilerSlotHi; ++s)
    if (CompilerWork.TieState[s] == 2) FinishUnclosedTie(s);
}

void EndTailLessTiesPassed(int column, int row, MelodyLineSet lines) {
  for (int s = kCompilerSlotLo; s <= kCompilerSlotHi; ++s) {
    if (CompilerWork.TieState[s] != 2) continue;
    const TieRecordEntry& t = CompilerWork.TieRecord(s);
    if (t.HeadColumn != 0 && TailLessTieEndsAt(t.HeadColumn, t.HeadSlot, t.HeadRow, column, row, lines))
      FinishUnclosedTie(s);
  }
}

namespace {

// Steps shared by numbered and staff notes: lengths from the value, the
// tempo and the open groups and marks; the chord beat, the beat accent and
// the beat advance. Stores the three fields into the cell.
void TimeNote(int voice, int column, int row, ScoreCell& cell, double beats, bool rest) {
  CompilerWorkState& w = CompilerWork;
  const double tempo = Settings[si::Tempo];
  // Beats are counted in quarters, so this is beats * 60000 / tempo: a quarter at tempo 120 takes
  // 500 ms.
  const double written = tempo > 0 ? (beats / 4.0) * 240000.0 / tempo : 0.0;
  double play = written;
  w.NoteDenominator = static_cast<float>(4.0 / beats);
  double sound = RoundHalfEven(play * Settings[si::NormalLengthRatio]);

  // A tuplet number outside 2..7 plays the notes at their written length.
  const double f = w.InTuplet == 1 ? TupletFactor(w.CurrentTupletNumber) : 0.0;
  // The factor also goes into the denominator, so that the beat advance below shrinks with the
  // length. With a factor of 2/3 an eighth counts as a twelfth.
  if (f != 0) {
    play = written * f;
    w.NoteDenominator = static_cast<float>((4.0 / beats) / f);
    sound = RoundHalfEven(written * Settings[si::NormalLengthRatio] * f);
  }
  // The marks are applied in a fixed order and the later ones win: a slur or full-length mark
  // replaces the shortened sound with the whole length, fermata included, and staccato replaces
  // both. The "Next" flags are used up by one note, while InSlur lasts until its tail.
  if (w.FermataNext == 1) {
    sound = RoundHalfEven(sound * Settings[si::FermataFactor]);
    play = play * Settings[si::FermataFactor];
    w.FermataNext = 0;
  }
  if (w.InSlur == 1) sound = RoundHalfEven(play);
  if (w.FullLengthNext == 1) {
    sound = RoundHalfEven(play);
    w.FullLengthNext = 0;
  }
  if (w.StaccatoNext == 1) {
    sound = RoundHalfEven(play * Settings[si::StaccatoLengthRatio]);
    w.StaccatoNext = 0;
  }

  // A further note of the same chord starts where the chord did. Two stacked quarters at beat 1 in
  // 4/4 both start at 1 and leave the position at 2, not 3; the note timed last decides the
  // advance.
  if (column == w.PrevNoteColumn && row == w.PrevNoteRow) {
    w.BeatPosition = w.ChordStartBeat;
    w.BarQuarters = w.ChordStartQuarters;
  }
  w.PrevNoteColumn = column;
  w.PrevNoteRow = row;
  w.ChordStartBeat = w.BeatPosition;
  w.ChordStartQuarters = w.BarQuarters;
  MeasureNote(column, row);

  int velocity = cell.Velocity;
  // Without an accent at this beat the velocity already in the cell stays. Voices count from 1,
  // hence the - 1. Volume 100 with accent 120 and factor 1 gives 100.
  if (const auto accent = BeatAccentAt(w.BeatPosition)) {
    velocity = RoundHalfEven(Settings[si::AccentFactor] * Settings[si::VoiceVolume + voice - 1] * *accent / 120.0);
    velocity = std::clamp(velocity, 0, 127);
  }

  // Counted in units of the metre's denominator: a quarter in 6/8 advances by 8 / 4 = 2, while
  // BarQuarters grows by 1.
  w.BeatPosition += Settings[si::MeterDenominator] / w.NoteDenominator;
  // Taken before the wrap below, so a full 4/4 bar reads 4 here although BeatPosition returns to
  // 0.
  w.BeatsInBar = w.BeatPosition;
  w.BarQuarters += 4.0 / w.NoteDenominator;
  const float numerator = Settings[si::MeterNumerator];
  if (w.BeatPosition >= numerator) {
    w.BeatPosition -= numerator;
    if (w.BeatPosition >= numerator) w.BeatPosition -= numerator;
  }
  // The factor serves one note or rest only. A rest still advances the beat and is silenced just
  // after this.
  Settings[si::AccentFactor] = 1;
  if (rest) velocity = 0;

  cell.PlayLength = static_cast<float>(play);
  cell.SoundLength = ClampSoundLength(sound);
  cell.Velocity = static_cast<std::uint8_t>(velocity);
}

// A numbered note whose text opens a tie while a tie of its pitch runs in
// its slot is a link of that tie: the page draws a text tie on from note
// to note, one tone held over them all.
bool ContinuesRunningTie(int slot, const ScoreCell& cell) {
  // Compares keys, so the cell's MidiKey must be worked out before the note is timed.
  CompilerWorkState& w = CompilerWork;
  if (!IsCompilerSlot(slot) || w.TieState[slot] != 2) return false;
  const TieRecordEntry& t = w.TieRecord(slot);
  return t.HeadColumn != 0 && ScoreGrid.Get(t.HeadColumn, t.HeadSlot, t.HeadRow).MidiKey == cell.MidiKey;
}

// A tied continuation adds itself to the head and falls silent; a note
// after an opened tie becomes its head.
void TieSteps(int column, int slot, int row, ScoreCell& cell) {
  if (!IsCompilerSlot(slot)) return;
  CompilerWorkState& w = CompilerWork;
  TieRecordEntry& t = w.TieRecord(slot);
  // Dots in cells of their own are counted here, because ApplyDotCell skips a note whose
  // PlayLength is 0, as a tied note's becomes below.
  const double dots = DotCellFactor(column, slot, row);
  // Finishing sets the state to 0, so this note is neither added to the tie nor made a head and
  // keeps its own values.
  if (w.TieState[slot] == 2 && t.HeadColumn != 0 &&
      TieMeetsAnotherNote(ScoreGrid.Get(t.HeadColumn, t.HeadSlot, t.HeadRow), t.HeadSlot, t.HeadRow, cell, slot, row))
    FinishUnclosedTie(slot);
  // The note's length moves into the head's sums: a 500 ms note followed by one dot cell adds 750.
  // The record keeps its values in case the tie never closes.
  if (w.TieState[slot] == 2) {
    const double play = cell.PlayLength;
    const double sound = cell.SoundLength;
    t.SumPlayLength = RoundHalfEven(play * dots + t.SumPlayLength);
    t.SumSoundLength = RoundHalfEven(sound * dots + t.SumSoundLength);
    t.MaxVelocity = std::max<int>(t.MaxVelocity, cell.Velocity);
    t.Tied.push_back(TiedNote{column, slot, row, play * dots, sound * dots, cell.Velocity});
    HoldTieContinues(column, slot, row, t.HeadColumn, t.HeadSlot, t.HeadRow);
    // The cell is about to be zeroed; CompiledOwnLength finds the length here afterwards.
    w.TiedOwnLength[NoteKey(column, slot, row)] = play * dots;
    cell.PlayLength = 0;
    cell.SoundLength = 0;
    cell.Velocity = 0;
  }
  // Stands after the step above, since a note that has just become the head in state 2 would
  // otherwise be added to itself.
  if (w.TieState[slot] == 1) {
    w.TiedOwnLength[NoteKey(column, slot, row)] = cell.PlayLength * dots;
    t = TieRecordEntry{};
    t.HeadColumn = column;
    t.HeadSlot = slot;
    t.HeadRow = row;
    t.SumPlayLength = RoundHalfEven(RoundHalfEven(cell.PlayLength) * dots);
    t.SumSoundLength = RoundHalfEven(cell.SoundLength * dots);
    t.MaxVelocity = cell.Velocity;
    // Kept apart from the growing sums, because an unclosed tie takes only the head and the first
    // tied note.
    t.HeadPlayLength = t.SumPlayLength;
    t.HeadSoundLength = t.SumSoundLength;
    t.HeadVelocity = t.MaxVelocity;
    w.TieState[slot] = 2;
  }
}

// TimeNote has already advanced the beat by the undotted value, so only the extra is added: a
// dotted quarter in 4/4 adds 4 * 0.5 / 4 = 0.5 to the 1 counted.
void ApplyDotCount(ScoreCell& cell) {
  if (cell.DotCount != 1 && cell.DotCount != 2) return;
  CompilerWorkState& w = CompilerWork;
  const double factor = cell.DotCount == 1 ? 1.5 : 1.75;
  const double extra = cell.DotCount == 1 ? 0.5 : 0.75;
  cell.PlayLength = static_cast<float>(cell.PlayLength * factor);
  cell.SoundLength = ClampSoundLength(cell.SoundLength * factor);
  w.BeatPosition += static_cast<float>(Settings[si::MeterDenominator] * extra / w.NoteDenominator);
  w.BeatsInBar = w.BeatPosition;
  w.BarQuarters += 4.0 * extra / w.NoteDenominator;
}

}  // namespace

// Head texts are read before the note is timed and tail texts after it, so the notes carrying them
// both belong to the tuplet, slur or tie.
void ComputeTiming(int voice, int column, int slot, int row) {
  CompilerWorkState& w = CompilerWork;
  ScoreCell& cell = ScoreGrid.At(column, slot, row);
  const std::string& text = cell.CellText;
  if (text == "357头") {
    w.InTuplet = 1;
    w.CurrentTupletNumber = NumberedTupletCount(column, slot, row);
  } else if (text == "圆滑头") {
    w.InSlur = 1;
  } else if (text == "延音头" && !ContinuesRunningTie(slot, cell)) {
    // Opening it again would finish the running tie and make this note a new head.
    OpenTie(slot);
  }
  // A DegreeBit of 128 is a numbered rest.
  TimeNote(voice, column, row, cell, DurationCodeToBeats(column, slot, row), cell.DegreeBit == 128);
  // The dots first, as for staff notes: a tie adds up the notes' whole lengths.
  ApplyDotCount(cell);
  TieSteps(column, slot, row, cell);
  if (text == "357尾") {
    w.InTuplet = 0;
  } else if (text == "圆滑尾") {
    w.InSlur = 0;
  } else if (text == "延音尾") {
    CloseTie(slot);
  }
}

// Keeps the order of ComputeTiming, with the arc marks of the cell in place of the texts: heads,
// length, dots, tie, tails.
void ComputeTimingStaff(int voice, int column, int slot, int row) {
  MarkArcHeads(column, slot, row);
  ScoreCell& cell = ScoreGrid.At(column, slot, row);
  const bool rest = cell.NoteKind() == 2;
  // In quarters, so the whole rest below becomes 3 in 3/4 and also 6 * 4 / 8 = 3 in 6/8.
  double beats = DurationCodeToBeats(column, slot, row);
  // A whole rest fills the bar whatever the metre.
  if (rest && cell.ValueCode == 3 && Settings[si::MeterDenominator] != 0)
    beats = Settings[si::MeterNumerator] * 4.0 / Settings[si::MeterDenominator];
  TimeNote(voice, column, row, cell, beats, rest);
  ApplyDotCount(cell);
  TieSteps(column, slot, row, cell);
  MarkArcTails(column, slot, row);
}

// Notes outside ties have no entry and answer with their cell's PlayLength.
double CompiledOwnLength(int column, int slot, int row) {
  const auto found = CompilerWork.TiedOwnLength.find(NoteKey(column, slot, row));
  return found != CompilerWork.TiedOwnLength.end() ? found->second : ScoreGrid.Get(column, slot, row).PlayLength;
}

void ApplyDotCell(int column, int slot, int row) {
  if (column - 1 < FirstColumn) return;
  ScoreCell& left = ScoreGrid.At(column - 1, slot, row);
  // A note merged into a tie has length 0 here; its dots are already in the head's sum.
  if (left.PlayLength == 0) return;
  CompilerWorkState& w = CompilerWork;
  // Two dots are taken together at the first one: 500 ms becomes 875, not 750 and then half as
  // much again.
  const bool twoDots = IsDotCell(column + 1, slot, row);
  const double factor = twoDots ? 1.75 : 1.5;
  const double extra = twoDots ? 0.75 : 0.5;
  left.PlayLength = static_cast<float>(left.PlayLength * factor);
  left.SoundLength = ClampSoundLength(left.SoundLength * factor);
  // NoteDenominator is that of the note timed last, so the dotted note must be the latest one
  // timed when its dot cell is reached.
  w.BeatPosition += static_cast<float>(Settings[si::MeterDenominator] * extra / w.NoteDenominator);
  w.BeatsInBar = w.BeatPosition;
  w.BarQuarters += 4.0 * extra / w.NoteDenominator;
  HoldNoteLengthened(column - 1, slot, row, factor);
}

void ScanGroupMarks(int column, int slot, int row) {
  if (slot != 0 && slot != 45) return;
  CompilerWorkState& w = CompilerWork;
  // True on numbered lines too in an edition without NumberedSlurCells; there slur cells go
  // through their arc marks on every row.
  const bool staff = !ThisPlaybackEdition().NumberedSlurCells || IsStaffLine(row) != 0;
  for (int s = kCompilerSlotLo; s <= kCompilerSlotHi; ++s) {
    // One call reads the marks of the whole column, whichever slot they stand in.
    const ScoreCell& c = ScoreGrid.Get(column, s, row);
    if (slot == 0) {
      if (c.SymbolCode == kCodeTupletStart) {
        w.InTuplet = 1;
        w.CurrentTupletNumber = NumberedTupletCount(column, s, row);
      } else if (c.SymbolCode == 30) {
        if (staff)
          MarkArcHeads(column, s, row);
        else
          w.InSlur = 1;
      }
    } else {
      if (c.SymbolCode == 17) {
        w.InTuplet = 0;
      } else if (c.SymbolCode == 31) {
        if (staff)
          MarkArcTails(column, s, row);
        else
          w.InSlur = 0;
      }
    }
  }
}

}  // namespace lor
