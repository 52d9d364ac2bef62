// The performance compiler (`CompileScore`, `CompileVoice`): MidiKey,
// PlayLength, SoundLength and Velocity of every note cell, and the repeat
// and jump table.
#include "playback/VoiceCompiler.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/BarSetValues.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "marks/MarksHooks.h"
#include "marks/MarksTexts.h"
#include "playback/BarSilences.h"
#include "playback/CompiledRowWalk.h"
#include "playback/CompilerState.h"
#include "playback/FermataHolds.h"
#include "playback/JumpTable.h"
#include "playback/MelodyLineBook.h"
#include "playback/NotePitch.h"
#include "playback/OctaveLines.h"
#include "playback/OneNoteMarks.h"
#include "playback/PerformanceCompiler.h"
#include "playback/PerformanceSettings.h"
#include "playback/PitchCompiler.h"
#include "playback/PlaybackEdition.h"
#include "playback/TieTails.h"
#include "playback/TimingCompiler.h"
#include "render/PrintTarget.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

bool IsNumberedNoteCode(int code) {
  switch (code) {
    case -6:
    case -5:
    case -3:
    case -2:
    case -1:
    case 20: return true;
    case 1:
    case 2:
    case 3: return ThisPlaybackEdition().BeatGroupCodesAreNotes;
    default: return false;
  }
}

bool IsTimedNote(int code) { return code == kCodeStaffNote || IsNumberedNoteCode(code); }

void SaveLine(MelodyLinePlace& p) {
  const CompilerWorkState& w = CompilerWork;
  p.BeatPosition = w.BeatPosition;
  p.BeatsInBar = w.BeatsInBar;
  p.NoteDenominator = w.NoteDenominator;
  p.BarQuarters = w.BarQuarters;
  p.InTuplet = w.InTuplet;
  p.TupletNumber = w.CurrentTupletNumber;
  p.InSlur = w.InSlur;
  p.ChordColumn = w.PrevNoteColumn;
  p.ChordRow = w.PrevNoteRow;
  p.ChordBeat = w.ChordStartBeat;
  p.ChordQuarters = w.ChordStartQuarters;
}

void LoadLine(const MelodyLinePlace& p) {
  CompilerWorkState& w = CompilerWork;
  w.BeatPosition = p.BeatPosition;
  w.BeatsInBar = p.BeatsInBar;
  w.NoteDenominator = p.NoteDenominator;
  w.BarQuarters = p.BarQuarters;
  w.InTuplet = p.InTuplet;
  w.CurrentTupletNumber = p.TupletNumber;
  w.InSlur = p.InSlur;
  w.PrevNoteColumn = p.ChordColumn;
  w.PrevNoteRow = p.ChordRow;
  w.ChordStartBeat = p.ChordBeat;
  w.ChordStartQuarters = p.ChordQuarters;
}

MelodyLineBook Lines(SaveLine, LoadLine, IsTimedNote);

bool IsChordSlot(int slot) { return slot == -1 || slot == 5 || slot == 11 || slot == 17 || slot == 23; }

bool EndsMeasuringPass(int code) {
  switch (code) {
    case 4:
    case 241:
    case 244:
    case 247:
    case 248:
    case 249:
    case 250:
    case 251: return true;
    default: return false;
  }
}

void UpdateOctaveBase() {
  CompilerWork.CurrentOctaveBase = RoundHalfEven(Settings[si::OctaveBase] + CompilerWork.OctaveShift);
}

// The duration check's verdict on the bar ending now: a bar not written yet
// is no fault; one with a melody line whose notes do not fill the metre, or
// hold more than it (the first bar too, which the beat count starts as a
// pickup), is. A line without notes in the bar is not judged.
bool BarDurationWrong() {
  const float numerator = Settings[si::MeterNumerator];
  const double metreQuarters = 4.0 * numerator / std::max(1.0f, Settings[si::MeterDenominator]);
  for (const MelodyLinePlace& line : Lines.Places()) {
    if (line.BarQuarters <= 0) continue;
    const bool overFull = line.BarQuarters > metreQuarters + 1e-6;
    if ((line.BeatsInBar != numerator && line.BeatsInBar != 0) || overFull) return true;
  }
  return false;
}

// The melody line of the bar that has held the most music.
const MelodyLinePlace& LongestLine() { return Lines.Places()[static_cast<std::size_t>(Lines.Longest())]; }

