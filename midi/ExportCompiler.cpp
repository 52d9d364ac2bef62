// The walk of the MIDI-file export compiler: `CompileScoreForExport`,
// `CompileVoiceForExport`, the dispatch on each cell's code and the bar
// marks.
#include "midi/ExportCompiler.h"

#include <algorithm>
#include <array>

#include "core/BarSetValues.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "midi/ExportCompilerState.h"
#include "midi/ExportTiming.h"
#include "playback/BarSilences.h"
#include "playback/CompiledRowWalk.h"
#include "playback/FermataHolds.h"
#include "playback/JumpTable.h"
#include "playback/MelodyLineBook.h"
#include "playback/OctaveLines.h"
#include "playback/OneNoteMarks.h"
#include "playback/PerformanceSettings.h"
#include "playback/TieTails.h"

namespace lor {

namespace {

bool IsNumberedNoteCode(int code) {
  switch (code) {
    case -6: case -5: case -3: case -2: case -1: case 20:
      return true;
    default:
      return false;
  }
}

// Codes whose compiled fields the clearing step leaves alone.
bool KeepsCompiledFields(int code) { return IsNumberedNoteCode(code) || code == kCodeStaffNote || (code >= 1 && code <= 3); }

bool IsTimedNote(int code) { return code == kCodeStaffNote || IsNumberedNoteCode(code); }

void SaveLine(MelodyLinePlace& p) {
  const ExportCompilerState& w = ExportCompiler;
  p.BeatPosition = w.BeatPosition;
  p.NoteDenominator = w.NoteDivisor;
  p.BarQuarters = w.BarQuarters;
  p.InTuplet = w.TupletOn;
  p.TupletNumber = w.TupletCount;
  p.InSlur = w.SlurOn;
  p.ChordColumn = w.PrevColumn;
  p.ChordRow = w.PrevRow;
  p.ChordBeat = w.PrevBeat;
  p.ChordQuarters = w.PrevQuarters;
}

void LoadLine(const MelodyLinePlace& p) {
  ExportCompilerState& w = ExportCompiler;
  w.BeatPosition = p.BeatPosition;
  w.NoteDivisor = p.NoteDenominator;
  w.BarQuarters = p.BarQuarters;
  w.TupletOn = p.InTuplet;
  w.TupletCount = p.TupletNumber;
  w.SlurOn = p.InSlur;
  w.PrevColumn = p.ChordColumn;
  w.PrevRow = p.ChordRow;
  w.PrevBeat = p.ChordBeat;
  w.PrevQuarters = p.ChordQuarters;
}

// The melody lines of the staff bar being walked; the work fields stand
// for the line of the note timed last.
MelodyLineBook Lines(SaveLine, LoadLine, IsTimedNote);

// The melody line of the bar that has held the most music.
const MelodyLinePlace& LongestLine() { return Lines.Places()[static_cast<std::size_t>(Lines.Longest())]; }

bool IsChordSlot(int slot) { return slot == -1 || slot == 5 || slot == 11 || slot == 17 || slot == 23; }

// Bar codes that end the measuring pass of a voice's first row.
bool EndsMeasuringPass(int code) {
  switch (code) {
    case kCodeBarLine: case kCodeRepeatStart: case kCodeFine: case kCodeSegno:
    case kCodeDoubleBar: case kCodeHeavyOpening: case kCodeFinalBar:
      return true;
    default:
      return false;
  }
}

bool IsBarMark(int code) { return code == kCodeBarLine || (code >= 241 && code <= 251) || code == kCodeScoreStart; }

void UpdateCompileOctave() {
  ExportCompiler.CompileOctave = RoundHalfEven(Settings[si::OctaveBase] + ExportCompiler.OctaveShift);
}

// The bar's settings set, then the octave it brings.
void ApplyBarSettings(int column, int row) {
  ApplySettingsSet(column, kSlotBarLine, row, 1);
  UpdateCompileOctave();
}

// A bar line closes the bar: its music is measured and the next starts,
// every melody line at its start.
void BarReset(int column, int row) {
  MeasureBar(column, row, LongestLine().BarQuarters);
  HoldBarClosed(column, row);
  ExportCompiler.BarQuarters = 0;
  ExportCompiler.BeatPosition = 0;
  Lines.SpreadBarPosition();
  ResetMeasureAccidentalsForExport();
}

// A note that does not sound (a grace note, a numbered note outside the
// chord slots) must not keep the values of an older compile, which the
// writer would take for a note.
void Silence(int column, int slot, int row) {
  const ScoreCell& c = ScoreGrid.Get(column, slot, row);
  if (c.PlayLength == 0 && c.Velocity == 0) return;
  ScoreCell& w = ScoreGrid.At(column, slot, row);
  w.PlayLength = 0;
  w.Velocity = 0;
}

void NoteAccidental(int column, int slot, const ScoreCell& cell) {
  const int acc = cell.AccidentalCode;
  if (acc != 1 && acc != 2 && acc != 3 && acc != -1 && acc != -2) return;
  ClearSlotAccidentalsForExport(slot);
  if (column >= FirstNoteColumn) ExportCompiler.Accidentals.RememberNoteAccidental(acc, slot);
}

// Returns true when the mark ends the measuring pass: the row is walked
// again from its start.
bool BarMark(int voice, int column, int row, int code) {
  if (Settings.Int(si::VoiceRowState) == 1 && EndsMeasuringPass(code)) {
    Settings[si::BarCarry] = PickupCarry(Settings[si::MeterNumerator], LongestLine().BeatPosition);
    Settings[si::VoiceRowState] = 2;
    return true;
  }
  ScoreCell& bar = ScoreGrid.At(column, kSlotBarLine, row);
  const bool realPass = Settings.Int(si::VoiceRowState) == 0;
  switch (code) {
    case kCodeBarLine: {
      BarReset(column, row);
      RepeatRecord& last = RepeatEntry(12, 1, voice);
      RepeatRecord& before = RepeatEntry(12, 2, voice);
      before.Column = last.Column;
      before.Row = last.Row;
      last.Column = static_cast<std::int16_t>(column);
      last.Row = static_cast<std::int16_t>(row);
      ApplyBarSettings(column, row);
      break;
    }
    case kCodeRepeatStart:
      BarReset(column, row);
      if (realPass) RecordRepeatStart(voice, column, row, bar);
      ApplyBarSettings(column, row);
      break;
    case kCodeRepeatEnd:
      BarReset(column, row);
      if (realPass) RecordRepeatEnd(voice, column, row, bar, false);
      ApplyBarSettings(column, row);
      break;
    case kCodeEnding:
      SetRepeatPosition(RepeatEntry(3, 0, voice), column, kSlotBarLine, row);
      break;
    case kCodeFine:
      BarReset(column, row);
      SetRepeatPosition(RepeatEntry(4, 0, voice), column, kSlotBarLine, row);
      ApplyBarSettings(column, row);
      break;
    case kCodeDalSegno:
    case kCodeDaCapo: {
      BarReset(column, row);
      RepeatRecord& e = RepeatEntry(code == kCodeDalSegno ? 5 : 6, 0, voice);
      e.Taken = 0;
      SetRepeatPosition(e, column, kSlotBarLine, row);
      ApplyBarSettings(column, row);
      break;
    }
    case kCodeSegno:
      BarReset(column, row);
      SetRepeatPosition(RepeatEntry(7, 0, voice), column, kSlotBarLine, row);
      Settings[si::SegnoState] = 0;
      ApplyBarSettings(column, row);
      break;
    case kCodeRepeatEndAndStart:
      BarReset(column, row);
      ApplyBarSettings(column, row);
      if (realPass) {
        RecordRepeatEnd(voice, column, row, bar, true);
        RecordRepeatStart(voice, column, row, bar);
      }
      break;
    case kCodeScoreStart:
      ApplyBarSettings(column, row);
      break;
    default:  // double bar, heavy opening line, final bar line
      BarReset(column, row);
      ApplyBarSettings(column, row);
      break;
  }
  return false;
}

// The export accents by a fixed factor.
constexpr float kExportAccentFactor = 1.1f;

// The marks written at the note's chord in its line, above or below it,
// act on the note.
void TakeOwnMarks(MelodyLineSet lines, int column, int row) {
  lor::TakeOwnMarks(ExportCompiler, Lines.NoteMarksAt(column, row), lines, kExportAccentFactor);
}

// A one-note mark with no note in its column acts on the next note.
void NoteMarkCell(int column, int slot, int row, int code) {
  if (MarkOwnerSlot(column, slot, row, IsTimedNote) == kNoNote) MarkNote(ExportCompiler, code, kExportAccentFactor);
}

// The note just timed in its melody line, for the fermatas' holds: a
// quarter is its share of the written value its PlayLength counts against.
void TellTimedNote(int column, int slot, int row, bool fermata) {
  const ExportCompilerState& w = ExportCompiler;
  const double beats = ExportColumnBeats(column, slot, row);
  HoldNoteTimed(column, slot, row, w.PrevQuarters, w.BarQuarters, fermata, beats > 0 ? 1000.0 / beats : 0.0);
}

// A note shared by several melody lines is timed in the first of them;
// the others move on by its value as well.
void FollowSharedNote(MelodyLineSet lines, int column, int slot, int row) {
  ExportCompilerState& w = ExportCompiler;
  const double quarters = w.BarQuarters - w.PrevQuarters;
  for (int m = 0; m < kMelodyLines; ++m) {
    if ((lines >> m & 1) == 0) continue;
    Lines.Enter(m);
    if (w.PrevColumn == column && w.PrevRow == row) {
      w.BeatPosition = w.PrevBeat;
      w.BarQuarters = w.PrevQuarters;
    }
    w.PrevColumn = column;
    w.PrevRow = row;
    w.PrevBeat = w.BeatPosition;
    w.PrevQuarters = w.BarQuarters;
    w.BeatPosition += static_cast<float>(quarters * Settings[si::MeterDenominator] / 4.0);
    if (w.BeatPosition >= Settings[si::MeterNumerator]) w.BeatPosition -= Settings[si::MeterNumerator];
    w.BarQuarters += quarters;
    // Held by a fermata, the note holds its moment in the line that timed it.
    TellTimedNote(column, slot, row, false);
  }
}

// Every melody line of the bar sounds (playback/MelodyLines.h), each timed
// in its own place; a grace note is not played.
void CompileStaffNote(int voice, int column, int slot, int row, const ScoreCell& cell) {
  const MelodyLineSet lines = Lines.BarAround(column, row).LinesOf(cell);
  if (lines == 0) {
    Silence(column, slot, row);
    return;
  }
  const int line = Lines.FirstToCome(lines, column, row);
  Lines.Enter(line);
  NoteAccidental(column, slot, cell);
  TakeOwnMarks(lines, column, row);
  ApplyKeyPitchForExport(column, slot, row);
  const bool fermata = ExportCompiler.FermataNext == 1;
  EndTailLessTiesPassedForExport(column, row, lines);
  ComputeTimingStaffForExport(voice, column, slot, row);
  TellTimedNote(column, slot, row, fermata);
  FollowSharedNote(static_cast<MelodyLineSet>(lines & ~(1u << line)), column, slot, row);
}

// Tuplet and slur marks in cells of their own open and close the tuplet
// and the slur of every melody line.
void ScanGroupMarksOfEveryLine(int column, int slot, int row) {
  const ExportCompilerState& w = ExportCompiler;
  const std::array<std::int32_t, 3> before{w.TupletOn, w.TupletCount, w.SlurOn};
  ScanGroupMarksForExport(column, slot, row);
  if (before != std::array<std::int32_t, 3>{w.TupletOn, w.TupletCount, w.SlurOn}) Lines.SpreadGroupMarks();
}

// Acts on one cell; true when the row must be walked again.
bool ActOnCell(int voice, int column, int slot, int row, const ScoreCell& cell) {
  ExportCompilerState& w = ExportCompiler;
  const int code = cell.SymbolCode;
  if (slot == kSlotBarLine) return IsBarMark(code) && BarMark(voice, column, row, code);
  if (IsNumberedNoteCode(code)) {
    if (!IsChordSlot(slot)) {
      Silence(column, slot, row);
      return false;
    }
    Lines.Enter(0);
    TakeOwnMarks(Lines.BarAround(column, row).LinesOf(cell), column, row);
    NoteAccidental(column, slot, cell);
    ComputePitchForExport(column, slot, row);
    const bool fermata = w.FermataNext == 1;
    ComputeTimingForExport(voice, column, slot, row);
    TellTimedNote(column, slot, row, fermata);
    return false;
  }
  switch (code) {
    case kCodeStaffNote:
      CompileStaffNote(voice, column, slot, row, cell);
      break;
    case kCodeDot:
      ApplyDotCellForExport(column, slot, row);
      break;
    case 8: case 9: case 10: case 12: case 13:
      w.Accidentals.RememberSign(code, slot, column < FirstNoteColumn);
      break;
    case 19:
      KeyOffset[1] = cell.DegreeBit - 2;
      w.Accidentals.ResetKey();
      break;
    case 32:
      OpenTieForExport(slot);
      break;
    case 33:
      WriteBackTieForExport(slot);
      break;
    case kCodeRepeatPreviousBar:
      RecordRepeatPreviousBar(voice, column, slot, row);
      break;
    case kCodeAccent:
    case kCodeStaccato:
    case kCodeFullLength:
    case kCodeFermata:
      NoteMarkCell(column, slot, row, code);
      break;
    case 135:
      Settings[si::OctaveTransposition] = 1;
      break;
    case 137:
      Settings[si::OctaveTransposition] = -1;
      break;
    default:
      break;
  }
  return false;
}

void ClearCompiledFields(int column, int slot, int row) {
  const ScoreCell& c = ScoreGrid.Get(column, slot, row);
  if (KeepsCompiledFields(c.SymbolCode) || (c.MidiKey == 0 && c.PlayLength == 0)) return;
  ScoreCell& w = ScoreGrid.At(column, slot, row);
  w.MidiKey = 0;
  w.PlayLength = 0;
}

// The measuring pass is over: the first row is walked again, its first
// full bar starting at beat 0 and the notes before it at the end of a bar.
void RestartAfterMeasuring(int voice) {
  ExportCompilerState& w = ExportCompiler;
  w.Accidentals.ClearAll();
  w.ClearTies();
  ForgetRepeats(voice);
  w.OctaveShift = 0;
  // The notes before an octave mark get the octave they had before it.
  UpdateCompileOctave();
  w.PrevColumn = 0;
  w.PrevRow = 0;
  w.PrevBeat = 0;
  w.PrevQuarters = 0;
  w.BarQuarters = 0;
  w.BeatPosition = Settings[si::BarCarry];
  Lines.SpreadAll();
  Settings[si::VoiceRowState] = 0;
}

}  // namespace

void CompileVoiceForExport(int voice, int row) {
  if (!ScoreGrid.InRange(FirstColumn, kSlotOccupancy, row)) return;
  ExportCompiler.ForgetLines();
  WalkCompiledRow(
      row,
      [voice, row] {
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
          const int shift = OctaveLinesThrough(column, row, ExportCompiler.OctaveShift);
          if (shift != ExportCompiler.OctaveShift) {
            ExportCompiler.OctaveShift = shift;
            UpdateCompileOctave();
          }
        }
        // Group marks switch on at slot 0 and off at slot 45.
        if (slot == 0 || slot == kSlotBarLine) ScanGroupMarksOfEveryLine(column, slot, row);
        if (slot == kSlotBarLine ? !ScoreGrid.LineStored(slot, row) : !ExportCompiler.LineUsed(slot, row)) return false;
        const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
        if (cell.SymbolCode != 0 && ActOnCell(voice, column, slot, row, cell)) return true;
        if (slot != kSlotBarLine) ClearCompiledFields(column, slot, row);
        return false;
      });
}

