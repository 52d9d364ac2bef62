// Play checkpoints for the replay key, and the cursor lines that follow
// the music.
#pragma once

namespace lor {

// Copies the player state into checkpoint slot CheckpointSlot.
void SavePlaySnapshot();
// Copies slot CheckpointSlot back, shifted to continue from now, and
// places the cursor lines. Does nothing before the first checkpoint.
void RestorePlaySnapshot();
// After a page redraw: lines at the first column loaded behind the
// sounding one.
void UpdateCursorLines();
// After a full page redraw while a score plays: the cursor lines go back
// to the voices' columns, or to the checkpoint when a replay was asked for.
void RefreshPlayCursor();

// Counts a step of voice 1 and requests a checkpoint every
// CheckpointInterval steps.
void CountCheckpointStep();
// Moves the cursor line of the row to the column that has just started,
// turning the page when the row is not shown.
void FollowPlayedColumn(int column, int row);

// Erases both checkpoints.
void ClearPlaySnapshots();

}  // namespace lor