// Marks the cell (a bar cell, or a staff note while printing) with the
// verdict on the bar that ends there.
void BarEndCheck(int column, int slot, int row) {
  ScoreCell& cell = ScoreGrid.At(column, slot, row);
  if (PrintMode == 0) {
    cell.Velocity = BarDurationWrong() ? 1 : 0;
    return;
  }
  ScoreCell& flag = ScoreGrid.At(FirstColumn - 1, kSlotBarLine, row);
  if (LongestLine().BeatsInBar == 0 && RoundHalfEven(ScoreGrid.Get(column, kSlotBarLine, row).PlayLength) != 1) {
    cell.Velocity = 2;
    if (flag.Velocity != 1) flag.Velocity = 2;
  } else {
    cell.Velocity = 0;
    flag.Velocity = 1;
  }
}

// Returns true when the bar ends the measuring pass and the row must be
// walked again.
bool HandleBarCode(int voice, int column, int row, int code) {
  CompilerWorkState& w = CompilerWork;
  if (Settings.Int(si::VoiceRowState) == 1 && EndsMeasuringPass(code)) {
    Settings[si::BarCarry] = PickupCarry(Settings[si::MeterNumerator], LongestLine().BeatPosition);
    Settings[si::VoiceRowState] = 2;
    return true;
  }
  ScoreCell& bar = ScoreGrid.At(column, kSlotBarLine, row);
  if (code == 253) {
    ApplySettingsSet(column, kSlotBarLine, row, 1);
    UpdateOctaveBase();
    return false;
  }
  if (code == 243) {
    bar.Velocity = BarDurationWrong() ? 1 : 0;
    w.BeatsInBar = 0;
    w.BarQuarters = 0;
    Lines.SpreadBarPosition();
    ResetMeasureAccidentals();
    SetRepeatPosition(RepeatEntry(3, 0, voice), column, kSlotBarLine, row);
    HoldBarClosed(column, row);
    return false;
  }
  BarEndCheck(column, kSlotBarLine, row);
  MeasureBar(column, row, LongestLine().BarQuarters);
  HoldBarClosed(column, row);
  w.BarQuarters = 0;
  w.BeatsInBar = 0;
  w.BeatPosition = 0;
  Lines.SpreadBarPosition();
  ResetMeasureAccidentals();
  const bool realPass = Settings.Int(si::VoiceRowState) == 0;
  switch (code) {
    case 4: {
      RepeatRecord& last = RepeatEntry(12, 1, voice);
      RepeatRecord& before = RepeatEntry(12, 2, voice);
      before.Column = last.Column;
      before.Row = last.Row;
      last.Column = static_cast<std::int16_t>(column);
      last.Row = static_cast<std::int16_t>(row);
      break;
    }
    case 241: RecordRepeatStart(voice, column, row, bar); break;
    case 242:
      if (realPass) RecordRepeatEnd(voice, column, row, bar, false);
      break;
    case 244: SetRepeatPosition(RepeatEntry(4, 0, voice), column, kSlotBarLine, row); break;
    case 245:
    case 246: {
      RepeatRecord& r = RepeatEntry(code == 245 ? 5 : 6, 0, voice);
      r.Taken = 0;
      SetRepeatPosition(r, column, kSlotBarLine, row);
      break;
    }
    case 247:
      SetRepeatPosition(RepeatEntry(7, 0, voice), column, kSlotBarLine, row);
      Settings[si::SegnoState] = 0;
      break;
    case 249:
      ApplySettingsSet(column, kSlotBarLine, row, 1);
      UpdateOctaveBase();
      if (realPass) {
        RecordRepeatEnd(voice, column, row, bar, true);
        RecordRepeatStart(voice, column, row, bar);
      }
      return false;
    default: break;
  }
  ApplySettingsSet(column, kSlotBarLine, row, 1);
  UpdateOctaveBase();
  return false;
}

// The marks written at the note's chord in its line, above or below it,
// act on the note.
void TakeOwnMarks(MelodyLineSet lines, int column, int row) {
  lor::TakeOwnMarks(CompilerWork, Lines.NoteMarksAt(column, row), lines, Settings[si::AccentStrength]);
}

// A one-note mark with no note in its column acts on the next note.
void NoteMarkCell(int column, int slot, int row, int code) {
  if (MarkOwnerSlot(column, slot, row, IsTimedNote) == kNoNote)
    MarkNote(CompilerWork, code, Settings[si::AccentStrength]);
}

