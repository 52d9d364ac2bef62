// The key branches of the dispatcher, one family per file. Each returns
// true when the key is one of its family (and has then run).
#pragma once

#include <initializer_list>

namespace lor {

bool RunFileAndPlayKey(int key);
bool RunEntryModeKey(int key);
bool RunUndoKey(int key);
bool RunOctaveKey(int key);
// Lornum's duration keys: the note values a-1..a-7 and the duration-line
// latch, whose mode also sets the value of the next numbered note.
bool RunDurationKey(int key);
// The note values a-1..a-7 alone.
bool RunNoteValueKey(int key);
// The duration-line latch alone (a21, a22, a23, a82, a67, a68).
bool RunDurationLineKey(int key);
// Lyric entry: Lornum's a59; Lorstaff's a59 and a-10, whose buttons both
// follow the mode.
bool RunLyricKey(int key);
bool RunLyricKey(int key, std::initializer_list<int> buttons);
bool RunSymbolKey(int key);

}  // namespace lor
