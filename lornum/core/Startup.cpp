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
#include "platform/AtomicFile.h"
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

constexpr const char* kContinueTitle = "Lorvane简谱专业版";
constexpr const char* kThanksTip = "感谢您使用Lorvane简谱版。";

}  // namespace

// Connects the shared engine to the functions it calls through hooks. Main runs this before
// everything else, so that no later step meets a hook still unset here.
void InstallEngineHooks() {
  InstallUndoHooks();
  Hooks.RedrawWholePage = [] { RedrawPage(0); };
  lornum::InstallAreaCopyHooks();
  Hooks.CreateBlockClipboard = CreateBlockClipboard;
  InstallMarksHooks();
  MarksHooks.BeginUndoStep = BeginUndoStep;
}

namespace lornum {

void SetDefaultFaces() {
  TextFontFace = "宋体";
  DigitFontFace = "黑体";
  // SetUpProgramState passes this value to ResetVoiceNotation, so it has to be set before that
  // call.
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
  LoadTips(kThanksTip);
}

void StartEmptyScore() {
  ResetScore();
  ForgetMetreSpacing();
  AddBarLines();
  RedrawPage(0);
  AddBarLines();
  ApplyDefaultLineHeights();
}

}  // namespace lornum

// Either refusal, of the first-run question or of the MIDI output, returns Ended before the
// program state, the settings and the window are set up.
StartOutcome Main(const StartupArgs& args) {
  InstallEngineHooks();
  RunHook(StartupHooks.ApplyMessageTexts);
  SetDefaultFaces();

  WarnWhenInRootFolder();
  RunHook(StartupHooks.TestPrinter);
  if (!FirstRunAccepted(kContinueTitle)) return StartOutcome::Ended;

  RunHook(StartupHooks.ShowSplash);
  if (!MidiOutputAccepted()) {
    // The splash is already showing here, unlike at the first-run question, so this way out has to
    // take it down.
    RunHook(StartupHooks.HideSplash);
    return StartOutcome::Ended;
  }

  SetUpProgramState();

  EnsureFileTypeRegistered(args.executable);
  // Saves killed midway in an earlier run left their temporaries here.
  RemoveStaleSaveTemporaries(ProgramFolder());
  // Loaded after SetUpProgramState, whose starting values would otherwise overwrite those from the
  // file.
  RunHook(StartupHooks.LoadSettingsFile);
  RunHook(StartupHooks.RefreshSettingsMenu);
  RunHook(StartupHooks.SaveSettingsFile);

  // Built before the window is shown, so the window has a drawn page from the start.
  StartEmptyScore();

  RunHook(StartupHooks.ShowMainWindow);
  RunHook(StartupHooks.HideSplash);

  // Comes last, with the empty score, the window and the settings in place.
  OpenStartScore(args.commandLine);
  return StartOutcome::Running;
}

}  // namespace lor
