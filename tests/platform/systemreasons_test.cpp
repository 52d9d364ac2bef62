// The system's reasons as the messages show them.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/SystemReasons.h"

namespace lor {
namespace {

TEST(SystemReasons, CommonReasonsAreInChineseAndRareOnesKeepTheirNumber) {
  const struct {
    int error;
    const char* reason;
  } cases[] = {
      {EACCES, "没有访问权限"},   {EISDIR, "这是一个文件夹，不是文件"}, {ENOSPC, "磁盘空间已满"},
      {EDQUOT, "磁盘配额已用完"}, {EROFS, "磁盘是只读的"},             {ENOENT, "文件或文件夹不存在"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SystemReason(c.error), c.reason) << c.error;
    // The same reason must come back whether the error arrives as a bare number or wrapped in a
    // std::error_code.
    EXPECT_EQ(SystemReason(std::make_error_code(static_cast<std::errc>(c.error))), c.reason) << c.error;
  }
  // EHOSTDOWN is not in the table above, so only its number is looked for and the words around it
  // stay open.
  EXPECT_NE(SystemReason(EHOSTDOWN).find(std::to_string(EHOSTDOWN)), std::string::npos);
}

}  // namespace
}  // namespace lor
