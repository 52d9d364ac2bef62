// The built programs, Lornum and Lorstaff, run as processes of their own:
// offscreen, told to quit once their main window is up, with the
// synthesizer rendering into a file in the working folder (a test machine
// may have no sound output).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace lor::test {

// Runs the program `name` of the build once in `folder` (its working and
// runtime folder, which must be private) with `environment` added to the
// start check's; its exit status, or -1 when it did not exit.
inline int RunBuiltProgram(const std::string& name, const std::filesystem::path& folder,
                           std::vector<std::string> environment) {
  const std::string program = std::string(LOR_BINARY_DIR) + "/" + name;
  environment.push_back("QT_QPA_PLATFORM=offscreen");
  environment.push_back("LOR_QUIT_AFTER_START=1");
  environment.push_back("LOR_AUDIO_DRIVER=file");
  environment.push_back("LOR_FONT_DIR=" + std::string(LOR_BINARY_DIR) + "/fonts");
  environment.push_back("XDG_RUNTIME_DIR=" + folder.string());
  if (const char* path = std::getenv("PATH")) environment.push_back(std::string("PATH=") + path);
  // The print service the test program was given (none: see NoPrintQueues.cpp).
  if (const char* cups = std::getenv("CUPS_SERVER")) environment.push_back(std::string("CUPS_SERVER=") + cups);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string arg0 = program;
  char* argv[] = {arg0.data(), nullptr};

  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execve(program.c_str(), argv, envp.data());
    ::_exit(127);
  }
  if (child < 0) return -1;
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace lor::test
