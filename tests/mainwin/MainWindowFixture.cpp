#include "tests/mainwin/MainWindowFixture.h"

#include <cstdlib>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MainWindowHooks.h"
#include "texts/MessageTexts.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/qt/MusicFonts.h"
#include "platform/qt/QtApplication.h"
#include "render/Relayout.h"

namespace lor::test {

std::filesystem::path DataFolder() {
  static const std::filesystem::path folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("lor_mainwin_" + std::to_string(::getpid()));
    // A folder left by an earlier process of the same id would hand this
    // one its recent-file lists and side files.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    ::setenv("LOR_DATA_DIR", path.c_str(), 1);
    return path;
  }();
  return folder;
}

void StartMainWindow() {
  static bool started = false;
  if (started) return;
  started = true;
  DataFolder();
  EnsureApplication();
  RegisterMusicFonts(FontFolder());
  MapChineseFaces();
  InstallMainWindowHooks();
  ApplyMessageTexts();
  TextFontFace = "宋体";
  DigitFontFace = "黑体";
  InitGlobals();
  MainForm();
  FreshScore();
}

void FreshScore() {
  ResetScore();
  ResetVoiceNotation(1);
  ApplyDefaultLineHeights();
  CurrentFileName.clear();
  Settings[si::ScoreModified] = 0;
  dialogs::ClearQueue();
  dialogs::ClearAsked();
}

void PutNote(int column, int row, int degree, int value) {
  ScoreCell& cell = ScoreGrid.At(column, 23, row);
  cell.SymbolCode = -1;
  cell.DegreeBit = static_cast<std::uint8_t>(1u << (degree - 1));
  cell.ValueCode = static_cast<std::uint8_t>(value);
  ScoreGrid.At(column, 46, row).SymbolCode += 1;
}

}  // namespace lor::test
