#include "mainwin/files/RecentFiles.h"

#include "core/ProgramState.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/ItemFile.h"

namespace lor {

std::filesystem::path RecentFilesPath() { return ProgramFolder() / "savefilej.ini"; }

bool IsFreeRecentSlot(const std::string& entry) {
  return entry.empty() || entry == kEmptyRecentEntry || entry == "空白";
}

void Savefilelist() {
  std::string bytes;
  if (!ReadWholeFile(RecentFilesPath(), bytes)) return;
  ItemReader r(std::move(bytes));
  // Every entry is written quoted: anything else is damage, and the reading
  // stops there with the entries before it.
  for (int i = 1; i <= 5 && !r.AtEnd(); ++i) {
    bool quoted = false;
    std::string entry = r.Str(&quoted);
    if (r.Failed() || !quoted) return;
    RecentFiles[i] = std::move(entry);
  }
}

bool Savefilechange(const std::string& path) {
  auto& list = RecentFiles;
  for (int i = 2; i <= 5; ++i) {
    if (list[i] != path) continue;
    for (int j = i; j <= 5; ++j) list[j] = list[j + 1];
    break;
  }
  for (int i = 5; i >= 2; --i) list[i] = list[i - 1];
  list[1] = path;
  ItemWriter w;
  for (int i = 1; i <= 5; ++i) {
    w.Str(list[i]);
    w.EndLine();
  }
  return WriteFileAtomic(RecentFilesPath(), w.Bytes());
}

}  // namespace lor
