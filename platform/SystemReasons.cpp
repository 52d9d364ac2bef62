/*
 * Maps errno values to Chinese text through one switch, which the std::error_code overload also
 * uses once it has checked that the code's number is an errno value.
 */
#include "platform/SystemReasons.h"

#include <cerrno>
#include <cstring>

namespace lor {

std::string SystemReason(int error) {
  switch (error) {
    case EACCES: return "没有访问权限";
    case EPERM: return "操作不被允许";
    case ENOENT: return "文件或文件夹不存在";
    case ENOTDIR: return "路径中有一项不是文件夹";
    case EISDIR: return "这是一个文件夹，不是文件";
    case ENOSPC: return "磁盘空间已满";
    case EDQUOT: return "磁盘配额已用完";
    case EROFS: return "磁盘是只读的";
    case EFBIG: return "文件太大";
    case ENAMETOOLONG: return "文件名太长";
    case EEXIST: return "文件已经存在";
    case EBUSY:
    case ETXTBSY: return "文件或设备正被占用";
    case EMFILE:
    case ENFILE: return "打开的文件太多";
    case EIO: return "磁盘读写出错";
    case ELOOP: return "符号链接的层数太多";
    case ENXIO:
    case ENODEV: return "设备不存在";
    case ENOMEM: return "内存不足";
    case EINVAL: return "参数无效";
    default: return "系统错误 " + std::to_string(error) + "（" + std::strerror(error) + "）";
  }
}

std::string SystemReason(const std::error_code& error) {
  // On POSIX systems both categories number their errors as errno does. Another category's numbers
  // mean something else and would pick a wrong reason from the table.
  if (error.category() == std::generic_category() || error.category() == std::system_category())
    return SystemReason(error.value());
  return error.message();
}

}  // namespace lor
