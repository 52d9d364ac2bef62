// The copy loops of the block clipboard, which both editions' Copyn and
// Copyn2 run. A line is copied from the wrap column to ColumnCount - 1,
// the columns a paste writes; the editions differ only in how far the
// copy goes on the line of the copy end.
#pragma once

namespace lor {

// Clears the block marks, then copies every voice row of the systems from
// CopyStart on, column by column, into BlockClipboard (the header and
// ClipboardExtent included), marking each copied column, until a column
// at or past endColumn of the CopyEnd system has been copied; redraws.
void CopyAllVoices(int endColumn);
// The same for the voice of the CopyStart row alone, one position per
// column; a bar column takes its position but copies nothing.
void CopyOneVoice(int endColumn);

}  // namespace lor
