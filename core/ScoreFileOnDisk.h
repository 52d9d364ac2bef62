#pragma once
// What this program last read from or wrote to each score file, so that a
// save can tell when another program, or another running copy of this
// one, has changed the file since: the save would otherwise replace that
// work without a word. And whether a save would leave a file its own
// program can no longer open.
#include <cstddef>
#include <string>
#include <string_view>

namespace lor {

// The contents of a score file as this memory compares them. Contents, not
// the file's times: a copy of the program that saved the same score
// replaced nothing, and times can stand still within a file system's clock
// step.
std::size_t ScoreFileFingerprint(std::string_view bytes);

// The file at `path` holds the bytes of `fingerprint`, as this program has
// just read or written them.
void RememberScoreFileOnDisk(const std::string& path, std::size_t fingerprint);

// True when the file at `path` no longer holds what this program last read
// from or wrote to it (or can no longer be read). False for a file this
// program never read or wrote, for one that is gone (a save then replaces
// nothing) and for one written again with the same bytes.
bool ScoreFileChangedOnDisk(const std::string& path);

// True when the file at `path` is a score of the staff edition, and this
// program writes another version, which the staff edition cannot open.
bool SaveShutsOutTheStaffEdition(const std::string& path);

}  // namespace lor
