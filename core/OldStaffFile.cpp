#include "core/OldStaffFile.h"

#include "platform/AtomicFile.h"
#include "platform/ItemFile.h"

namespace lor {

int IsZuz25File(const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return 0;
  ItemReader in(std::move(bytes));
  const std::string tag = in.Str();
  return !in.Failed() && tag == kOldStaffTag ? 1 : 0;
}

}  // namespace lor
