// Lornum's whole-area copy: re-flowing the score into rows of another width. The
// note area of every row is copied into the block clipboard column by
// column, the grid is re-made for the new width and the clipboard is
// pasted back at the first note column of row 0; since the clipboard wraps
// at the row end, the music flows into the new rows in order.
#pragma once

namespace lor::lornum {

// Copies the note area of rows 0..LastRow into the block clipboard.
void CopyScoreRegion();

// Pastes the block clipboard at the first note column of row 0 of a grid
// just re-made empty; LastRow becomes the whole systems the paste fills.
// The re-layout cannot be undone: the undo rings start afresh.
void PasteAtScoreStart();

// Re-lays a score of 77-column rows (the oldest file version) into rows of
// 57 columns, every row included.
void ResizeGridKeepContent();

// Re-lays the score from rows of oldColumnCount columns into rows of the
// current ColumnCount (a change of paper). Each system keeps the head
// cells (clef, key) of the system it had the same number in; systems
// added at the end take those of the last old system.
void ReflowScoreWidth(int oldColumnCount);

// Connects the score reader and the paper change to the re-layout.
void InstallAreaCopyHooks();

}  // namespace lor::lornum
