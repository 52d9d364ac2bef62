// The key branches of the dispatcher, one family per file. Each returns
// true when the key is one of its family (and has then run).
#pragma once

namespace lor {

bool RunFileAndPlayKey(int key);
bool RunEntryModeKey(int key);
bool RunUndoKey(int key);
bool RunOctaveKey(int key);
bool RunDurationKey(int key);
bool RunLyricKey(int key);
bool RunSymbolKey(int key);

}  // namespace lor
