#pragma once
// Whole-file reads, and whole-file writes that never leave a half file: the
// bytes go to a temporary file in the target's folder, are flushed to disk,
// and only then renamed over the target. On any failure the old file stays
// as it was and the temporary file is removed.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace lor {

// What stopped a write, so the user can be told the real reason.
enum class WriteFailure {
  None,
  ReadOnlyFile,       // the target is write-protected
  FolderNotWritable,  // no permission to create files in the folder
  FolderMissing,      // the folder does not exist
  ReadOnlyDisk,       // the file system is mounted read-only
  DiskFull,           // no space left, or the user's quota is used up
  FileTooLarge,       // beyond the file-size limit of the process or disk
  NotAFile,           // the target is a folder or a device
  NameTooLong,        // the name is longer than the file system takes
  Other,
};

// Writes `bytes` as the whole content of `target`. Returns false on failure
// (missing folder, read-only target, full disk …), with the path and the
// system's reason (SystemReason) in `why` and its kind in `failure` when
// given. A read-only target is refused rather than replaced; a symbolic
// link is followed, so the file it names is the one replaced.
//
// The temporary file is named "." + the target's name + ".saving-" + six
// characters (the name cut short where that would pass the file system's
// limit on a name), and is locked while it is written: temporaries of that name
// that no writer holds any more (a save killed midway) are removed by the
// next write of the same target. Every call makes the process ignore
// SIGXFSZ, so a file-size limit fails the write instead of ending the
// program.
bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes, std::string* why = nullptr,
                     WriteFailure* failure = nullptr);

// Removes from `folder` the temporaries of WriteFileAtomic, of any target,
// that no writer holds any more: what saves killed midway left behind. A
// save running meanwhile, in this or another process, keeps its own.
void RemoveStaleSaveTemporaries(const std::filesystem::path& folder);

// The kind of failure an errno of a write stands for. `creating` tells a
// failure to create the temporary file or to rename it (which concerns the
// folder) from one about the target itself.
WriteFailure WriteFailureOf(int error, bool creating);

// The readers of files from outside read only plain files: a path that
// names a folder, a device or a pipe (or a link to one) is refused at once,
// never opened to wait for a writer or read without end. `why` receives the
// path and the reason, in the words of SystemReason.

// True when the path names a plain file that opens for reading.
bool OpensAsPlainFile(const std::filesystem::path& path);

// Why the path does not open as a plain file, in the words of SystemReason
// and without the path; empty when it opens.
std::string UnreadableReason(const std::filesystem::path& path);

// Reads the whole file into `bytes`. Returns false when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string* why = nullptr);

// Reads the whole file into `bytes` unless it is larger than `maxBytes`;
// a larger file is not read at all and `tooLarge` is set. Every reader of
// the program's files (scores, old staff files, recordings, side files,
// MIDI files) goes through this with its own limit, so a damaged or foreign
// file of gigabytes costs nothing.
bool ReadWholeFileUpTo(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& bytes,
                       bool& tooLarge, std::string* why = nullptr);

}  // namespace lor
