// The frame that both programs' toolbar dispatchers (ToolbarCommand) run
// around their key chains: the radio group of the tool buttons, the
// cancelling of half-made region and two-click tools, palette arming and
// the tool history. What differs between the programs is in ToolbarEdition.
#pragma once

#include <string>

namespace lor {

struct ToolbarEdition {
  // Commands and mode switches: the armed tool, its pressed button and the
  // pending region and two-click modes survive them.
  bool (*isCommandKey)(int key);
  // Latching buttons that choosing a tool never releases.
  bool (*keepsOwnState)(int key);
  // The radio release runs from this key to 340, passing over 88..100.
  int firstReleasedKey;
  // Whether the window has the member Toolbar1(toolbarIndex) whose button
  // the chosen key presses.
  bool (*hasToolbar)(int toolbarIndex);
  // The key chain: at most one branch runs.
  void (*runBranch)(int key);
};

// One dispatch of `key` (its button on Toolbar1(toolbarIndex)). A key whose
// button is disabled (the window lock) does nothing.
void RunToolbarFrame(const std::string& key, int toolbarIndex, const ToolbarEdition& edition);

// The note key ("a31".."a30", "a37" for a rest) of a degree bit.
const char* NoteKeyOfDegree(int degree);

}  // namespace lor
