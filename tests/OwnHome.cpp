// Every test program runs in a home of its own: before main() the home,
// the desktop's data, settings, cache and runtime folders and the
// temporary folder point into a new private folder, which goes when the
// program ends. What the code under test writes where the user's own files
// are (the side files and locks of a copy of the program, the toolkit's
// settings) never reaches them, is never met by a later run or another
// user, and no file a test leaves in the temporary folder outlives it. No
// sound server is looked for.
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/TempFolder.h"

namespace lor::test {
namespace {

constexpr const char* kMarker = "LOR_TEST_OWN_HOME";

class OwnHome {
 public:
  OwnHome() {
    namespace fs = std::filesystem;
    // A test program started by a test program (a death test's child)
    // works in its parent's home, with what the test set there.
    if (std::getenv(kMarker) != nullptr) return;
    // The X server's key stays where the user's display finds it.
    const char* home = std::getenv("HOME");
    if (std::getenv("XAUTHORITY") == nullptr && home != nullptr && fs::exists(fs::path(home) / ".Xauthority"))
      ::setenv("XAUTHORITY", (fs::path(home) / ".Xauthority").c_str(), 1);
    folder_.emplace("lor_test_home");
    const fs::path root = folder_->path();
    const struct {
      const char* variable;
      const char* sub;
    } folders[] = {{"HOME", "home"},
                   {"XDG_CONFIG_HOME", "home/.config"},
                   {"XDG_DATA_HOME", "home/.local/share"},
                   {"XDG_CACHE_HOME", "home/.cache"},
                   {"XDG_RUNTIME_DIR", "runtime"},
                   {"TMPDIR", "tmp"}};
    for (const auto& f : folders) {
      fs::create_directories(root / f.sub);
      ::setenv(f.variable, (root / f.sub).c_str(), 1);
    }
    // The runtime folder must be private, or the toolkit passes it over.
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    // A print service a test starts as root runs its filters as another
    // user, who must pass through to the service's folder in the temporary
    // one; nobody else can list what is here.
    constexpr auto kPassThrough = fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(root, kPassThrough, fs::perm_options::replace);
    fs::permissions(root / "tmp", kPassThrough, fs::perm_options::replace);
    ::setenv(kMarker, root.c_str(), 1);
    // Beneath a file: no sound server can ever be there.
    ::setenv("PULSE_SERVER", "unix:/dev/null/sound-server", 1);
  }

 private:
  std::optional<TempFolder> folder_;
};

const OwnHome kOwnHome;

}  // namespace
}  // namespace lor::test
