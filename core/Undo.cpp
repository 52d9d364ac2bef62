#include "core/Undo.h"

#include "core/CoreHooks.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "platform/Rounding.h"
#include "render/RedrawPage.h"

namespace lor {

std::array<std::unique_ptr<Ctrlz>, kUndoRingSize> UndoSteps;
std::array<std::unique_ptr<Ctrlz>, kUndoRingSize> RedoSteps;

namespace {

int Up(int pos) { return pos >= kUndoRingSize - 1 ? 0 : pos + 1; }
int Down(int pos) { return pos <= 0 ? kUndoRingSize - 1 : pos - 1; }

int Pos(int index) { return Settings.Int(index); }
void SetPos(int index, int pos) { Settings[index] = static_cast<float>(pos); }

Ctrlz& StepAt(std::array<std::unique_ptr<Ctrlz>, kUndoRingSize>& ring, int pos) {
  auto& entry = ring.at(static_cast<std::size_t>(pos));
  if (!entry) entry = std::make_unique<Ctrlz>();
  return *entry;
}

int StepCount(const std::array<std::unique_ptr<Ctrlz>, kUndoRingSize>& ring, int pos) {
  const auto& entry = ring.at(static_cast<std::size_t>(pos));
  return entry ? entry->count : 0;
}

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

void Ctrlz::Join(int column, int slot, int row) {
  if (Settings.Int(undo_state::Replaying) == 0) Settings[undo_state::LastAction] = 0;
  const ScoreCell& c = ScoreGrid.Get(column, slot, row);
  ChangeRecord r;
  r.column = static_cast<std::uint8_t>(column);
  r.slot = static_cast<std::int16_t>(slot);
  r.row = static_cast<std::int16_t>(row);
  r.shownRow = static_cast<std::int16_t>(Settings.Int(si::FirstShownRow));
  r.degree = c.DegreeBit;
  r.symbol = c.SymbolCode;
  r.tuplet = c.TupletNumber;
  r.text = c.CellText;
  r.dots = c.DotCount;
  r.extra = c.ExtraValue;
  r.stem = c.StemFlag;
  r.voiceMode = c.VoiceMode;
  r.beam = c.BeamRole;
  r.accidental = c.AccidentalCode;
  r.value = c.ValueCode;
  r.crossRow = c.CrossRowMark;
  r.beamLineOffset = c.BeamLineOffset;
  r.arcFlags = c.ArcFlags;
  records_.push_back(std::move(r));
  ++count;
}

void Ctrlz::Back() {
  if (count == 0) return;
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
    if (mode == 1) StepAt(RedoSteps, Pos(si::RedoPos)).Join(r.column, r.slot, r.row);
    Restore(r);
  }
  ScrollTo(Record(count));
  RedrawPage(0);
  Ctrlbz = 0;
  Settings[undo_state::Replaying] = 0;
}

void RecreateUndoRings() {
  for (auto& step : UndoSteps) step = std::make_unique<Ctrlz>();
  for (auto& step : RedoSteps) step = std::make_unique<Ctrlz>();
}

void BeginUndoStep() {
  const int pos = Up(Pos(si::UndoPos));
  SetPos(si::UndoPos, pos);
  UndoSteps.at(static_cast<std::size_t>(pos)) = std::make_unique<Ctrlz>();
  if (pos == Pos(undo_state::Floor)) SetPos(undo_state::Floor, Up(pos));
  SetPos(undo_state::Top, pos);
  if (Hooks.SetUndoRedoEnabled) Hooks.SetUndoRedoEnabled(true, false);
}

void SaveUndoCell(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  StepAt(UndoSteps, Pos(si::UndoPos)).Join(column, slot, row);
}

bool CanUndo() {
  // A step opened for an edit that then changed nothing holds no records;
  // it must not hide the steps below it.
  for (int pos = Pos(si::UndoPos); pos != Pos(undo_state::Floor); pos = Down(pos))
    if (StepCount(UndoSteps, pos) > 0) return true;
  return false;
}

bool CanRedo() { return Pos(si::UndoPos) != Pos(undo_state::Top) && StepCount(RedoSteps, Pos(si::RedoPos)) > 0; }

bool UndoLastStep() {
  if (!CanUndo()) return false;
  while (StepCount(UndoSteps, Pos(si::UndoPos)) == 0) SetPos(si::UndoPos, Down(Pos(si::UndoPos)));
  const int redo = Up(Pos(si::RedoPos));
  SetPos(si::RedoPos, redo);
  RedoSteps.at(static_cast<std::size_t>(redo)) = std::make_unique<Ctrlz>();
  Ctrlz& step = StepAt(UndoSteps, Pos(si::UndoPos));
  step.Ctrlbz = 1;
  step.Back();
  SetPos(si::UndoPos, Down(Pos(si::UndoPos)));
  return true;
}

bool RedoNextStep() {
  if (!CanRedo()) return false;
  const int redo = Pos(si::RedoPos);
  Ctrlz& step = StepAt(RedoSteps, redo);
  step.Ctrlbz = 2;
  step.Back();
  RedoSteps.at(static_cast<std::size_t>(redo)) = std::make_unique<Ctrlz>();
  SetPos(si::RedoPos, Down(redo));
  SetPos(si::UndoPos, Up(Pos(si::UndoPos)));
  return true;
}

void InstallUndoHooks() {
  Hooks.RecreateUndoRings = RecreateUndoRings;
  Hooks.SaveUndoCell = SaveUndoCell;
}

}  // namespace lor
