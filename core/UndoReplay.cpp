// Undo capture (SaveUndoCell) and replay (Ctrlz::Back). A record carries
// the numbered edition's saved cell extras too; in the staff edition they
// stay 0, so one body serves both programs.
#include "core/Undo.h"

#include "core/CoreHooks.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"

namespace lor {

namespace {

void Restore(const ChangeRecord& r) {
  ScoreCell& c = ScoreGrid.At(r.column, r.slot, r.row);
  c.DegreeBit = r.degree;
  c.SymbolCode = r.symbol;
  c.TupletNumber = r.tuplet;
  c.CellText = r.text;
  c.DotCount = r.dots;
  c.ExtraValue = r.extra;
  c.StemFlag = r.stem;
  c.VoiceMode = r.voiceMode;
  c.BeamRole = r.beam;
  c.AccidentalCode = r.accidental;
  c.ValueCode = r.value;
  c.CrossRowMark = r.crossRow;
  c.BeamLineOffset = r.beamLineOffset;
  c.ArcFlags = r.arcFlags;
}

// Shows the row of the change unless it already lies just below the top
// of the page.
void ScrollTo(const ChangeRecord& last) {
  const int offset = last.row - Settings.Int(si::FirstShownRow);
  if (offset >= 1 && offset <= 3) return;
  Settings[si::FirstShownRow] = last.shownRow;
  if (Hooks.SetScoreScroll) Hooks.SetScoreScroll(last.shownRow, Settings.Int(si::LastRow) + 1);
}

}  // namespace

void Ctrlz::Back() {
  if (Empty()) return;
  const int mode = Ctrlbz;
  if (mode == 1) {
    const int last = Settings.Int(undo_state::LastAction);
    if (last != 1 && last != 2) Settings[undo_state::Top] = Settings[si::UndoPos];
    Settings[undo_state::LastAction] = 1;
  } else {
    Settings[undo_state::LastAction] = mode == 2 ? 2 : 0;
  }
  Settings[undo_state::Replaying] = 1;
  for (int i = count; i >= 1; --i) {
    const ChangeRecord& r = Record(i);
    // The grid may have become smaller since the record was made.
    if (!ScoreGrid.InRange(r.column, r.slot, r.row)) continue;
    if (mode == 1) StepAt(RedoSteps, Settings.Int(si::RedoPos)).Join(r.column, r.slot, r.row);
    Restore(r);
  }
  RestoreVoiceSounds(mode == 1 ? &StepAt(RedoSteps, Settings.Int(si::RedoPos)) : nullptr);
  RestoreSettings(mode == 1 ? &StepAt(RedoSteps, Settings.Int(si::RedoPos)) : nullptr);
  RestoreNotations(mode == 1 ? &StepAt(RedoSteps, Settings.Int(si::RedoPos)) : nullptr);
  if (count > 0) ScrollTo(Record(count));
  RunHook(Hooks.RedrawWholePage);
  Ctrlbz = 0;
  Settings[undo_state::Replaying] = 0;
}

namespace {
bool undoRecordingPaused = false;
}  // namespace

void SaveUndoCell(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  if (undoRecordingPaused) {
    if (Settings.Int(undo_state::Replaying) == 0) Settings[undo_state::LastAction] = 0;
    return;
  }
  StepAt(UndoSteps, Settings.Int(si::UndoPos)).Join(column, slot, row);
}

UndoRecordingPause::UndoRecordingPause() : was_(undoRecordingPaused) { undoRecordingPaused = true; }
UndoRecordingPause::~UndoRecordingPause() { undoRecordingPaused = was_; }

}  // namespace lor
