// A program run as a process of its own, its arguments handed to it as
// they are: no shell reads them, so a path may hold spaces, quotes or any
// other character.
#pragma once

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace lor::test {

struct ProgramRun {
  int exitCode = -1;   // -1 when it could not start or did not exit by itself
  std::string output;  // what it wrote to its output stream
  std::string errors;  // and to its error stream
};

// `environment` ("NAME=value", or a bare "NAME") followed by this
// process's variables of every other name.
inline std::vector<std::string> WithThisEnvironment(std::vector<std::string> environment) {
  std::vector<std::string> names;
  for (const std::string& e : environment) names.push_back(e.substr(0, e.find('=')));
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string variable = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const std::string& n : names) replaced = replaced || n == variable;
    if (!replaced) environment.push_back(entry);
  }
  return environment;
}

// Runs argv[0] (a path, or a name looked up on the PATH) with the rest of
// `argv` as its arguments, and waits for its end; `environment`
// ("NAME=value") takes the place of this process's values of the same
// names, and a bare "NAME" leaves that variable out.
inline ProgramRun RunProgram(std::vector<std::string> argv, std::vector<std::string> environment = {}) {
  ProgramRun run;
  environment = WithThisEnvironment(std::move(environment));
  std::vector<char*> envp;
  for (std::string& e : environment)
    if (e.find('=') != std::string::npos) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);

  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return run;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  pid_t child = -1;
  const int failed = ::posix_spawnp(&child, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  // Both streams are read as they come, so a program that fills one pipe
  // while the other is waited on does not stop.
  pollfd streams[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[2] = {&run.output, &run.errors};
  for (int open = 2; open > 0;) {
    if (::poll(streams, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (streams[i].fd < 0 || streams[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(streams[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(streams[i].fd);
        streams[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& s : streams)
    if (s.fd >= 0) ::close(s.fd);
  if (failed != 0) return run;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return run;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

}  // namespace lor::test
