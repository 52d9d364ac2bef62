#pragma once
// Reading the program's side files ("rira.ini", "savefilej.ini",
// "MidiPort.ini" …): small files of our own, so one of more than
// kMaxSideFileBytes is not ours, or damaged, and is not read into memory.
#include <cstdint>
#include <filesystem>
#include <string>

namespace lor {

inline constexpr std::uintmax_t kMaxSideFileBytes = 64 * 1024;

// Reads the side file at `path` into `bytes`. False when it is missing or
// unreadable (the caller keeps its defaults, as on a first start) and when
// it is too large, which the user is told, naming the file.
bool ReadSideFile(const std::filesystem::path& path, std::string& bytes);

}  // namespace lor