// The note just timed in its melody line, for the fermatas' holds: a
// quarter lasts as long as the tempo gives it.
void TellTimedNote(int column, int slot, int row, bool fermata) {
  const CompilerWorkState& w = CompilerWork;
  const double tempo = Settings[si::Tempo];
  HoldNoteTimed(column, slot, row, w.ChordStartQuarters, w.BarQuarters, fermata, tempo > 0 ? 60000.0 / tempo : 0.0);
}

void CompileNumberedNote(int voice, int column, int slot, int row, const ScoreCell& cell) {
  if (!IsChordSlot(slot)) return;
  Lines.Enter(0);
  TakeOwnMarks(Lines.BarAround(column, row).LinesOf(cell), column, row);
  const int acc = cell.AccidentalCode;
  if (acc == 1 || acc == 2 || acc == 3 || acc == -1 || acc == -2) {
    ClearSlotAccidentals(slot);
    if (column >= FirstNoteColumn) RememberNoteAccidental(acc, slot);
  }
  ComputePitch(voice, column, slot, row);
  const bool fermata = CompilerWork.FermataNext == 1;
  ComputeTiming(voice, column, slot, row);
  TellTimedNote(column, slot, row, fermata);
}

// A note shared by several melody lines is timed in the first of them;
// the others move on by its value as well.
void FollowSharedNote(MelodyLineSet lines, int column, int slot, int row) {
  CompilerWorkState& w = CompilerWork;
  const double quarters = w.BarQuarters - w.ChordStartQuarters;
  const float numerator = Settings[si::MeterNumerator];
  for (int m = 0; m < kMelodyLines; ++m) {
    if ((lines >> m & 1) == 0) continue;
    Lines.Enter(m);
    if (column == w.PrevNoteColumn && row == w.PrevNoteRow) {
      w.BeatPosition = w.ChordStartBeat;
      w.BarQuarters = w.ChordStartQuarters;
    }
    w.PrevNoteColumn = column;
    w.PrevNoteRow = row;
    w.ChordStartBeat = w.BeatPosition;
    w.ChordStartQuarters = w.BarQuarters;
    w.BeatPosition += static_cast<float>(quarters * Settings[si::MeterDenominator] / 4.0);
    w.BeatsInBar = w.BeatPosition;
    w.BarQuarters += quarters;
    if (w.BeatPosition >= numerator) w.BeatPosition -= numerator;
    if (w.BeatPosition >= numerator) w.BeatPosition -= numerator;
    // Held by a fermata, the note holds its moment in the line that timed it.
    TellTimedNote(column, slot, row, false);
  }
}

// Every melody line of the bar sounds (MelodyLines.h), each timed in its
// own place; a grace note is not played.
void CompileStaffNote(int voice, int column, int slot, int row, const ScoreCell& cell) {
  const MelodyLineSet lines = Lines.BarAround(column, row).LinesOf(cell);
  if (lines == 0) return;
  const int line = Lines.FirstToCome(lines, column, row);
  Lines.Enter(line);
  const int acc = cell.AccidentalCode;
  if (acc == 1 || acc == 2 || acc == 3 || acc == -1 || acc == -2) {
    ClearSlotAccidentals(slot);
    if (column >= FirstNoteColumn) RememberNoteAccidental(acc, slot);
  }
  TakeOwnMarks(lines, column, row);
  ApplyKeyPitch(voice, column, slot, row);
  const bool fermata = CompilerWork.FermataNext == 1;
  EndTailLessTiesPassed(column, row, lines);
  ComputeTimingStaff(voice, column, slot, row);
  TellTimedNote(column, slot, row, fermata);
  FollowSharedNote(static_cast<MelodyLineSet>(lines & ~(1u << line)), column, slot, row);
  if (PrintMode == 1) BarEndCheck(column, slot, row);
}

// Acts on one cell; true when the row must be walked again.
bool ActOnCell(int voice, int column, int slot, int row, const ScoreCell& cell) {
  const int code = cell.SymbolCode;
  if (slot == kSlotBarLine) {
    if (code == 4 || (code >= 241 && code <= 251) || code == 253) return HandleBarCode(voice, column, row, code);
    return false;
  }
  if (IsNumberedNoteCode(code)) {
    CompileNumberedNote(voice, column, slot, row, cell);
    return false;
  }
  switch (code) {
    case kCodeStaffNote: CompileStaffNote(voice, column, slot, row, cell); break;
    case 7: ApplyDotCell(column, slot, row); break;
    case 8:
    case 9:
    case 10:
    case 12:
    case 13: RememberAccidentalSign(code, slot, column < FirstNoteColumn); break;
    case 19:
      KeyOffset[1] = cell.DegreeBit - 2;
      ResetKeyAccidentals();
      break;
    case 32: OpenTie(slot); break;
    case 33: CloseTie(slot); break;
    case 96: RecordRepeatPreviousBar(voice, column, slot, row); break;
    case kCodeAccent:
    case kCodeStaccato:
    case kCodeFullLength:
    case kCodeFermata: NoteMarkCell(column, slot, row, code); break;
    case 135: Settings[si::OctaveTransposition] = 1; break;
    case 137: Settings[si::OctaveTransposition] = -1; break;
    default: break;
  }
  return false;
}

