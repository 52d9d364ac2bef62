// Lornum's re-flows of the score into rows of another width: the oldest
// file version's 77-column rows and a change of paper.
#pragma once

namespace lor::lornum {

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
