// Saving the score as a Standard MIDI File (`SaveMidiFile`).
#pragma once

#include <string>

namespace lor {

// The reason given while a play session is open.
inline constexpr const char* MsgMidiExportWhilePlaying = "正在播放乐曲（或已暂停），请先停止播放再转换MIDI文件。";

// Writes the score as a Standard MIDI File of format 1, 96 ticks a
// quarter: a conductor track with the title, copyright and extra text of
// MidiExportInfo, the metre, the key, the tempo and every later tempo
// change, then one track per voice with its channel, program, pan and
// notes, repeats and jumps unfolded as playback takes them. The file
// appears whole or not at all. False, with the reason in `why`, when it
// could not be written or while a play session is open; Settings and the
// MIDI output are as before either way.
bool SaveMidiFile(const std::string& path, std::string* why = nullptr);

// The bytes of the file SaveMidiFile writes.
std::string MidiFileBytes();

}  // namespace lor
