// Lorstaff's start-up sequence (Main) and the engine's hook wiring.
#include "core/Startup.h"

#include "core/CoreHooks.h"
#include "core/EditCopy.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "lorstaff/core/StaffGeometry.h"
#include "lorstaff/core/StartupState.h"
#include "marks/BarLines.h"
#include "marks/MarksHooks.h"
#include "platform/AtomicFile.h"
#include "platform/EventLoop.h"
#include "platform/Folders.h"
#include "render/PrintTarget.h"
#include "render/RedrawPage.h"
#include "render/RedrawState.h"
#include "render/Relayout.h"

namespace lor {

using namespace lorstaff;

namespace {

constexpr const char* kContinueTitle = "Lorvane专业版";
constexpr const char* kThanksTip = "感谢您使用Lorvane五线谱版。";
constexpr int kFirstGridRows = 33;
constexpr int kRecordingLength = 3000;

}  // namespace

namespace lorstaff {

void SetDefaultFaces() {
  TextFontFace = "宋体";
  DigitFontFace = "黑体";
}

// The geometry has to be set before ScoreGrid.Create, which takes its column range from
// FirstColumn and ColumnCount: 2 and 57 give columns 0 to 59.
void SetUpGrid() {
  PrintKind = 1;
  UseStaffPageGeometry();
  BarColumnStep = 18;
  ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, kFirstGridRows);
  RecordedKeys.Create(kRecordingLength);
  RecordedMessages.Create(kRecordingLength);
  Settings[si::JukeboxSongButton] = 0;
  CursorHotSpot[0] = 7;
  CursorHotSpot[1] = 17;
}

// The bar lines are added to the reset score before the redraw, so that the first drawing already
// includes them.
void StartEmptyScore() {
  ResetScore();
  ForgetMetreSpacing();
  AddBarLines();
  RedrawPage(0);
  ApplyDefaultLineHeights();
}

}  // namespace lorstaff

// Main calls this before anything else, so the redraw, clipboard and undo hooks are in place when
// the first score is built.
void InstallEngineHooks() {
  InstallUndoHooks();
  Hooks.RedrawWholePage = [] { RedrawPage(0); };
  Hooks.CreateBlockClipboard = CreateBlockClipboard;
  InstallMarksHooks();
  MarksHooks.BeginUndoStep = BeginUndoStep;
}

// Either refusal, at the first-run question or at the MIDI output, ends the program before the
// grid is created or the settings file is loaded.
StartOutcome Main(const StartupArgs& args) {
  InstallEngineHooks();
  RunHook(StartupHooks.ApplyMessageTexts);
  SetDefaultFaces();

  WarnWhenInRootFolder();
  RunHook(StartupHooks.TestPrinter);
  if (!FirstRunAccepted(kContinueTitle)) return StartOutcome::Ended;

  RunHook(StartupHooks.ShowSplash);
  // The splash is already showing here, so this exit has to hide it; the first-run exit above
  // comes before it is shown.
  if (!MidiOutputAccepted()) {
    RunHook(StartupHooks.HideSplash);
    return StartOutcome::Ended;
  }

  SetUpGrid();
  InstallMissingFonts({"Lorfontw1", "Lorfontw2"});
  DoEvents();

  InitGlobals();
  LoadTips(kThanksTip);
  // Saves killed midway in an earlier run left their temporaries here.
  RemoveStaleSaveTemporaries(ProgramFolder());
  // Loading comes before saving, so that the file's settings are read before the file is written
  // again.
  RunHook(StartupHooks.LoadSettingsFile);
  RunHook(StartupHooks.RefreshSettingsMenu);
  RunHook(StartupHooks.SaveSettingsFile);

  // The empty score is complete before OpenStartScore runs. LoadScoreFile leaves the current score
  // alone when it refuses a file, so a failed load still leaves a usable score in the window.
  StartEmptyScore();

  RunHook(StartupHooks.ShowMainWindow);
  RunHook(StartupHooks.HideSplash);

  OpenStartScore(args.commandLine);
  return StartOutcome::Running;
}

}  // namespace lor
