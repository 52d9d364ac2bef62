// Lornum's start-up sequence (Main).
#include "core/Startup.h"

#include <filesystem>

#include "core/CellOps.h"
#include "core/CoreHooks.h"
#include "core/EditCopy.h"
#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/MidiPorts.h"
#include "core/ProgramState.h"
#include "core/Undo.h"
#include "lornum/core/AreaCopy.h"
#include "lornum/core/StartupState.h"
#include "lornum/render/LayoutMetrics.h"
#include "marks/BarLines.h"
#include "marks/MarksHooks.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/RedrawPage.h"
#include "render/Relayout.h"

namespace lor {

using namespace lornum;

namespace {

namespace fs = std::filesystem;

constexpr int kYes = 6;
constexpr int kNo = 7;
constexpr int kStyleYesNoInformation = 68;
constexpr int kStyleYesNoExclamationSecondDefault = 308;

constexpr const char* kRootFolderWarning = "请不要将软件安装在根目录下,这将导致软件运行不正常。";
constexpr const char* kFirstRunMessage =
    "欢迎第一次运行Lorvane软件，运行前，请确保安装后您已经重新启动过电脑,否则程序将严重出错,"
    "如果您已经重启（非休眠和待机），且每次运行都有此提示，请删除安装目录下的setup.tmp即可。";
constexpr const char* kContinueQuestion = "是否继续？";
constexpr const char* kContinueTitle = "Lorvane简谱专业版";
constexpr const char* kMidiMessage =
    " MIDI设备被占用或者不存在\r 或者您已经启动了本系统，\r 需要继续启动本系统吗？\r\r 注意：继续启动系统无声，\r"
    " 但可以用于多文件的对照。    ";
constexpr const char* kMidiTitle = "系统检测信息";

bool InRootFolder() {
  const fs::path folder = ProgramFolder();
  return folder.has_root_path() && folder.relative_path().empty();
}

// The installer leaves "setup.tmp" for the first start; false when the user
// does not want to go on.
bool FirstRunAccepted() {
  const fs::path marker = ProgramFolder() / "setup.tmp";
  if (FileExists(marker.string()) != 1) return true;
  std::error_code ec;
  fs::remove(marker, ec);
  MsgBox(kFirstRunMessage);
  return MsgBox(kContinueQuestion, kStyleYesNoInformation, kContinueTitle) == kYes;
}

// False when there is no MIDI output and the user does not want a silent
// program.
bool MidiOutputAccepted() {
  if (OpenMidiOut() == 0) return true;
  if (MsgBox(kMidiMessage, kStyleYesNoExclamationSecondDefault, kMidiTitle) != kNo) return true;
  CloseMidiOut();
  return false;
}

}  // namespace

void InstallEngineHooks() {
  InstallUndoHooks();
  lornum::InstallAreaCopyHooks();
  Hooks.CreateBlockClipboard = CreateBlockClipboard;
  InstallMarksHooks();
  MarksHooks.BeginUndoStep = BeginUndoStep;
}

namespace lornum {

void SetDefaultFaces() {
  TextFontFace = "宋体";
  DigitFontFace = "黑体";
  NewScoreNotation = 1;
}

void SetUpProgramState() {
  PrintKind = 1;
  ScoreLeft = 0;
  ScoreTop = 0;
  ResetZoom();
  InitGlobals();
  // Every voice starts in this edition's notation; the window loads next and
  // arms its default tool by the first voice's notation.
  ResetVoiceNotation(NewScoreNotation);
  LoadTips();
}

void StartEmptyScore() {
  ResetScore();
  AddBarLines();
  RedrawPage(0);
  AddBarLines();
  ApplyDefaultLineHeights();
}

}  // namespace lornum

StartOutcome Main(const StartupArgs& args) {
  InstallEngineHooks();
  RunHook(StartupHooks.ApplyMessageTexts);
  SetDefaultFaces();

  if (InRootFolder()) MsgBox(kRootFolderWarning);
  RunHook(StartupHooks.TestPrinter);
  if (!FirstRunAccepted()) return StartOutcome::Ended;

  RunHook(StartupHooks.ShowSplash);
  if (!MidiOutputAccepted()) {
    RunHook(StartupHooks.HideSplash);
    return StartOutcome::Ended;
  }

  SetUpProgramState();

  EnsureFileTypeRegistered(args.executable);
  RunHook(StartupHooks.LoadSettingsFile);
  RunHook(StartupHooks.RefreshSettingsMenu);
  RunHook(StartupHooks.SaveSettingsFile);

  StartEmptyScore();

  RunHook(StartupHooks.ShowMainWindow);
  RunHook(StartupHooks.HideSplash);

  OpenStartScore(args.commandLine);
  return StartOutcome::Running;
}

}  // namespace lor
