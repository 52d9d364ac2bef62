// Every test program runs in a home of its own: before the first test a
// fresh folder stands in for the user's home and its configuration, data,
// cache and runtime folders, and it is removed after the last. What a test
// or a program it starts writes there (safety copies, locks, the toolkit's
// settings) never reaches the user's home, whoever runs the tests, and a
// run never finds what an earlier one left. A sound server is looked for
// where none can listen, so no test reaches the machine's sound.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/stat.h>

namespace lor::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHomeVariable = "LOR_TEST_PRIVATE_HOME";

fs::path& Home() {
  static fs::path home;
  return home;
}

// Also on the way out of a program that ends without tearing its tests
// down (a test that ends the program, the toolkit quitting it).
void RemoveHome() {
  if (Home().empty()) return;
  std::error_code ignored;
  fs::remove_all(Home(), ignored);
  Home().clear();
}

class PrivateHomeEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    // A test program that a test starts again (as a program to kill, say)
    // stays in the home of the one that started it.
    if (const char* inherited = std::getenv(kHomeVariable); inherited != nullptr && *inherited != '\0') return;
    std::string pattern = (fs::temp_directory_path() / "lor-test-home-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "no private home folder could be made under " << fs::temp_directory_path();
      return;
    }
    Home() = pattern;
    std::atexit(RemoveHome);
    const fs::path& home = Home();
    const fs::path runtime = home / "runtime";
    fs::create_directories(runtime);
    ::chmod(runtime.c_str(), 0700);
    ::setenv(kHomeVariable, home.c_str(), 1);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / ".local" / "share").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // Beneath a file: no sound server can ever be there.
    ::setenv("PULSE_SERVER", "unix:/dev/null/sound-server", 1);
  }
  void TearDown() override { RemoveHome(); }
};

[[maybe_unused]] ::testing::Environment* const kPrivateHome =
    ::testing::AddGlobalTestEnvironment(new PrivateHomeEnvironment);

}  // namespace
}  // namespace lor::test