// Tuplet and slur marks in cells of their own open and close the tuplet
// and the slur of every melody line.
void ScanGroupMarksOfEveryLine(int column, int slot, int row) {
  const CompilerWorkState& w = CompilerWork;
  const std::array<std::int32_t, 3> before{w.InTuplet, w.CurrentTupletNumber, w.InSlur};
  ScanGroupMarks(column, slot, row);
  if (before != std::array<std::int32_t, 3>{w.InTuplet, w.CurrentTupletNumber, w.InSlur}) Lines.SpreadGroupMarks();
}

void RestartAfterMeasuring(int voice) {
  CompilerWorkState& w = CompilerWork;
  w.ClearAccidentals();
  ForgetRepeats(voice);
  w.ClearTies();
  w.OctaveShift = 0;
  w.CurrentOctaveBase = RoundHalfEven(Settings[si::OctaveBase]);
  w.PrevNoteColumn = 0;
  w.PrevNoteRow = 0;
  w.ChordStartBeat = 0;
  w.BeatPosition = Settings[si::BarCarry];
  w.BarQuarters = 0;
  w.ChordStartQuarters = 0;
  Lines.SpreadAll();
  Settings[si::VoiceRowState] = 0;
}

// While filling rests: a whole rest two columns before the bar line of
// every empty bar that music follows and that lasts the metre's whole bar,
// all in one undo step. Only into an empty note cell: anything written
// there stays.
void FillEmptyBars() {
  bool stepOpen = false;
  for (const EmptyBar& bar : SilentBars()) {
    const int column = bar.Column - 2;
    if (!bar.Silence.FullBar || column < FirstNoteColumn || ScoreGrid.Get(column, 23, bar.Row).SymbolCode != 0)
      continue;
    if (!stepOpen) BeginUndoStep();
    stepOpen = true;
    SaveUndoCell(column, 23, bar.Row);
    SaveUndoCell(column, kSlotOccupancy, bar.Row);
    ScoreCell& rest = ScoreGrid.At(column, 23, bar.Row);
    rest.SymbolCode = kCodeStaffNote;
    rest.NoteKind() = 2;
    rest.TupletNumber = 0;
    rest.ValueCode = 3;
    rest.VoiceMode = 0;
    ScoreGrid.At(column, kSlotOccupancy, bar.Row).SymbolCode += 1;
  }
}

// Compiled fields of cells that are not notes go back to 0; lines never
// written stay unallocated.
void ClearNonNoteCell(int column, int slot, int row) {
  const ScoreCell& c = ScoreGrid.Get(column, slot, row);
  if (IsCompiledNoteCode(c.SymbolCode) || (c.MidiKey == 0 && c.PlayLength == 0)) return;
  ScoreCell& w = ScoreGrid.At(column, slot, row);
  w.MidiKey = 0;
  w.PlayLength = 0;
}

}  // namespace

void CompileVoice(int voice, int row) {
  WalkCompiledRow(
      row,
      [voice, row] {
        CompilerWork.NoteDenominator = 0;
        if (Settings.Int(si::VoiceRowState) == 2) {
          // The measuring pass ended past the voice's first row.
          if (row != voice - 1) return false;
          RestartAfterMeasuring(voice);
          ForgetRowHolds(row);
        }
        return true;
      },
      [voice, row](int column, int slot) {
        // The column's octave lines, before any of its notes.
        if (slot == kSlotFirstMusic) {
          const int shift = OctaveLinesThrough(column, row, CompilerWork.OctaveShift);
          if (shift != CompilerWork.OctaveShift) {
            CompilerWork.OctaveShift = shift;
            UpdateOctaveBase();
          }
        }
        ScanGroupMarksOfEveryLine(column, slot, row);
        const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
        if (cell.SymbolCode != 0 && ActOnCell(voice, column, slot, row, cell)) return true;
        if (slot != kSlotBarLine) ClearNonNoteCell(column, slot, row);
        return false;
      });
}