void CompileScoreForExport() {
  ExportCompilerState& w = ExportCompiler;
  w.Accidentals.ClearAll();
  w.ClearTies();
  w.TiedOwnLength.clear();
  Lines.Forget();
  w.PrevColumn = 0;
  w.PrevRow = 0;
  w.PrevBeat = 0;
  w.OctaveShift = 0;
  LoadInitialSettings(true);
  ResetJumpTable();
  RecordEndings(std::min(Settings.Int(si::VoiceCount), kMaxVoiceCount));
  UpdateCompileOctave();
  Settings[si::OctaveTransposition] = 0;
  w.BeatPosition = 0;
  w.StartOctave = w.CompileOctave;
  BeginBarMeasures();
  BeginFermataHolds();
  // Every voice starts from the score's start values, as the player's
  // compile starts it, whatever set the voice before met at its bars.
  const BarSetValues startValues;
  ReadTieTails();

  const int voiceCount = std::min(Settings.Int(si::VoiceCount), kMaxVoiceCount);
  const int lastRow = Settings.Int(si::LastRow);
  for (int voice = 1; voice <= voiceCount; ++voice) {
    startValues.Restore();
    // Each voice takes its key from its own rows only.
    KeyOffset[1] = 0;
    w.CompileOctave = w.StartOctave;
    w.OctaveShift = 0;
    Settings[si::OctaveTransposition] = 0;
    w.BeatPosition = 0;
    w.BarQuarters = 0;
    Settings[si::VoiceRowState] = 1;
    w.TupletOn = 0;
    w.SlurOn = 0;
    w.FullLengthNext = 0;
    w.FermataNext = 0;
    w.StaccatoNext = 0;
    w.Accidentals.ResetKey();
    ResetMeasureAccidentalsForExport();
    Lines.SpreadAll();
    WalkVoiceRows(voice - 1, lastRow + voice - 1, voiceCount, [voice](int row) { CompileVoiceForExport(voice, row); });
    FinishOpenTiesForExport();
  }
  SettleBarSilences();
  SettleFermataHolds(w.TiedOwnLength, false);
}

}  // namespace lor
