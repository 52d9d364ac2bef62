#pragma once
// The system's reasons for a failed file or device operation, as the
// program's Chinese messages show them: one table for every message that
// gives a system reason.
#include <string>
#include <system_error>

namespace lor {

// The reason for the error number `error`: the common ones in Chinese; a
// rare one as the system words it, with its number.
std::string SystemReason(int error);
// The same for an error code of the standard library's file functions.
std::string SystemReason(const std::error_code& error);

// A reader's reason for a path that names no plain file.
inline constexpr const char* kReasonNotARegularFile = "不是普通文件，而是设备、管道或其他特殊文件";

}  // namespace lor
