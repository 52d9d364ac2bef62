#pragma once
// Lorstaff's toolbar pictures from the music font: the voice-mode, row and
// lyric keys (Toolbar1(31)), the note kinds (Toolbar4), and the tool-row
// buttons whose staff meaning differs from their numbered look. The note
// values and rests of Toolbar1(30) are both programs' (StaffNoteIcons).
#include <QIcon>
#include <QString>

namespace lor::lorstaff {

// Note kind 1 (note head), 2 (rest) or 3..9 (percussion heads).
QIcon NoteKindIcon(int kind);
// The staff picture of button `key` (tool rows and Toolbar1(31)); a null
// icon when Lorstaff shows the key as Lornum does.
QIcon StaffButtonIcon(const QString& key);
// Whether StaffButtonIcon draws a picture for `key`, without drawing it.
bool HasStaffButtonIcon(const QString& key);

}  // namespace lor::lorstaff
