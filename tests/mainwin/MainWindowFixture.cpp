/*
 * Builds the main window once per test program and resets the score between tests. The first start
 * points LOR_DATA_DIR at a scratch folder, then sets up Qt, fonts, hooks, texts and globals before
 * the window is made; later starts return at once, so tests call FreshScore themselves to drop
 * earlier edits and queued dialog answers.
 */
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
#include "tests/TempFolder.h"

namespace lor::test {

// Removed when the program ends.
std::filesystem::path DataFolder() {
  static const TempFolder folder("lor_mainwin");
  [[maybe_unused]] static const bool pointed = ::setenv("LOR_DATA_DIR", folder.path().c_str(), 1) == 0;
  return folder.path();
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
  // One bit per degree: 1 gives 1, 4 gives 8, 7 gives 64; degree 0 would shift by a negative
  // count.
  cell.DegreeBit = static_cast<std::uint8_t>(1u << (degree - 1));
  cell.ValueCode = static_cast<std::uint8_t>(value);
  // Adds to the column's count without looking at the cell, so put each note once.
  ScoreGrid.At(column, 46, row).SymbolCode += 1;
}

}  // namespace lor::test
