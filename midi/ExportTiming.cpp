/*
 * Writes the length, sounding part and velocity of notes straight into their ScoreGrid cells,
 * while the shared ExportCompiler state carries tuplets, slurs, ties and the beat position from
 * one note to the next. A note goes through TimeNote, ApplyDotCount and TieSteps in that order,
 * with head marks handled before and tail marks after, so that both end notes belong to their
 * group. A tie gathers the lengths of its continuations on the head cell and silences them, and
 * ExportOwnLength still gives what each took by itself. Notes have to come in playing order, and
 * FinishOpenTiesForExport closes what is left open at the end.
 */
#include "midi/ExportTiming.h"

#include <algorithm>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "midi/ExportArcMarks.h"
#include "midi/ExportCompilerState.h"
#include "playback/BarSilences.h"
#include "playback/BeatAccents.h"
#include "playback/FermataHolds.h"
#include "playback/NoteLengthFactors.h"
#include "playback/SlotArray.h"
#include "playback/TieTails.h"
#include "playback/TupletCounts.h"

namespace lor {

namespace {

constexpr double kFullLength = 1000;  // per mille of the written value
constexpr int kFullSound = 8;         // eighths

std::uint8_t VelocityByte(double v) { return static_cast<std::uint8_t>(std::clamp(RoundHalfEven(v), 0, 127)); }

std::int16_t Eighths(double v) { return static_cast<std::int16_t>(std::clamp(RoundHalfEven(v), 0, 32767)); }

// Steps shared by both note kinds: length, sounding part, chord beat,
// beat accent and the move of the beat position.
void TimeNote(int voice, int column, int row, ScoreCell& cell, double beats) {
  ExportCompilerState& w = ExportCompiler;
  double play = kFullLength;
  // The divisor is the note value as a fraction of a whole note: 4 for a quarter, 8 for an eighth.
  // A tuplet factor of 2/3 turns 8 into 12, so the beat moves on by the shortened length.
  w.NoteDivisor = static_cast<float>(4.0 / beats);
  int sound = Eighths(Settings[si::NormalLengthEighths]);

  // A tuplet number outside 2..7 leaves the notes at their written length.
  if (w.TupletOn == 1) {
    const double f = TupletFactor(w.TupletCount);
    if (f != 0) {
      play = kFullLength * f;
      w.NoteDivisor = static_cast<float>((4.0 / beats) / f);
    }
  }
  // A fermata replaces the tuplet's length and divisor: the note plays longer, but the beat
  // position moves on by the written value only. The flag is used up by this one note.
  if (w.FermataNext == 1) {
    w.NoteDivisor = static_cast<float>(4.0 / beats);
    play = Settings[si::FermataFactor] * kFullLength;
    w.FermataNext = 0;
  }
  if (w.SlurOn == 1) sound = kFullSound;
  // The order decides which mark wins: full length cancels a waiting staccato, while a staccato
  // alone overrides the full sound of a slur.
  if (w.FullLengthNext == 1) {
    w.StaccatoNext = 0;
    sound = kFullSound;
    w.FullLengthNext = 0;
  }
  if (w.StaccatoNext == 1) {
    w.FullLengthNext = 0;
    sound = Eighths(Settings[si::StaccatoLengthEighths]);
    w.StaccatoNext = 0;
  }

  // Further notes of a chord share column and row with the one before, so the beat goes back to
  // where the chord began. This also takes back any dot share already added, and the chord moves
  // the beat only once.
  if (w.PrevColumn == column && w.PrevRow == row) {
    w.BeatPosition = w.PrevBeat;
    w.BarQuarters = w.PrevQuarters;
  }
  w.PrevColumn = column;
  w.PrevRow = row;
  w.PrevBeat = w.BeatPosition;
  w.PrevQuarters = w.BarQuarters;
  MeasureNote(column, row);

  // Without an accent at this beat the cell keeps the velocity it had. With volume 100, accent 96
  // and AccentFactor 1 the result is 100 * 96 / 120 = 80.
  if (const auto accent = BeatAccentAt(w.BeatPosition))
    cell.Velocity = VelocityByte(Settings[si::AccentFactor] * (Settings[si::VoiceVolume + voice - 1] * *accent / 120.0));
  // The position counts units of the metre's denominator. In 6/8 a quarter adds 8 / 4 = 2, so from
  // position 5 it reaches 7 and wraps to 1.
  w.BeatPosition += Settings[si::MeterDenominator] / w.NoteDivisor;
  if (w.BeatPosition >= Settings[si::MeterNumerator]) w.BeatPosition -= Settings[si::MeterNumerator];
  w.BarQuarters += 4.0 / w.NoteDivisor;
  Settings[si::AccentFactor] = 1;

  cell.PlayLength = static_cast<float>(play);
  cell.SoundLength = static_cast<std::int16_t>(sound);
}

// A dot count multiplies the length (inside a tuplet or after a fermata
// too) and moves the beat on by the dot's share.
void ApplyDotCount(ScoreCell& cell) {
  if (cell.DotCount != 1 && cell.DotCount != 2) return;
  ExportCompilerState& w = ExportCompiler;
  const double factor = cell.DotCount == 1 ? 1.5 : 1.75;
  cell.PlayLength = static_cast<float>(cell.PlayLength * factor);
  // TimeNote has already moved the beat by the undotted value, so only the excess is added: a
  // dotted quarter in 4/4 adds 4 * 0.5 / 4 = 0.5.
  w.BeatPosition += static_cast<float>(Settings[si::MeterDenominator] * (factor - 1.0) / w.NoteDivisor);
  w.BarQuarters += 4.0 * (factor - 1.0) / w.NoteDivisor;
}

void FinishUnclosedTie(int slot);

// A running tie takes the note as its continuation, silenced; a tie whose
// head was just seen takes the note as its head.
void TieSteps(int column, int slot, int row, ScoreCell& cell) {
  if (!IsCompilerSlot(slot)) return;
  ExportCompilerState& w = ExportCompiler;
  ExportTieRecord& t = w.TieRecord(slot);
  const double dots = DotCellFactor(column, slot, row);
  // Finishing the tie sets the state to 0, so neither block below touches this note and it sounds
  // on its own.
  if (w.TieState[slot] == 2 && t.Active && TieMeetsAnotherNote(ScoreGrid.Get(t.HeadColumn, t.HeadSlot, t.HeadRow), t.HeadRow, cell, row))
    FinishUnclosedTie(slot);
  if (w.TieState[slot] == 2) {
    const double own = cell.PlayLength * dots;
    // PlayLength is per mille of each note's own value, so the addition is converted to the
    // head's. A plain quarter tied to a half note has ratio 2 and adds 500, which makes the head
    // 1500 per mille of a half, or three quarters.
    const double added = own / NoteLengthRatio(column, slot, row, t.HeadColumn, t.HeadSlot, t.HeadRow);
    t.Accumulated = t.Accumulated + added;
    t.Loudest = std::max<int>(t.Loudest, cell.Velocity);
    // The timing is saved before the cell is zeroed, because FinishUnclosedTie may have to give it
    // back.
    t.Tied.push_back(ExportTiedNote{column, slot, row, static_cast<float>(own), cell.SoundLength, cell.Velocity, added});
    HoldTieContinues(column, slot, row, t.HeadColumn, t.HeadSlot, t.HeadRow);
    w.TiedOwnLength[NoteKey(column, slot, row)] = own;
    cell.PlayLength = 0;
    cell.SoundLength = 0;
    cell.Velocity = 0;
  }
  // This block has to follow the one for state 2, or a fresh head would at once be taken as its
  // own continuation.
  if (w.TieState[slot] == 1) {
    w.TiedOwnLength[NoteKey(column, slot, row)] = cell.PlayLength * dots;
    t = ExportTieRecord{};
    t.Active = true;
    t.HeadColumn = column;
    t.HeadSlot = slot;
    t.HeadRow = row;
    t.HeadPlayLength = cell.PlayLength * dots;
    t.Accumulated = t.HeadPlayLength;
    t.HeadVelocity = cell.Velocity;
    t.Loudest = cell.Velocity;
    w.TieState[slot] = 2;
  }
}

// A numbered note whose text opens a tie while a tie of its pitch runs in
// its slot is a link of that tie, as the page draws it.
bool ContinuesRunningTie(int slot, const ScoreCell& cell) {
  // Compares MidiKey, so the pitches of both notes must be in the grid before the timing is
  // computed. Without this test a chain of ties would be broken at each new head mark.
  ExportCompilerState& w = ExportCompiler;
  if (!IsCompilerSlot(slot) || w.TieState[slot] != 2) return false;
  const ExportTieRecord& t = w.TieRecord(slot);
  return t.Active && ScoreGrid.Get(t.HeadColumn, t.HeadSlot, t.HeadRow).MidiKey == cell.MidiKey;
}

void StoreHead(const ExportTieRecord& t, double playLength, int velocity) {
  if (!ScoreGrid.InRange(t.HeadColumn, t.HeadSlot, t.HeadRow)) return;
  ScoreCell& head = ScoreGrid.At(t.HeadColumn, t.HeadSlot, t.HeadRow);
  head.PlayLength = static_cast<float>(playLength);
  head.Velocity = VelocityByte(velocity);
}

// For three plain quarters the head gets 1000 + 1000 = 2000, the second stays silent and the third
// gets its own 1000 back. A head with no continuation keeps its cell unchanged, and the record is
// cleared in either case.
void FinishUnclosedTie(int slot) {
  ExportCompilerState& w = ExportCompiler;
  ExportTieRecord& t = w.TieRecord(slot);
  if (w.TieState[slot] == 2 && t.Active && !t.Tied.empty()) {
    const ExportTiedNote& next = t.Tied.front();
    StoreHead(t, t.HeadPlayLength + next.AddedLength, std::max<int>(t.HeadVelocity, next.Velocity));
    for (std::size_t i = 1; i < t.Tied.size(); ++i) {
      const ExportTiedNote& n = t.Tied[i];
      ScoreCell& cell = ScoreGrid.At(n.Column, n.Slot, n.Row);
      cell.PlayLength = n.PlayLength;
      cell.SoundLength = n.SoundLength;
      cell.Velocity = n.Velocity;
    }
  }
  w.TieState[slot] = 0;
  t = ExportTieRecord{};
}

}  // namespace

double ExportColumnBeats(int column, int slot, int row) {
  const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
  // The same test and formula as in ComputeTimingStaffForExport; they must agree, because
  // PlayLength is per mille of this value. In 6/8 the rest lasts 6 * 4 / 8 = 3 quarters.
  if (IsStaffLine(row) != 0 && cell.SymbolCode == kCodeStaffNote && cell.NoteKind() == 2 && cell.ValueCode == 3 &&
      Settings[si::MeterDenominator] != 0)
    return Settings[si::MeterNumerator] * 4.0 / Settings[si::MeterDenominator];
  return DurationCodeToBeats(column, slot, row);
}

double NoteLengthRatio(int columnA, int slotA, int rowA, int columnB, int slotB, int rowB) {
  return DurationCodeToBeats(columnB, slotB, rowB) / DurationCodeToBeats(columnA, slotA, rowA);
}

double ExportOwnLength(int column, int slot, int row) {
  // Entries are made by TieSteps for heads and continuations alike; other notes fall back to their
  // cell.
  const auto found = ExportCompiler.TiedOwnLength.find(NoteKey(column, slot, row));
  return found != ExportCompiler.TiedOwnLength.end() ? found->second : ScoreGrid.Get(column, slot, row).PlayLength;
}

void OpenTieForExport(int slot) {
  if (!IsCompilerSlot(slot)) return;
  if (ExportCompiler.TieState[slot] == 2) FinishUnclosedTie(slot);
  // State 1 waits for a note: TieSteps makes the next note it handles in this slot the head and
  // sets state 2.
  ExportCompiler.TieState[slot] = 1;
}

void WriteBackTieForExport(int slot) {
  if (!IsCompilerSlot(slot)) return;
  ExportCompilerState& w = ExportCompiler;
  w.TieState[slot] = 0;
  ExportTieRecord& t = w.TieRecord(slot);
  // A tail without a running tie has no active record, so nothing is written.
  if (t.Active) StoreHead(t, t.Accumulated, t.Loudest);
  t = ExportTieRecord{};
}

void FinishOpenTiesForExport() {
  // A slot still in state 1 has no head note yet, so its state is merely cleared.
  for (int s = kCompilerSlotLo; s <= kCompilerSlotHi; ++s)
    if (ExportCompiler.TieState[s] != 0) FinishUnclosedTie(s);
}

void EndTailLessTiesPassedForExport(int column, int row, MelodyLineSet lines) {
  for (int s = kCompilerSlotLo; s <= kCompilerSlotHi; ++s) {
    if (ExportCompiler.TieState[s] != 2) continue;
    const ExportTieRecord& t = ExportCompiler.TieRecord(s);
    if (t.Active && TailLessTieEndsAt(t.HeadColumn, t.HeadSlot, t.HeadRow, column, row, lines)) FinishUnclosedTie(s);
  }
}

void ComputeTimingForExport(int voice, int column, int slot, int row) {
  ExportCompilerState& w = ExportCompiler;
  ScoreCell& cell = ScoreGrid.At(column, slot, row);
  const std::string text = cell.CellText;
  if (text == "357头") {
    w.TupletOn = 1;
    w.TupletCount = NumberedTupletCount(column, slot, row);
  } else if (text == "圆滑头") {
    w.SlurOn = 1;
  } else if (text == "延音头" && !ContinuesRunningTie(slot, cell)) {
    OpenTieForExport(slot);
  }
  TimeNote(voice, column, row, cell, DurationCodeToBeats(column, slot, row));
  // Done after TimeNote, which may have set an accented velocity; the silent note still takes its
  // time and moves the beat.
  if (cell.DegreeBit == 128) cell.Velocity = 0;
  // The dot count counts before the tie, so a dotted head or continuation
  // adds its whole length to the tie.
  ApplyDotCount(cell);
  TieSteps(column, slot, row, cell);
  if (text == "357尾") {
    w.TupletOn = 0;
  } else if (text == "圆滑尾") {
    w.SlurOn = 0;
  } else if (text == "延音尾") {
    WriteBackTieForExport(slot);
  }
}

void ComputeTimingStaffForExport(int voice, int column, int slot, int row) {
  MarkArcHeadsForExport(column, slot, row);
  ScoreCell& cell = ScoreGrid.At(column, slot, row);
  const bool rest = cell.NoteKind() == 2;
  double beats = DurationCodeToBeats(column, slot, row);
  if (rest && cell.ValueCode == 3 && Settings[si::MeterDenominator] != 0)
    beats = Settings[si::MeterNumerator] * 4.0 / Settings[si::MeterDenominator];
  TimeNote(voice, column, row, cell, beats);
  if (rest) cell.Velocity = 0;
  ApplyDotCount(cell);
  TieSteps(column, slot, row, cell);
  MarkArcTailsForExport(column, slot, row);
}

void ApplyDotCellForExport(int column, int slot, int row) {
  // A dot with no column of music to its left has nothing to lengthen.
  if (column - 1 < FirstColumn || !ScoreGrid.InRange(column - 1, slot, row)) return;
  ScoreCell& left = ScoreGrid.At(column - 1, slot, row);
  // The second dot of a pair finds the first dot, whose length is 0.
  if (left.PlayLength == 0) return;
  // The first dot of a pair applies the factor for both, so a quarter goes from 1000 to 1750. The
  // beat share below uses NoteDivisor of the note timed last, so the dot has to be handled before
  // another note is timed.
  const double factor = IsDotCell(column + 1, slot, row) ? 1.75 : 1.5;
  left.PlayLength = static_cast<float>(left.PlayLength * factor);
  ExportCompilerState& w = ExportCompiler;
  w.BeatPosition += static_cast<float>(Settings[si::MeterDenominator] * (factor - 1.0) / w.NoteDivisor);
  w.BarQuarters += 4.0 * (factor - 1.0) / w.NoteDivisor;
  HoldNoteLengthened(column - 1, slot, row, factor);
}

void ScanGroupMarksForExport(int column, int slot, int row) {
  if (slot != 0 && slot != kSlotBarLine) return;
  ExportCompilerState& w = ExportCompiler;
  const bool staff = IsStaffLine(row) != 0;
  for (int s = kCompilerSlotLo; s <= kCompilerSlotHi; ++s) {
    if (!w.LineUsed(s, row)) continue;
    const ScoreCell& c = ScoreGrid.Get(column, s, row);
    // Heads are read at slot 0 and tails at the bar line slot, so a mark's column lies inside its
    // group at both ends. On staff rows the slur codes 30 and 31 go to the arc marks instead of
    // SlurOn.
    if (slot == 0) {
      if (c.SymbolCode == kCodeTupletStart) {
        w.TupletOn = 1;
        w.TupletCount = NumberedTupletCount(column, s, row);
      } else if (c.SymbolCode == 30) {
        if (staff)
          MarkArcHeadsForExport(column, s, row);
        else
          w.SlurOn = 1;
      }
    } else if (c.SymbolCode == 17) {
      w.TupletOn = 0;
    } else if (c.SymbolCode == 31) {
      if (staff)
        MarkArcTailsForExport(column, s, row);
      else
        w.SlurOn = 0;
    }
  }
}

}  // namespace lor
