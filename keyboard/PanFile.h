// Keyboard recordings in ".pan" files: a header line with the two block
// counts and ten zeros, one "key,key code,time" line per key event, the
// line "0,0,0", then one "time,message" line per sent message; lines end
// in CR LF.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/ProgramState.h"

namespace lor {

// The most blocks a list may have in a file: a million records, some
// thousand times a long performance. Written out, the longest records of
// both lists that full stay below kMaxPanFileBytes, so what is read can be
// written and read again.
inline constexpr int kMaxPanBlocks = 1000;
// A larger file is not read at all.
inline constexpr std::uintmax_t kMaxPanFileBytes = 64u << 20;

// A recording as read from a file, before it replaces the one in memory.
struct PanRecording {
  int keyBlocks = 0;
  int messageBlocks = 0;
  std::vector<KeyboardRecord> keys;      // records 1.. of RecordedKeys
  std::vector<KeyboardRecord> messages;  // records 1.. of RecordedMessages
};

// The file text of the recording in memory (SAVEPIANO's content).
std::string FormatPanFile();

// Reads a whole file. False, with the reason in `why`, for any damage: a
// malformed line, a value outside its field, a block count beyond
// kMaxPanBlocks, more records than the header leaves room for.
bool ParsePanFile(std::string_view bytes, PanRecording& out, std::string& why);

// Puts a read recording in place of the one in memory: lists sized by the
// block counts, counts set.
void InstallPanRecording(const PanRecording& recording);

// SAVEPIANO: writes the recording in memory to `path`: the key events up
// to the first with time 0, then every message (through a temporary
// file, so a failure leaves the old file as it was).
bool SavePiano(const std::filesystem::path& path, std::string& why);

// loadpiano: reads `path` and, only when the whole file is sound, replaces
// the recording in memory; a refused file leaves it as it was. A file over
// kMaxPanFileBytes is refused unread.
bool LoadPiano(const std::filesystem::path& path, std::string& why);

}  // namespace lor
