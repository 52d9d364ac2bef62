// Undo and redo: every edit is one step holding the previous contents of
// the cells it changed; steps live in two rings of 31 entries, one for
// undo and one for redo. The ring positions and bookkeeping live in
// Settings (UndoPos, RedoPos, UndoRingState) so that they survive a new
// score the way the rest of the editing state does.
//
// An editing command calls BeginUndoStep once, then SaveUndoCell for each
// cell just before changing it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ScoreCell.h"
#include "core/SettingsSet.h"

namespace lor {

// One changed cell: where it is, the first shown row when it was recorded,
// and its editable fields before the change.
struct ChangeRecord {
  std::uint8_t column = 0;
  std::int16_t slot = 0;
  std::int16_t row = 0;
  std::int16_t shownRow = 0;
  std::uint8_t degree = 0;
  std::int16_t symbol = 0;
  std::uint8_t tuplet = 0;
  std::string text;
  std::uint8_t dots = 0;
  std::int16_t extra = 0;
  std::uint8_t stem = 0;
  std::uint8_t voiceMode = 0;
  std::uint8_t beam = 0;
  std::int16_t accidental = 0;
  std::uint8_t value = 0;
  // The numbered edition's saved extras, so that undo gives back exactly
  // what a save would have written.
  std::uint8_t crossRow = 0;
  std::int16_t beamLineOffset = 0;
  std::uint8_t arcFlags = 0;

  bool operator==(const ChangeRecord&) const = default;
};

// A voice's sound before an edit changed it: its percussion flag and
// instrument, and the start entry's percussion flag and drum keys.
struct VoiceSoundRecord {
  int voice = 0;
  float isDrum = 0;
  float program = 0;
  std::int32_t startIsDrum = 0;
  std::array<std::uint8_t, SettingsSetEntry::kDrumSlots> drumKeys{};
};

// A voice's notation, and the notation its row's settings name, before an
// edit turned the voice to the other notation.
struct NotationRecord {
  int voice = 0;
  std::uint8_t voiceNotation = 0;
  int row = 0;
  std::int32_t rowNotation = 0;
  std::int32_t rowNotationSet = 0;
};

// Program settings, and the per-bar table's start entry, as they were
// before an edit of the voice settings changed them.
struct SettingsRecord {
  std::vector<std::pair<int, float>> values;  // Settings index, value
  SettingsSetEntry start;
};

// One undo or redo step.
class Ctrlz {
 public:
  // Number of records.
  std::int32_t count = 0;
  // Set by the caller just before Back: 1 undoing this step, 2 redoing it.
  std::int32_t Ctrlbz = 0;

  // Replays the records from the last to the first (so the oldest record
  // of a cell wins), recording the cells' current contents into the redo
  // ring while undoing; scrolls to the change and redraws the page.
  void Back();

  // Appends the current editable fields of the cell.
  void Join(int column, int slot, int row);

  // True when replaying the step would change no cell: each cell it
  // recorded is as it was then, and it recorded no voice's sound, no
  // settings and no notation.
  bool ChangesNothing() const;

  // Record i, 1..count.
  const ChangeRecord& Record(int i) const { return records_.at(static_cast<std::size_t>(i - 1)); }

  // Where the entry cursor (column, display row) stood when an edit made
  // at it began; undoing the step puts the cursor back there.
  std::optional<std::pair<int, int>> cursorBefore;

  // True when the step holds nothing to replay.
  bool Empty() const { return count == 0 && sounds_.empty() && settings_.empty() && notations_.empty(); }

  // Appends the voice's current sound (voices outside the table are not
  // recorded).
  void JoinVoiceSound(int voice);
  // Appends settings as they were before the edit.
  void JoinSettings(SettingsRecord before);
  // Appends the voice's notation and that of the row's settings (a row
  // outside the row table is not recorded).
  void JoinNotation(int voice, int row);
  // Puts the recorded sounds back, the last first, joining each voice's
  // current sound to `redo` first when one is given. Back calls it.
  void RestoreVoiceSounds(Ctrlz* redo) const;

 private:
  // Puts the recorded settings back, the last first, joining their current
  // values to `redo` first when one is given. Back calls it.
  void RestoreSettings(Ctrlz* redo) const;
  // Puts the recorded notations back, the last first, joining their
  // current ones to `redo` first when one is given. Back calls it.
  void RestoreNotations(Ctrlz* redo) const;

  std::vector<ChangeRecord> records_;
  std::vector<VoiceSoundRecord> sounds_;
  std::vector<SettingsRecord> settings_;
  std::vector<NotationRecord> notations_;
};

inline constexpr int kUndoRingSize = 31;  // entries 0..30

// The two rings; an empty entry (nullptr) is filled on first use.
extern std::array<std::unique_ptr<Ctrlz>, kUndoRingSize> UndoSteps;
extern std::array<std::unique_ptr<Ctrlz>, kUndoRingSize> RedoSteps;

// Entries of UndoRingState (Settings 660..665) with a job of their own.
namespace undo_state {
inline constexpr int Floor = 660;      // undo stops when UndoPos reaches it
inline constexpr int Top = 663;        // redo stops when UndoPos is back at it
inline constexpr int LastAction = 664; // 0 edit recorded, 1 undone, 2 redone
inline constexpr int Replaying = 665;  // 1 while Back runs
}  // namespace undo_state

// Both rings filled with new empty steps; positions are kept.
void RecreateUndoRings();

// Opens a new undo step for the edit that follows; enables undo and
// disables redo in the main window.
void BeginUndoStep();

// A number that changes with every step opened, undone or redone: an edit
// made of two clicks keeps it from its first click and adds its second
// click to the same step while the number is unchanged.
std::uint64_t UndoStepSerial();

// Records the cell's current fields into the current undo step. Call it
// before changing the cell. A cell outside the grid is not recorded.
void SaveUndoCell(int column, int slot, int row);

// While one lives, SaveUndoCell records nothing (the edit still counts as
// the last action): a score being built anew, as a MIDI import builds it,
// regroups thousands of bars whose records its empty undo rings drop.
class UndoRecordingPause {
 public:
  UndoRecordingPause();
  ~UndoRecordingPause();
  UndoRecordingPause(const UndoRecordingPause&) = delete;
  UndoRecordingPause& operator=(const UndoRecordingPause&) = delete;

 private:
  bool was_;
};

// Records the voice's sound settings into the current undo step, before an
// edit of the score changes them with its cells.
void SaveUndoVoiceSound(int voice);

// The step at a position of a ring, made empty when the entry is unset.
Ctrlz& StepAt(std::array<std::unique_ptr<Ctrlz>, kUndoRingSize>& ring, int pos);

// The step that edits are recorded into now.
Ctrlz& CurrentUndoStep();
// The step the last UndoLastStep replayed.
const Ctrlz& LastUndoneStep();
// An edit that ended where it began leaves no step: the current step is
// emptied when it changes nothing, so undo passes over it.
void DropCurrentStepIfUnchanged();

// Undoes the latest step that holds records, if any is left above the
// ring's floor. True when a step was replayed.
bool UndoLastStep();
// Redoes the step undone last, if any. True when a step was replayed.
bool RedoNextStep();

// Whether UndoLastStep / RedoNextStep would replay a step now.
bool CanUndo();
bool CanRedo();

// Connects the score core (new score, cell operations) to the rings.
void InstallUndoHooks();

}  // namespace lor
