#include "core/Startup.h"

#include <filesystem>

#include "core/CoreHooks.h"
#include "core/Initialisation.h"
#include "core/OldStaffFile.h"
#include "core/ProgramState.h"
#include "core/ScoreFile.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSafetyCopyGreeting = "很高兴又见到您，上次您没有正常退出，这是我为您保留的文件。";

void OpenCommandLineFile(const std::string& commandLine) {
  ResetScore();
  std::string path = PathFromCommandLine(commandLine);
  if (IsZuz25File(path) == 1) {
    ImportOldStaffFile(path);
    CurrentFileName = path;
    return;
  }
  CurrentFileName = LoadScoreFile(path) ? path : std::string();
  RedrawPage(0);
}

// A start after a run that did not end normally reopens the safety copy;
// when there is none the start goes on quietly.
bool OpenSafetyCopy() {
  if (Settings.Int(si::SessionRunning) != 1 || Settings.Int(si::SafetyOff) != 0) return false;
  const fs::path copy = ProgramFolder() / "temp.mus";
  std::error_code ec;
  if (!fs::is_regular_file(copy, ec)) return false;
  ResetScore();
  if (!LoadScoreFile(copy.string())) return true;
  MsgBox(kSafetyCopyGreeting);
  RedrawPage(0);
  return true;
}

}  // namespace

std::string PathFromCommandLine(const std::string& commandLine) {
  if (commandLine.size() >= 2 && commandLine.front() == '"' && commandLine.back() == '"')
    return commandLine.substr(1, commandLine.size() - 2);
  return commandLine;
}

void OpenStartScore(const std::string& commandLine) {
  if (!commandLine.empty()) {
    OpenCommandLineFile(commandLine);
    return;
  }
  if (OpenSafetyCopy()) return;
  RunHook(StartupHooks.ShowNewScoreWizard);
}

}  // namespace lor
