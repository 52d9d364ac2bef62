// Whether a column insert of the block editor can be made as asked, read
// from the Settings its caller has set for it (PasteTarget, CopyStart,
// InsertDeleteCount, ClipboardExtent, InsertMode). An insert that cannot is
// not made at all: its caller opens no undo step and tells the user why.
#pragma once

namespace lor {

enum class ShiftCheck {
  Fits,
  // A note or another symbol would be pushed over the bar line and lost.
  PushesPastBarLine,
  // The music moved on would need rows past the largest score.
  OutgrowsTheScore,
};

// The insert in one voice within the bar (EditCopy::Yidongc).
ShiftCheck CheckInsertInBar();
// The insert in one voice beyond the bar lines (EditCopy::YidongE).
ShiftCheck CheckInsertBeyondBars();
// The insert in every voice, also the room of a paste or of insert mode
// (EditCopy::Yidongn).
ShiftCheck CheckInsertInAllVoices();

}  // namespace lor
