#pragma once
// Shared set-up of the undo, block-clipboard, column-shift and re-flow
// tests: a new score of a chosen voice count and rows, notes written
// straight into the grid, and the score as the bytes a save writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/CoreHooks.h"
#include "core/EditCopy.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ScoreFile.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/Undo.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "tests/TempFolder.h"

namespace lor {

class EditScoreTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InstallEngineHooks();
    InitGlobals();
  }

  void SetUp() override {
    dialogs::ClearQueue();
    dialogs::ClearAsked();
    NewScore(1, 15);
  }

  // An empty score of `voices` voices and rows 0..lastRow, ring positions 0.
  static void NewScore(int voices, int lastRow) {
    ResetScore();
    Settings.Clear(si::UndoRingState, si::RedoPos);
    RecreateUndoRings();
    ScoreTitle = "测试";
    Settings[si::VoiceCount] = static_cast<float>(voices);
    Settings[si::LastRow] = static_cast<float>(lastRow);
    Settings[si::FirstShownRow] = 0;
    ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, lastRow + CellGrid::kGrowthRows);
  }

  // A numbered note as note entry leaves it: the cell and the column's count.
  static void PutNote(int column, int row, int degree, int slot = 23) {
    ScoreCell& c = ScoreGrid.At(column, slot, row);
    c.SymbolCode = kCodeNumberedNote;
    c.DegreeBit = static_cast<std::uint8_t>(degree);
    c.ValueCode = 12;
    ++ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode;
  }
  static void PutBar(int column, int row) {
    ScoreGrid.At(column, kSlotBarLine, row).SymbolCode = kCodeBarLine;
    ++ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode;
  }
  // The region of a block copy, the clipboard emptied as the caller does.
  static void CopyFrom(int column, int row, int endColumn, int endRow) {
    Settings[si::CopyStart] = static_cast<float>(column);
    Settings[si::CopyStart + 2] = static_cast<float>(row);
    Settings[si::CopyEnd] = static_cast<float>(endColumn);
    Settings[si::CopyEnd + 2] = static_cast<float>(endRow);
    BlockClipboard.Clear();
  }
  // The target of a paste or a shift.
  static void PasteAt(int column, int row) {
    Settings[si::PasteTarget] = static_cast<float>(column);
    Settings[si::PasteTarget + 3] = static_cast<float>(row);
    Settings[si::CopyStart] = static_cast<float>(column);
  }
  static int DegreeAt(int column, int row, int slot = 23) {
    const ScoreCell& c = ScoreGrid.Get(column, slot, row);
    return c.SymbolCode == kCodeNumberedNote ? c.DegreeBit : 0;
  }

  std::string SavedBytes() {
    const std::filesystem::path file = dir_ / "score.mus";
    EXPECT_TRUE(SaveScoreFile(file.string()));
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(file, bytes));
    return bytes;
  }

  const test::TempFolder folder_{"lor_core2"};
  const std::filesystem::path dir_ = folder_.path();
};

}  // namespace lor
