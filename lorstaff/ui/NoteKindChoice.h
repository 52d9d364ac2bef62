// The note-kind toolbar Toolbar4 of Lorstaff's main window: its click
// (`SelectNoteKind`), which the staff map's rest key makes too.
#pragma once

namespace lor {

class MainWindow;

namespace lorstaff {

// The kind of the next staff note (1 note, 2 rest, 3..9 percussion heads):
// its button alone down, and the note-value buttons showing notes or rests.
void SelectNoteKind(MainWindow& form, int kind);

}  // namespace lorstaff
}  // namespace lor
