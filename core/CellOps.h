// Small operations on cells of ScoreGrid. Coordinates are (column, slot, row).
#pragma once

#include <cstdint>
#include <string>

namespace lor {

// Empties a cell; the compiled fields (MidiKey, PlayLength, SoundLength,
// Velocity) stay, so a bar cell keeps its bar number. Records nothing for undo.
void ClearCell(int column, int slot, int row);

// Each program defines this: lornum/core/CellOps.cpp,
// lorstaff/core/CellOps.cpp.
// Sets ValueCode and DotCount of every note of the column in that row
// whose VoiceMode equals voiceMode, recording each for undo first. The
// slot argument is not used.
void SetChordDuration(int column, int slot, int row, int voiceMode, int valueCode, int dotCount);

// Copies every field of (fromColumn, fromSlot, fromRow) into (column, slot,
// row). A dropped symbol moves with its tuplet number, forced stem and
// arc flags, since the drop clears the source afterwards.
void CopyCell(int column, int slot, int row, int fromColumn, int fromSlot, int fromRow);

// The numbered chord position (-1, 5, 11, 17, 23) a slot falls in.
int SnapToNoteSlot(int slot);

int BitTest(std::uint8_t value, int n);
std::uint8_t BitSet(std::uint8_t value, int n, int flag);

// 1 when more than one music slot of the column in that row holds a
// numbered note, else 0. The slot argument is not used.
int HasNumberedChord(int column, int slot, int row);

// 1 when the path names a plain file that opens for reading, else 0 (a
// folder, a device or a pipe, which is not opened).
int FileExists(const std::string& path);

}  // namespace lor
