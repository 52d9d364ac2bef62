// A built program (Lornum or Lorstaff) run as a process of its own on the
// X server of the test, and its windows found and driven by xdotool as a
// user drives them: by the keys and clicks of the window system.
#pragma once

#include <QRect>
#include <csignal>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "tests/RunProgram.h"
#include "tests/mainwin/FileModesForRoot.h"

namespace lor::test {

inline std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// What xdotool printed, given `arguments` as words apart; empty when it
// failed.
inline std::string Xdotool(const std::string& arguments) {
  std::vector<std::string> argv{LOR_XDOTOOL};
  for (std::string& word : Words(arguments)) argv.push_back(std::move(word));
  return RunProgram(argv).output;
}

class ProgramWindows {
 public:
  // Starts the program `name` of the build with `arguments`, working in
  // `folder` (also its runtime folder); `environment` ("NAME=value") takes
  // the place of this process's values of the same names. With
  // `modesBindIt` the program obeys the file modes also when it runs as
  // root (FileModesForRoot.h); a program that cannot be held to them does
  // not start.
  ProgramWindows(const std::string& name, const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                 std::vector<std::string> environment, bool modesBindIt = false) {
    std::filesystem::create_directories(folder);
    std::string program = std::string(LOR_BINARY_DIR) + "/" + name;
    std::vector<std::string> args = arguments;
    environment.push_back("QT_QPA_PLATFORM=xcb");
    environment.push_back("LOR_AUDIO_DRIVER=file");
    environment.push_back("XDG_RUNTIME_DIR=" + folder.string());
    // The environment is made before the fork: the child of a process with
    // threads may only exec.
    environment = WithThisEnvironment(std::move(environment));
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv{program.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(folder.c_str()) != 0) ::_exit(126);
      if (modesBindIt && !GiveUpFileModeOverride()) ::_exit(125);
      ::execve(program.c_str(), argv.data(), envp.data());
      ::_exit(127);
    }
  }
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;
  ~ProgramWindows() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }

  // Its shown windows.
  std::vector<std::string> Windows() const {
    return Words(Xdotool("search --all --onlyvisible --pid " + std::to_string(pid_) + " --name ."));
  }
  std::string Title(const std::string& window) const {
    std::string title = Xdotool("getwindowname " + window);
    if (!title.empty() && title.back() == '\n') title.pop_back();
    return title;
  }
  // A shown window of it whose title begins with `title`, or "".
  std::string WindowTitled(const std::string& title) const {
    for (const std::string& window : Windows())
      if (Title(window).rfind(title, 0) == 0) return window;
    return "";
  }
  QRect Geometry(const std::string& window) const {
    std::map<std::string, int> values;
    for (const std::string& line : Words(Xdotool("getwindowgeometry --shell " + window))) {
      const std::size_t eq = line.find('=');
      if (eq != std::string::npos) values[line.substr(0, eq)] = std::stoi(line.substr(eq + 1));
    }
    return QRect(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]);
  }
  void Place(const std::string& window, const QRect& where) const {
    Xdotool("windowmove --sync " + window + " " + std::to_string(where.x()) + " " + std::to_string(where.y()) +
            " windowsize --sync " + window + " " + std::to_string(where.width()) + " " +
            std::to_string(where.height()));
  }
  void Focus(const std::string& window) const { Xdotool("windowraise " + window + " windowfocus --sync " + window); }
  void Keys(const std::string& keys) const { Xdotool("key --delay 60 " + keys); }
  void Click(int x, int y) const {
    Xdotool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  }
  // False once it has ended (and been reaped).
  bool Running() {
    if (pid_ <= 0) return false;
    if (::waitpid(pid_, nullptr, WNOHANG) == 0) return true;
    pid_ = -1;
    return false;
  }
  // Killed as a crash kills it: no handler of the program runs.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace lor::test
