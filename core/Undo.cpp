/*
 * Steps through the history of score edits by keeping before-images in two rings, whose positions,
 * floor and top are held in Settings. BeginUndoStep advances the undo position and empties the
 * entry there; the Join methods then append state that is about to change. UndoLastStep and
 * RedoNextStep replay an entry through Back, which calls the Restore methods here. An undo fills a
 * redo entry on the way, while a redo relies on the undo step still lying in its own ring.
 */
#include "core/Undo.h"

#include <set>
#include <tuple>

#include "core/CoreHooks.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"

namespace lor {

std::array<std::unique_ptr<Ctrlz>, kUndoRingSize> UndoSteps;
std::array<std::unique_ptr<Ctrlz>, kUndoRingSize> RedoSteps;

namespace {

// Ring positions wrap: Up(30) is 0 and Down(0) is 30.
int Up(int pos) { return pos >= kUndoRingSize - 1 ? 0 : pos + 1; }
int Down(int pos) { return pos <= 0 ? kUndoRingSize - 1 : pos - 1; }

int Pos(int index) { return Settings.Int(index); }

std::uint64_t stepSerial = 0;

void SetPos(int index, int pos) { Settings[index] = static_cast<float>(pos); }

bool HoldsChanges(const std::array<std::unique_ptr<Ctrlz>, kUndoRingSize>& ring, int pos) {
  const auto& entry = ring.at(static_cast<std::size_t>(pos));
  return entry && !entry->Empty();
}

}  // namespace

Ctrlz& StepAt(std::array<std::unique_ptr<Ctrlz>, kUndoRingSize>& ring, int pos) {
  auto& entry = ring.at(static_cast<std::size_t>(pos));
  if (!entry) entry = std::make_unique<Ctrlz>();
  return *entry;
}

namespace {

ChangeRecord RecordOfCell(int column, int slot, int row) {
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
  return r;
}

// The editable fields alike; where the page stood does not count.
bool SameFields(const ChangeRecord& a, ChangeRecord b) {
  // b is a copy, so the page position can be evened out here and the defaulted comparison used for
  // the rest.
  b.shownRow = a.shownRow;
  return a == b;
}

}  // namespace

void Ctrlz::Join(int column, int slot, int row) {
  // Back joins redo records while it replays. Marking those as edits would make the next undo move
  // Top down to its own position and cut off the later redo steps.
  if (Settings.Int(undo_state::Replaying) == 0) Settings[undo_state::LastAction] = 0;
  records_.push_back(RecordOfCell(column, slot, row));
  ++count;
}

bool Ctrlz::ChangesNothing() const {
  // Sounds, settings and notations are not compared with the present, so one such record is enough
  // to keep the step.
  if (!sounds_.empty() || !settings_.empty() || !notations_.empty()) return false;
  // A cell's first record holds it as it was before the step.
  std::set<std::tuple<int, int, int>> seen;
  // Later records of a cell are skipped: a degree recorded as 1, then as 2, and now 1 again counts
  // as unchanged.
  for (const ChangeRecord& r : records_)
    if (seen.insert({r.column, r.slot, r.row}).second && !SameFields(r, RecordOfCell(r.column, r.slot, r.row)))
      return false;
  return true;
}

void Ctrlz::JoinVoiceSound(int voice) {
  if (voice < 0 || voice >= SettingsSetEntry::kVoices) return;
  VoiceSoundRecord r;
  r.voice = voice;
  r.isDrum = Settings[si::VoiceIsDrum + voice];
  r.program = Settings[si::VoiceProgram + voice];
  const SettingsSetEntry& start = SettingsSet[0];
  r.startIsDrum = start.SetIsDrum[static_cast<std::size_t>(voice)];
  for (int s = 0; s < SettingsSetEntry::kDrumSlots; ++s)
    r.drumKeys[static_cast<std::size_t>(s)] = start.DrumKey(SettingsSetEntry::kDrumSlotLo + s, voice);
  sounds_.push_back(r);
}

void Ctrlz::RestoreVoiceSounds(Ctrlz* redo) const {
  // Going backwards lets the oldest record win. If a program went 5, 7, 9, the records hold 5 and
  // 7; undo joins 9 and sets 7, then joins 7 and sets 5. Redo, also backwards, sets 7 and ends on
  // 9.
  for (auto it = sounds_.rbegin(); it != sounds_.rend(); ++it) {
    const VoiceSoundRecord& r = *it;
    if (redo != nullptr) redo->JoinVoiceSound(r.voice);
    Settings[si::VoiceIsDrum + r.voice] = r.isDrum;
    Settings[si::VoiceProgram + r.voice] = r.program;
    SettingsSetEntry& start = SettingsSet[0];
    start.SetIsDrum[static_cast<std::size_t>(r.voice)] = r.startIsDrum;
    for (int s = 0; s < SettingsSetEntry::kDrumSlots; ++s)
      start.DrumKey(SettingsSetEntry::kDrumSlotLo + s, r.voice) = r.drumKeys[static_cast<std::size_t>(s)];
  }
}

void Ctrlz::JoinSettings(SettingsRecord before) { settings_.push_back(std::move(before)); }

void Ctrlz::RestoreSettings(Ctrlz* redo) const {
  for (auto it = settings_.rbegin(); it != settings_.rend(); ++it) {
    if (redo != nullptr) {
      // The current values of the same indices must be gathered before the loop below overwrites
      // them.
      SettingsRecord now{{}, SettingsSet[0]};
      for (const auto& [index, value] : it->values) now.values.emplace_back(index, Settings[index]);
      redo->JoinSettings(std::move(now));
    }
    for (const auto& [index, value] : it->values) Settings[index] = value;
    SettingsSet[0] = it->start;
  }
}

void Ctrlz::JoinNotation(int voice, int row) {
  // RestoreNotations indexes with the recorded voice and row unchecked, so bad ones are kept out
  // here.
  if (voice < 0 || voice >= static_cast<int>(VoiceNotation.size()) || !RowTable::Valid(row)) return;
  notations_.push_back(
      {voice, VoiceNotation[static_cast<std::size_t>(voice)], row, RowInfo[row].RowNotation, RowInfo[row].RowNotationSet});
}

void Ctrlz::RestoreNotations(Ctrlz* redo) const {
  for (auto it = notations_.rbegin(); it != notations_.rend(); ++it) {
    if (redo != nullptr) redo->JoinNotation(it->voice, it->row);
    VoiceNotation[static_cast<std::size_t>(it->voice)] = it->voiceNotation;
    RowInfo[it->row].RowNotation = it->rowNotation;
    RowInfo[it->row].RowNotationSet = it->rowNotationSet;
  }
}

void SaveUndoVoiceSound(int voice) { StepAt(UndoSteps, Pos(si::UndoPos)).JoinVoiceSound(voice); }

void RecreateUndoRings() {
  for (auto& step : UndoSteps) step = std::make_unique<Ctrlz>();
  for (auto& step : RedoSteps) step = std::make_unique<Ctrlz>();
}

std::uint64_t UndoStepSerial() { return stepSerial; }

void BeginUndoStep() {
  ++stepSerial;
  const int pos = Up(Pos(si::UndoPos));
  SetPos(si::UndoPos, pos);
  UndoSteps.at(static_cast<std::size_t>(pos)) = std::make_unique<Ctrlz>();
  // The floor entry itself is never undone, so at most 30 steps can be reached. With the floor at
  // 0 and the position going from 30 to 0, the floor moves to 1 and the oldest step, in entry 1,
  // is given up.
  if (pos == Pos(undo_state::Floor)) SetPos(undo_state::Floor, Up(pos));
  // With Top equal to UndoPos, CanRedo is false, whatever the redo ring still holds.
  SetPos(undo_state::Top, pos);
  if (Hooks.SetUndoRedoEnabled) Hooks.SetUndoRedoEnabled(true, false);
}

bool CanUndo() {
  // A step opened for an edit that then changed nothing holds no records;
  // it must not hide the steps below it.
  for (int pos = Pos(si::UndoPos); pos != Pos(undo_state::Floor); pos = Down(pos))
    if (HoldsChanges(UndoSteps, pos)) return true;
  return false;
}

bool CanRedo() { return Pos(si::UndoPos) != Pos(undo_state::Top) && HoldsChanges(RedoSteps, Pos(si::RedoPos)); }

Ctrlz& CurrentUndoStep() { return StepAt(UndoSteps, Pos(si::UndoPos)); }

void DropCurrentStepIfUnchanged() {
  auto& step = UndoSteps.at(static_cast<std::size_t>(Pos(si::UndoPos)));
  if (!step || step->Empty() || !step->ChangesNothing()) return;
  // The position stays, since CanUndo and UndoLastStep pass over empty entries. References taken
  // earlier from CurrentUndoStep dangle after this.
  step = std::make_unique<Ctrlz>();
  if (Hooks.SetUndoRedoEnabled) Hooks.SetUndoRedoEnabled(CanUndo(), CanRedo());
}

const Ctrlz& LastUndoneStep() { return StepAt(UndoSteps, Up(Pos(si::UndoPos))); }

bool UndoLastStep() {
  if (!CanUndo()) return false;
  ++stepSerial;
  while (!HoldsChanges(UndoSteps, Pos(si::UndoPos))) SetPos(si::UndoPos, Down(Pos(si::UndoPos)));
  // The redo entry is chosen and emptied before Back runs, because Back appends to whatever entry
  // RedoPos names.
  const int redo = Up(Pos(si::RedoPos));
  SetPos(si::RedoPos, redo);
  RedoSteps.at(static_cast<std::size_t>(redo)) = std::make_unique<Ctrlz>();
  Ctrlz& step = StepAt(UndoSteps, Pos(si::UndoPos));
  step.Ctrlbz = 1;
  step.Back();
  // Only now may the position go down: Back may copy UndoPos to Top, and that must be the step
  // just undone.
  SetPos(si::UndoPos, Down(Pos(si::UndoPos)));
  return true;
}

bool RedoNextStep() {
  if (!CanRedo()) return false;
  ++stepSerial;
  const int redo = Pos(si::RedoPos);
  Ctrlz& step = StepAt(RedoSteps, redo);
  step.Ctrlbz = 2;
  step.Back();
  RedoSteps.at(static_cast<std::size_t>(redo)) = std::make_unique<Ctrlz>();
  SetPos(si::RedoPos, Down(redo));
  // After undoing entry 5 into redo entry 3, UndoPos is 4. Redo replays entry 3, empties it, and
  // sets RedoPos to 2 and UndoPos to 5, where the original undo step can be replayed again.
  SetPos(si::UndoPos, Up(Pos(si::UndoPos)));
  return true;
}

void InstallUndoHooks() {
  Hooks.RecreateUndoRings = RecreateUndoRings;
  Hooks.SaveUndoCell = SaveUndoCell;
  Hooks.SaveUndoVoiceSound = SaveUndoVoiceSound;
}

}  // namespace lor