void AutoFillRests() {
  Settings[si::CommandIssued] = 1;
  FillRestsFlag = 1;
  CompileScore();
  FillRestsFlag = 0;
  RedrawPage(0);
}

void CompileScore() {
  // The start values and the bar sets the walk puts in force are the
  // score's own again afterwards: a compile changes nothing a save writes.
  const KeepBarSetValues scoreValues;
  CompilerWorkState& w = CompilerWork;
  w.ClearAccidentals();
  w.ClearTies();
  w.TiedOwnLength.clear();
  Lines.Forget();
  ResetJumpTable();
  RecordEndings(std::min(Settings.Int(si::VoiceCount), 16));
  w.PrevNoteColumn = 0;
  w.PrevNoteRow = 0;
  w.ChordStartBeat = 0;
  w.OctaveShift = 0;
  ApplyInitialSettings(0);
  UpdateOctaveBase();
  Settings[si::OctaveTransposition] = 0;
  w.BeatPosition = 0;
  w.InitialOctaveBase = w.CurrentOctaveBase;
  BeginBarMeasures();
  BeginFermataHolds();
  // Every voice starts from the score's start values, whatever set the
  // voice before met at its bars.
  const BarSetValues startValues;
  ReadTieTails();

  const int voiceCount = std::min(Settings.Int(si::VoiceCount), 16);
  const int lastRow = Settings.Int(si::LastRow);
  if (voiceCount <= 0) return;
  for (int voice = 1; voice <= voiceCount; ++voice) {
    const int firstRow = voice - 1;
    if (ThisPlaybackEdition().CopyScoreKeyToVoices && IsStaffLine(firstRow) == 0 &&
        ScoreGrid.InRange(FirstColumn, 5, firstRow)) {
      const ScoreCell& head0 = ScoreGrid.Get(FirstColumn, 5, 0);
      const ScoreCell& own = ScoreGrid.Get(FirstColumn, 5, firstRow);
      if (own.SymbolCode != head0.SymbolCode || own.DegreeBit != head0.DegreeBit) {
        const std::int16_t code = head0.SymbolCode;
        const std::uint8_t degree = head0.DegreeBit;
        ScoreCell& head = ScoreGrid.At(FirstColumn, 5, firstRow);
        head.SymbolCode = code;
        head.DegreeBit = degree;
      }
    }
    KeyOffset[1] = 0;
    w.CurrentOctaveBase = w.InitialOctaveBase;
    w.OctaveShift = 0;
    startValues.Restore();
    ApplyInitialSettings(1);
    Settings[si::OctaveTransposition] = 0;
    w.BeatPosition = 0;
    w.BeatsInBar = 0;
    w.BarQuarters = 0;
    Settings[si::VoiceRowState] = 1;
    w.InTuplet = 0;
    w.InSlur = 0;
    w.FullLengthNext = 0;
    w.FermataNext = 0;
    w.StaccatoNext = 0;
    ResetKeyAccidentals();
    ResetMeasureAccidentals();
    Lines.SpreadAll();
    WalkVoiceRows(firstRow, firstRow + lastRow, voiceCount, [voice](int row) { CompileVoice(voice, row); });
    FinishOpenTies();
  }
  SettleBarSilences();
  SettleFermataHolds(w.TiedOwnLength, true);
  if (FillRestsFlag == 1) FillEmptyBars();
  if (PrintMode != 0) return;
  // A voice's first bar shorter than another's is no pickup of its own:
  // the rest of it is heard as silence, and the check marks it wrong.
  const std::vector<ScorePlace>& shortFirstBars = FirstBarsShorterThanAnother();
  for (const ScorePlace& bar : shortFirstBars) ScoreGrid.At(bar.Column, kSlotBarLine, bar.Row).Velocity = 1;
  // The duration check shown says so when the first bar is played as a
  // pickup (a note missing from it is heard as one otherwise), or when a
  // voice's first bar is short of another's.
  if (Settings.Int(si::ShowDurationCheck) != 1 || !MarksHooks.ShowStatusText) return;
  if (FirstBarTakenAsPickup())
    MarksHooks.ShowStatusText(1, MsgFirstBarTakenAsPickup);
  else if (!shortFirstBars.empty())
    MarksHooks.ShowStatusText(1, MsgFirstBarShortInAVoice);
}

}  // namespace lor
