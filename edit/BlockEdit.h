// Block editing: the block keys that arm copy, paste, insert and delete
// modes for the next clicks, the delete of the block marked by the last
// copy, and the two pastes of the block clipboard at PasteTarget.
#pragma once

namespace lor {

// Keys a19, a25, a26, a27, a28, a40, a49, a50, a51, a52, a60. False for any
// other key.
bool RunBlockKey(int key);

// Empties every column marked in slot 47 (keeping bar-line columns of a
// one-voice copy), as one undo step. Nothing when no block is marked.
void DeleteMarkedBlock();

// Pastes the clipboard into all voices at PasteTarget, moving the music
// from there on to the right. flag 0: one undo step; 1: the undo rings are
// emptied afterwards; other values: neither. Nothing is pasted, the user
// told, where the music moved on would pass the largest score.
void PasteClipboard(int flag);

// Pastes the clipboard over the voice row of PasteTarget, as one undo step.
void PasteClipboardOneVoice();

}  // namespace lor
