// The start of the program: Main checks the installation, opens the MIDI
// output, sets up the program-wide state, shows the main window and opens
// the first score. It runs without Qt; the window steps go through
// StartupHooks, which the executable installs (an empty entry is skipped,
// so the sequence also runs headless in tests).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

namespace lor {

// The notation the new-score wizard gives every voice: 1 numbered, 5 staff.
inline constexpr std::int32_t kNumberedNotation = 1;
inline constexpr std::int32_t kStaffNotation = 5;
inline std::int32_t NewScoreNotation = kNumberedNotation;

struct StartupHookSet {
  // UI text module: the program title and message texts.
  std::function<void()> ApplyMessageTexts;
  // Reports a missing printer in its own message.
  std::function<void()> TestPrinter;
  // The about window as a splash screen while starting.
  std::function<void()> ShowSplash;
  std::function<void()> HideSplash;
  // Main window: read "rira.ini" (a missing file keeps the defaults),
  // refresh the settings menu, write the file back with the program-running
  // flag set.
  std::function<void()> LoadSettingsFile;
  std::function<void()> RefreshSettingsMenu;
  std::function<void()> SaveSettingsFile;
  // Shows the main window and starts its timer.
  std::function<void()> ShowMainWindow;
  // The new-score wizard, modal.
  std::function<void()> ShowNewScoreWizard;
};
inline StartupHookSet StartupHooks;

struct StartupArgs {
  // The one command-line argument: a score to open, or empty.
  std::string commandLine;
  // This program's executable, for the file-type registration.
  std::filesystem::path executable;
};

enum class StartOutcome {
  Running,  // the main window is up: run the event loop
  Ended,    // the user chose to stop; end the program
};

// Each program defines these: lornum/core/Startup.cpp,
// lorstaff/core/Startup.cpp.
//
// Connects the parts of the engine that call each other through hooks
// (undo, block clipboard, re-flow, marks). Main runs it first.
void InstallEngineHooks();
// The start-up sequence.
StartOutcome Main(const StartupArgs& args);

// Steps of the start both programs take alike. A program folder that is a
// drive root gets a warning. On the first run (the installer's "setup.tmp"
// marker, deleted here) the user is told and asked whether to go on, under
// the edition's title: false ends the start. Without a MIDI output the user
// is asked whether to start without sound: false ends the start.
void WarnWhenInRootFolder();
bool FirstRunAccepted(const std::string& title);
bool MidiOutputAccepted();
// Installs from the font folder each face that the system lacks.
void InstallMissingFonts(std::initializer_list<const char*> faces);

// Tips of the day 0..32, TipLength, and entry 37. The last tip thanks the
// user in the words of the running edition.
void LoadTips(const char* thanks);

// Takes this run's safety-copy place (core/SafetyCopies.h); then the score
// named on the command line, else the safety copy of a run that did not
// end normally, else the new-score wizard. Such a safety copy is offered
// with a file named too: the user chooses between the two.
void OpenStartScore(const std::string& commandLine);
// True from the start until the user has answered the offer of the safety
// copy: the copy is not written over meanwhile.
extern bool SafetyCopyUnanswered;

// The command-line path: surrounding double quotes removed when present.
std::string PathFromCommandLine(const std::string& commandLine);

// Registers the score file types with the desktop once per user: skipped
// while the marker file in the user's config folder can be read.
void EnsureFileTypeRegistered(const std::filesystem::path& executable);

// Writes the desktop entry and the MIME type of ".mjp", ".mus" and ".mjw"
// into the user's data folder. False (with the reason) when a file cannot
// be written.
bool RegisterFileType(const std::filesystem::path& executable, std::string* why = nullptr);

// The Exec value that starts `executable` with one file: the path quoted
// and escaped for a desktop entry, then " %f".
std::string DesktopExecLine(const std::filesystem::path& executable);

}  // namespace lor
