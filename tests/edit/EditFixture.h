// A fresh numbered score (columns 2..56, one voice unless a test says
// otherwise), the editor's buttons as a new window shows them, every window
// hook empty, and the MIDI output recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/CoreHooks.h"
#include "core/Initialisation.h"
#include "core/MidiPorts.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "core/Undo.h"
#include "edit/EditorState.h"
#include "edit/EditorUi.h"
#include "edit/InputLock.h"
#include "edit/NumberedNoteEntry.h"
#include "edit/ToolbarButtons.h"
#include "edit/ToolbarCommand.h"
#include "marks/MarksHooks.h"
#include "platform/Dialogs.h"
#include "platform/MidiOut.h"

namespace lor {

class EditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Hooks = CoreHooks{};
    MarksHooks = MarksHookSet{};
    EditorUi = EditorUiHooks{};
    dialogs::ClearQueue();
    dialogs::ClearAsked();
    SetMidiOutTestSink(&sink);
    InitGlobals();
    VoiceNotation.fill(1);
    ResetScore();
    InstallUndoHooks();
    InstallEditorHooks();
    InitUndoStacks();
    while (InputLockOn()) LeaveKeyboardInputLock();
    ResetToolbarButtons();
    for (int index : {si::OctaveMode, si::DurationLineMode, si::InsertMode, si::AutoGroupOff, si::LineToolMode,
                      si::CommandIssued, si::SlurMode, si::VoltaMode, si::HairpinMode, si::TupletMode, si::TieMode,
                      si::CopyMode, si::PasteMode, si::ManualGroupMode, si::PcKeyboardEntry, si::MidiKeyboardEntry,
                      si::InputLocked, si::LyricEntry, si::KeyboardWindowActive, si::ClefAddManual,
                      si::OctaveTransposition, si::PlaySession, si::PlayStatus})
      Settings[index] = 0;
    Settings.Clear(si::PaletteOpen, si::PaletteOpen + 4);
    Settings.Clear(si::VoiceIsDrum, si::VoiceIsDrum + 20);
    ToolHistory = ToolRecord{};
    CurrentValueCode = 12;
    AuditionNoteOff = PendingNoteOff{};
    Settings[si::AuditionBusy] = 1;
    Settings[si::ScoreModified] = 0;
    ASSERT_EQ(OpenMidiOut(), 0);
    sink.Clear();
  }
  void TearDown() override {
    CloseMidiOut();
    SetMidiOutTestSink(nullptr);
    Hooks = CoreHooks{};
    MarksHooks = MarksHookSet{};
    EditorUi = EditorUiHooks{};
    dialogs::ClearQueue();
  }

  static void Key(int n, int toolbar = -1) {
    ToolbarCommand("a" + std::to_string(n), toolbar >= 0 ? toolbar : ToolbarOfKey[n]);
  }

  // A click as the placement frame makes it: a new step with the cells
  // around the clicked one recorded.
  static void OpenClickStep(int column, int slot, int row) {
    BeginUndoStep();
    for (int s : {slot - 1, slot + 1, slot, kSlotOccupancy}) SaveUndoCell(column, s, row);
  }
  static bool EnterNote(int column, int slot, int row) {
    OpenClickStep(column, slot, row);
    return PutNumberedNote(column, slot, row);
  }

  // Note messages sent (status 0x80..0x9F), as {status, key, velocity}.
  std::vector<std::vector<std::uint8_t>> NoteMessages() const {
    std::vector<std::vector<std::uint8_t>> notes;
    for (const MidiMessage& m : sink.Messages())
      if (!m.bytes.empty() && (m.bytes[0] & 0xE0) == 0x80) notes.push_back(m.bytes);
    return notes;
  }
  // The key of the last note-on sent; -1 when none was.
  int LastNoteOnKey() const {
    int key = -1;
    for (const auto& m : NoteMessages())
      if ((m[0] & 0xF0) == 0x90) key = m[1];
    return key;
  }

  RecordingMidiSink sink;
};

}  // namespace lor
