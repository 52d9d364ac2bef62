#pragma once
// Whole-file reads, and whole-file writes that never leave a half file: the
// bytes go to a temporary file in the target's folder, are flushed to disk,
// and only then renamed over the target. On any failure the old file stays
// as it was and the temporary file is removed.
#include <filesystem>
#include <string>
#include <string_view>

namespace lor {

// Writes `bytes` as the whole content of `target`. Returns false on failure
// (missing folder, read-only target, full disk …), with a short reason in
// `why` when given. A read-only target is refused rather than replaced; a
// symbolic link is followed, so the file it names is the one replaced.
bool WriteFileAtomic(const std::filesystem::path& target,
                     std::string_view bytes, std::string* why = nullptr);

// Reads the whole file into `bytes`. Returns false when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes,
                   std::string* why = nullptr);

}  // namespace lor
