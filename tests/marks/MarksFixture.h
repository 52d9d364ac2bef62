// A fresh empty score on the standard grid (columns 2..56, note columns
// from 3), with every window hook empty and the dialog queue clear.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreHooks.h"
#include "core/Initialisation.h"
#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "marks/MarksHooks.h"
#include "platform/Dialogs.h"

namespace lor {

class MarksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Hooks = CoreHooks{};
    MarksHooks = MarksHookSet{};
    dialogs::ClearQueue();
    dialogs::ClearAsked();
    // The options as a fresh start has them before its defaults: no case
    // inherits one that the case before it switched.
    Settings = SettingsArray{};
    InitGlobals();
    VoiceNotation.fill(1);  // every voice numbered
    ResetScore();
    MarksHooks.ShowStatusText = [this](int panel, const std::string& text) {
      statusPanel = panel;
      statusText = text;
    };
  }
  void TearDown() override {
    Hooks = CoreHooks{};
    MarksHooks = MarksHookSet{};
    dialogs::ClearQueue();
  }

  // A symbol placed as the editor does: the column's counter counts it.
  static ScoreCell& Put(int column, int slot, int row, std::int16_t code) {
    ScoreCell& cell = ScoreGrid.At(column, slot, row);
    PutSymbol(cell, code, column, row);
    return cell;
  }
  // A numbered note (do) of the value code in slot 23.
  static ScoreCell& Note(int column, int row, std::uint8_t valueCode = 12) {
    ScoreCell& cell = Put(column, 23, row, -1);
    cell.DegreeBit = 1;
    cell.ValueCode = valueCode;
    return cell;
  }

  int statusPanel = 0;
  std::string statusText;
};

}  // namespace lor
