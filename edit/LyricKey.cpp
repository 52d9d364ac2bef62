// Key a59: lyric entry in seven boxes under the shown rows.
#include <array>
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

void StartLyricEntry() {
  SavedColumnWidthAdjust = Settings[si::NoteSpacingFine];
  SavedFirstLineIndent = FirstLineIndent;
  LyricEntryLayout = 1;
  FirstLineIndent = 0;
  RedrawPage(0);
  EnterKeyboardInputLock();
  SetToolbarButtonPressed(59, true);
  SetToolbarButtonEnabled(59, true);
  std::array<std::string, kLyricBoxes> texts;
  for (int k = 0; k < kLyricBoxes; ++k)
    if (LyricRowValid(BoxRow(k))) texts[static_cast<std::size_t>(k)] = LyricsOfRow(BoxRow(k));
  CallUi(EditorUi.OpenLyricBoxes, texts);
}

void EndLyricEntry() {
  FirstLineIndent = SavedFirstLineIndent;
  LyricEntryLayout = 0;
  Settings[si::NoteSpacingFine] = SavedColumnWidthAdjust;
  SetToolbarButtonPressed(59, false);
  SetToolbarButtonEnabled(3, true);
  SetToolbarButtonEnabled(4, true);
  if (EditorUi.CloseLyricBoxes) {
    const std::array<std::string, kLyricBoxes> texts = EditorUi.CloseLyricBoxes();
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

bool RunLyricKey(int key) {
  if (key != 59) return false;
  Settings.Toggle(si::LyricEntry);
  if (Settings.Int(si::LyricEntry) == 1) StartLyricEntry();
  else EndLyricEntry();
  return true;
}

}  // namespace lor
