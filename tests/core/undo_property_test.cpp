// Random runs of edits through the editing entry points, then undo of all
// of them and redo of all of them, compared as the bytes a save writes.
#include <random>
#include <string>
#include <vector>

#include "core/CellOps.h"
#include "editcopy_support.h"
#include "marks/RowShift.h"

namespace lor {
namespace {

// Edits pick rows 0 to 9 of the 32, which leaves spare rows below for edits that lengthen the
// music.
constexpr int kVoices = 2;
constexpr int kLastRow = 31;

// Fill and Edit draw from one generator, so a seed fixes both the score and the edits, and the
// seed printed with a failure repeats it under the same standard library. A draw added, dropped or
// moved changes the rest of the run for every seed.
class UndoPropertyTest : public EditScoreTest {
 protected:
  // Puts a bar in the columns divisible by 9 and a random degree elsewhere in rows 0 to 7. A drawn
  // 0 leaves the cell without a note; a drawn 3 becomes the single bit 1 << 2 = 4.
  void Fill(std::mt19937& rng) {
    NewScore(kVoices, kLastRow);
    std::uniform_int_distribution<int> degree(0, 7);
    for (int row = 0; row < 8; ++row)
      for (int c = FirstNoteColumn; c < ColumnCount; ++c) {
        if (c % 9 == 0) {
          PutBar(c, row);
          continue;
        }
        const int d = degree(rng);
        if (d != 0) PutNote(c, row, 1 << (d - 1));
      }
    // Cell text, a cross-row mark and a lyric, so that the byte comparison also covers data that
    // plain notes do not carry.
    ScoreGrid.At(10, 23, 0).CellText = "~延音头~";
    ScoreGrid.At(11, 5, 1).CrossRowMark = 99;
    ScoreGrid.At(11, 5, 1).SymbolCode = kCodeNumberedNote;
    LyricsOfRow(0) = "啊";
  }

  // Makes one random edit. The EditCopyObject calls take no arguments and read their place and
  // size from Settings, so these are filled in before the kind of edit is drawn.
  void Edit(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int column = pick(FirstNoteColumn, ColumnCount - 1);
    const int row = pick(0, 9);
    const int n = pick(1, 3);
    Settings[si::PasteTarget] = static_cast<float>(column);
    Settings[si::PasteTarget + 3] = static_cast<float>(row);
    Settings[si::CopyStart] = static_cast<float>(column);
    Settings[si::InsertDeleteCount] = static_cast<float>(n);
    Settings[si::ModeTwoBeyondBar] = static_cast<float>(pick(0, 1));
    // The shift callers keep the clipboard's extent around a shift.
    const float savedExtent = Settings[si::ClipboardExtent];
    bool shift = true;
    switch (pick(0, 9)) {
      case 0: {  // note entry
        BeginUndoStep();
        // Both cells are saved before either is written, since undo can only give back what was
        // saved. The occupancy count goes up only when the cell was empty, so overwriting a note
        // does not count it twice.
        SaveUndoCell(column, 11, row);
        SaveUndoCell(column, kSlotOccupancy, row);
        ScoreCell& c = ScoreGrid.At(column, 11, row);
        if (c.SymbolCode == 0) ++ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode;
        c.SymbolCode = kCodeNumberedNote;
        c.DegreeBit = static_cast<std::uint8_t>(1 << pick(0, 6));
        c.ValueCode = 24;
        break;
      }
      case 1:  // eraser
        BeginUndoStep();
        SaveUndoCell(column, 23, row);
        ClearCell(column, 23, row);
        break;
      case 2:
        BeginUndoStep();
        SetChordDuration(column, 0, row, 0, 48, 1);
        break;
      case 3:
        BeginUndoStep();
        EditCopyObject.Yidongd();
        break;
      case 4:
        BeginUndoStep();
        if (Settings.Int(si::ModeTwoBeyondBar) == 0)
          EditCopyObject.Yidongc();
        else
          EditCopyObject.YidongE();
        break;
      case 5:
        // The sign of the extent tells this case from the next: with n = 3 and two voices it is -6
        // here and 6 there.
        Settings[si::ClipboardExtent] = static_cast<float>(-n * kVoices);
        BeginUndoStep();
        EditCopyObject.Yidongna();
        break;
      case 6:
        Settings[si::ClipboardExtent] = static_cast<float>(n * kVoices);
        BeginUndoStep();
        EditCopyObject.Yidongn();
        break;
      // No BeginUndoStep here, because the row shift opens the step itself. An n of 1 shifts up, 2
      // or 3 down.
      case 8:  // the symbols of a row one slot up or down (its own undo step)
        shift = false;
        if (n == 1)
          ShiftRowsUp(row);
        else
          ShiftRowsDown(row);
        break;
      // The insertion and the paste share one undo step, so a single undo must take back both. The
      // copy has to run first, while CopyStart still names the source; afterwards it is moved to
      // the target.
      case 7: {  // copy n columns of all voices, paste them elsewhere
        shift = false;
        Settings[si::CopyStart + 2] = static_cast<float>(row);
        Settings[si::CopyEnd] = static_cast<float>(std::min(column + n, ColumnCount));
        Settings[si::CopyEnd + 2] = static_cast<float>(row);
        BlockClipboard.Clear();
        EditCopyObject.Copyn();
        const int target = pick(FirstNoteColumn, ColumnCount - 1);
        Settings[si::PasteTarget] = static_cast<float>(target);
        Settings[si::CopyStart] = static_cast<float>(target);
        BeginUndoStep();
        EditCopyObject.Yidongn();
        EditCopyObject.Writen();
        break;
      }
      // Reached only by a draw of 9. The target column and row are drawn afresh, so the paste may
      // overlap its source.
      default: {  // copy n columns of one voice, paste them over another place
        shift = false;
        Settings[si::CopyStart + 2] = static_cast<float>(row);
        Settings[si::CopyEnd] = static_cast<float>(std::min(column + n, ColumnCount));
        Settings[si::CopyEnd + 2] = static_cast<float>(row);
        BlockClipboard.Clear();
        EditCopyObject.Copyn2();
        Settings[si::PasteTarget] = static_cast<float>(pick(FirstNoteColumn, ColumnCount - 1));
        Settings[si::PasteTarget + 3] = static_cast<float>(pick(0, 9));
        BeginUndoStep();
        EditCopyObject.Writen2();
        break;
      }
    }
    if (shift) Settings[si::ClipboardExtent] = savedExtent;
  }
};

TEST_F(UndoPropertyTest, UndoingAndRedoingARandomRunGivesBackTheSameFiles) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed);
    Fill(rng);
    const int edits = std::uniform_int_distribution<int>(1, 40)(rng);
    std::vector<std::string> after;  // after[i]: the file after i edits
    after.push_back(SavedBytes());
    for (int i = 0; i < edits; ++i) {
      Edit(rng);
      ASSERT_EQ(Settings.Int(si::LastRow), kLastRow) << "seed " << seed << ": the run must fit the score";
      after.push_back(SavedBytes());
    }
    while (UndoLastStep()) {
    }
    // The ring keeps the last 30 steps: older ones cannot be undone.
    const int oldestKept = std::max(0, edits - 30);
    ASSERT_EQ(SavedBytes(), after[static_cast<std::size_t>(oldestKept)]) << "seed " << seed << ", " << edits << " edits";
    while (RedoNextStep()) {
    }
    ASSERT_EQ(SavedBytes(), after.back()) << "seed " << seed << ", " << edits << " edits";
  }
}

}  // namespace
}  // namespace lor
