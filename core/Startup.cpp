#include "core/Startup.h"

#include <filesystem>

#include "core/CellOps.h"
#include "core/CoreHooks.h"
#include "core/Initialisation.h"
#include "core/MidiPorts.h"
#include "core/OldStaffFile.h"
#include "core/ProgramState.h"
#include "core/SafetyCopies.h"
#include "core/ScoreFile.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"

namespace lor {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSafetyCopyGreeting = "很高兴又见到您，上次您没有正常退出，这是我为您保留的文件。";
constexpr const char* kSafetyCopyQuestion =
    "很高兴又见到您，上次您没有正常退出，我为您保留了当时的文件。\r选“是”打开保留的文件，选“否”打开 ";
constexpr const char* kSafetyCopyQuestionEnd = "（保留的文件将被以后的自动保存覆盖）。";

constexpr int kYes = 6;
constexpr int kNo = 7;
constexpr int kStyleYesNoInformation = 68;
// Yes (go on without sound) is the default: Enter must not end the program.
constexpr int kStyleYesNoExclamation = 52;

constexpr const char* kRootFolderWarning = "请不要将软件安装在根目录下,这将导致软件运行不正常。";
constexpr const char* kFirstRunMessage =
    "欢迎第一次运行Lorvane软件，运行前，请确保安装后您已经重新启动过电脑,否则程序将严重出错,"
    "如果您已经重启（非休眠和待机），且每次运行都有此提示，请删除安装目录下的setup.tmp即可。";
constexpr const char* kContinueQuestion = "是否继续？";
constexpr const char* kMidiMessage =
    " MIDI设备被占用或者不存在\r 或者您已经启动了本系统，\r 需要继续启动本系统吗？\r\r 注意：继续启动系统无声，\r"
    " 但可以用于多文件的对照。    ";
constexpr const char* kMidiTitle = "系统检测信息";

}  // namespace

void WarnWhenInRootFolder() {
  const fs::path folder = ProgramFolder();
  if (folder.has_root_path() && folder.relative_path().empty()) MsgBox(kRootFolderWarning);
}

bool FirstRunAccepted(const std::string& title) {
  const fs::path marker = ProgramFolder() / "setup.tmp";
  if (FileExists(marker.string()) != 1) return true;
  std::error_code ec;
  fs::remove(marker, ec);
  MsgBox(kFirstRunMessage);
  return MsgBox(kContinueQuestion, kStyleYesNoInformation, title) == kYes;
}

bool MidiOutputAccepted() {
  if (OpenMidiOut() == 0) return true;
  if (MsgBox(kMidiMessage, kStyleYesNoExclamation, kMidiTitle) != kNo) return true;
  CloseMidiOut();
  return false;
}

void InstallMissingFonts(std::initializer_list<const char*> faces) {
  for (const char* face : faces) {
    if (Hooks.FontFaceInstalled && Hooks.FontFaceInstalled(face)) continue;
    if (Hooks.AddFontFile) Hooks.AddFontFile(FontFolder() / (std::string(face) + ".ttf"));
  }
}

namespace {

void OpenCommandLineFile(const std::string& commandLine) {
  ResetScore();
  std::string path = PathFromCommandLine(commandLine);
  if (IsZuz25File(path) == 1) {
    // A refused file leaves the new score unnamed, so no save replaces the
    // old file.
    if (!ImportOldStaffFile(path)) path.clear();
    CurrentFileName = path;
    return;
  }
  CurrentFileName = LoadScoreFile(path) ? path : std::string();
  RunHook(Hooks.RedrawWholePage);
}

// Reopens the safety copy. The reopened score is unsaved work: the copy is
// overwritten by this run, so closing or replacing the score asks to save
// it first.
void OpenSafetyCopy() {
  ResetScore();
  if (!LoadScoreFile(SafetyCopyPath().string())) return;
  Settings[si::ScoreModified] = 1;
  MsgBox(kSafetyCopyGreeting);
  RunHook(Hooks.RedrawWholePage);
}

}  // namespace

bool SafetyCopyUnanswered = false;

std::string PathFromCommandLine(const std::string& commandLine) {
  if (commandLine.size() >= 2 && commandLine.front() == '"' && commandLine.back() == '"')
    return commandLine.substr(1, commandLine.size() - 2);
  return commandLine;
}

void OpenStartScore(const std::string& commandLine) {
  // This run's own safety copy: a copy running beside it keeps its own.
  // A place left by a run that did not end normally comes with its copy,
  // which stays as it is until the user has been asked: the timer's next
  // copy must not replace it meanwhile.
  SafetyCopyUnanswered =
      ClaimSafetyCopyPlace(Settings.Int(si::SessionRunning) == 1, Settings.Int(si::SafetyOff) == 0);
  if (!SafetyCopyUnanswered) {
    if (commandLine.empty()) RunHook(StartupHooks.ShowNewScoreWizard);
    else OpenCommandLineFile(commandLine);
    return;
  }
  if (commandLine.empty()) {
    OpenSafetyCopy();
  } else {
    const std::string question = kSafetyCopyQuestion + PathFromCommandLine(commandLine) + kSafetyCopyQuestionEnd;
    if (MsgBox(question, vbYesNo | vbQuestion) == vbYes) OpenSafetyCopy();
    else OpenCommandLineFile(commandLine);
  }
  SafetyCopyUnanswered = false;
}

}  // namespace lor
