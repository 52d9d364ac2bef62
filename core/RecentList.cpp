/*
 * Keeps a short most-recent-first list in memory and in a file of quoted strings. Promoting a path
 * reorders the caller's array and then rewrites the whole file from it, so the list has to be read
 * first or its stored entries are lost.
 */
#include "core/RecentList.h"

#include "core/ProgramState.h"
#include "core/SideFile.h"
#include "platform/AtomicFile.h"
#include "platform/ItemFile.h"

namespace lor {

bool IsFreeRecentSlot(const std::string& entry) {
  return entry.empty() || entry == kEmptyRecentEntry || entry == "空白";
}

bool ReadRecentList(const std::filesystem::path& file, RecentList& list) {
  std::string bytes;
  if (!ReadSideFile(file, bytes)) return false;
  ItemReader r(std::move(bytes));
  // Every entry is written quoted: anything else is damage, and the reading
  // stops there with the entries before it.
  for (int i = 1; i <= 5 && !r.AtEnd(); ++i) {
    bool quoted = false;
    std::string entry = r.Str(&quoted);
    // Still true: entries before i are already replaced, those from i on keep their former values.
    if (r.Failed() || !quoted) return true;
    list[static_cast<std::size_t>(i)] = std::move(entry);
  }
  return true;
}

bool PutFirstInRecentList(const std::filesystem::path& file, RecentList& list, const std::string& path,
                          std::string* why) {
  for (int i = 2; i <= 5; ++i) {
    if (list[static_cast<std::size_t>(i)] != path) continue;
    // Closing the gap pulls free entry 6 into 5: promoting C in A B C D E leaves A B D E and a
    // free slot, then C A B D E.
    for (int j = i; j <= 5; ++j) list[static_cast<std::size_t>(j)] = list[static_cast<std::size_t>(j + 1)];
    break;
  }
  for (int i = 5; i >= 2; --i) list[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(i - 1)];
  list[1] = path;
  ItemWriter w;
  for (int i = 1; i <= 5; ++i) {
    w.Str(list[static_cast<std::size_t>(i)]);
    w.EndLine();
  }
  return WriteFileAtomic(file, w.Bytes(), why);
}

}  // namespace lor
