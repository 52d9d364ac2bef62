// The number of voices per system (VoiceCount, Settings 451; row = system
// x VoiceCount + voice): changing it in place, converting the score so that
// every row moves to its place in the new layout (`ConvertVoicesPerSystem`,
// the menu "耐心转换" and the wizard), or deleting one voice's rows
// (`CompactRowsForVoices`).
#pragma once

#include <cstdint>
#include <string>

namespace lor {

// 1 when n is the current count (nothing asked); otherwise asks whether to
// go on, which removes every bar line: 2 on Yes, 0 on No.
int ConfirmVoiceCount(int n);

// Sets the count without moving rows. A real change (confirmed) removes the
// bar lines and the undo history. With more than 8 voices and no percussion
// voice, voice 9 becomes one (program 35). Then the main window hides and
// the voice dialog opens.
void ChangeVoiceCount(int n);

// Moves every row to its place under the new count, keeping the notes, bar
// lines, key signatures and lyrics of each voice; added voices get the bar
// lines of the system's last voice and, where a voice has none, the key
// signatures of the topmost voice above it. Going to fewer voices drops the voices beyond the
// new count, after asking when they hold anything. Not undoable: the undo
// history is emptied. Returns false when nothing was converted (a count
// outside 1..16, the user kept the voices, or the converted score would be
// longer than the row tables, which is said).
bool ConvertVoiceLayout(int oldCount, int newCount);

// Deletes every row of the voice of the row shown at the line-settings
// window's line (display row dialogRowIndex from the first shown row): the
// rows after each go up with their cells, lyrics and row settings, the rows
// left over at the end are emptied, and the per-voice settings of the
// later voices (their own and those of every per-bar entry) move down one
// voice. Beat accents stay, being per beat. Does nothing with one voice.
void CompactRowsForVoices(std::int32_t dialogRowIndex);

// The length of the text in the file's code page (two bytes a Chinese
// character).
std::int32_t CountNonZero(const std::string& text);

}  // namespace lor
