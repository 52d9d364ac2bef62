// Key a59: lyric entry in seven boxes under the shown rows.
#include <array>
#include <initializer_list>
#include <string>

#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "edit/EditorState.h"
#include "edit/EditorUi.h"
#include "edit/InputLock.h"
#include "edit/KeyBranches.h"
#include "edit/ToolbarButtons.h"
#include "render/Coordinates.h"
#include "render/RedrawPage.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

constexpr int kLyricBoxes = 7;

// The grid row under box k; nothing when it lies outside the lyric table.
int BoxRow(int k) { return GridRowOfDisplayRow(Settings.Int(si::FirstShownRow) + k); }

void StartLyricEntry(std::initializer_list<int> buttons) {
  // EndLyricEntry restores both values, so they are saved before the layout is changed.
  SavedColumnWidthAdjust = Settings[si::NoteSpacingFine];
  SavedFirstLineIndent = FirstLineIndent;
  LyricEntryLayout = 1;
  FirstLineIndent = 0;
  RedrawPage(0);
  EnterKeyboardInputLock();
  for (int key : buttons) SetToolbarButtonPressed(key, true);
  // Follows the lock, which may have disabled the very buttons that end lyric entry.
  for (int key : buttons) SetToolbarButtonEnabled(key, true);
  std::array<std::string, kLyricBoxes> texts;
  // A box whose row has no lyrics entry stays empty but keeps its place, so index k means the same
  // box on closing.
  for (int k = 0; k < kLyricBoxes; ++k)
    if (LyricRowValid(BoxRow(k))) texts[static_cast<std::size_t>(k)] = LyricsOfRow(BoxRow(k));
  CallUi(EditorUi.OpenLyricBoxes, texts);
}

void EndLyricEntry(std::initializer_list<int> buttons) {
  FirstLineIndent = SavedFirstLineIndent;
  LyricEntryLayout = 0;
  Settings[si::NoteSpacingFine] = SavedColumnWidthAdjust;
  for (int key : buttons) SetToolbarButtonPressed(key, false);
  // Unlocking does not enable keys 3 and 4, so it is done here.
  SetToolbarButtonEnabled(3, true);
  SetToolbarButtonEnabled(4, true);
  if (EditorUi.CloseLyricBoxes) {
    const std::array<std::string, kLyricBoxes> texts = EditorUi.CloseLyricBoxes();
    // Only texts that differ are written back, so opening and closing the boxes without an edit
    // does not mark the score as modified. Rows are found from FirstShownRow again, so it must
    // still be what it was at opening.
    for (int k = 0; k < kLyricBoxes; ++k)
      if (LyricRowValid(BoxRow(k)) && LyricsOfRow(BoxRow(k)) != texts[static_cast<std::size_t>(k)]) {
        LyricsOfRow(BoxRow(k)) = texts[static_cast<std::size_t>(k)];
        Settings[si::ScoreModified] = 1;
      }
  }
  LeaveKeyboardInputLock();
  RedrawPage(0);
}

}  // namespace

// A key outside the list returns before the toggle, leaving the mode untouched. Otherwise the
// toggled setting decides: one press starts lyric entry, the next ends it.
bool RunLyricKey(int key, std::initializer_list<int> buttons) {
  bool known = false;
  for (int k : buttons) known = known || k == key;
  if (!known) return false;
  Settings.Toggle(si::LyricEntry);
  if (Settings.Int(si::LyricEntry) == 1) StartLyricEntry(buttons);
  else EndLyricEntry(buttons);
  return true;
}

bool RunLyricKey(int key) { return RunLyricKey(key, {59}); }

}  // namespace lor
