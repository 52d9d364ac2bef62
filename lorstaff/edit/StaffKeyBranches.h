// Lorstaff's own branches of the toolbar dispatcher. Each returns true when
// the key is one of its family (and has then run).
#pragma once

namespace lor::lorstaff {

// a86: the drawing lock with the line and arc toolbar.
bool RunDrawingLockKey(int key);
// a42: the key-signature tool; the staff key window chooses the key.
bool RunKeySignatureKey(int key);
// a-13..a-16: the staff-note tool with a voice mode.
bool RunVoiceModeKey(int key);
// a-11, a-12: the top row of the page one slot up or down.
bool RunRowShiftKey(int key);

}  // namespace lor::lorstaff
