/*
 * Defines the slur, tie and tuplet tools and works on their mode settings: it finds the tool in a
 * given mode, ends a placement and looks up arc tags in a text.
 */
#include "edit/ArcTools.h"

#include "core/Settings.h"
#include "edit/CellWriters.h"
#include "edit/ToolbarButtons.h"
#include "marks/ArcTexts.h"
#include "platform/Dialogs.h"
#include "render/RedrawPage.h"

namespace lor {

const ArcTool kSlurTool{si::SlurMode, kSlurHead, kSlurTail, 11};
const ArcTool kTieTool{si::TieMode, kTieHead, kTieTail, 39};
const ArcTool kTupletTool{si::TupletMode, kTupletHead, kTupletTail, 12};

const ArcTool* ArcToolInMode(float value) {
  for (const ArcTool* tool : {&kTupletTool, &kTieTool, &kSlurTool})
    if (Settings[tool->modeIndex] == value) return tool;
  return nullptr;
}

void MoveArcModes(float from, float to) {
  for (int i : {si::SlurMode, si::TieMode, si::TupletMode})
    if (Settings[i] == from) Settings[i] = to;
}

std::int16_t FinishArcPlacement(const ArcTool& tool, bool slurOnOnePitch) {
  if (slurOnOnePitch) MsgBox(MsgSlurSamePitch, vbOKOnly);
  MoveArcModes(1, 0);
  // A non-zero TieProcessPasses puts the tool in mode 2; otherwise its button is released and the
  // previous tool returns.
  if (Settings[si::TieProcessPasses] != 0) {
    Settings[tool.modeIndex] = 2;
  } else {
    SetToolbarButtonPressed(tool.toolKey, false);
    RestorePreviousTool();
  }
  Settings[si::ScoreModified] = 1;
  RedrawPage(0);
  return -2;
}

// Each match overwrites the one before, so the tag later in this table wins, wherever it stands in
// the text; without a match item is left untouched.
const char* LastArcTag(const std::string& text, ArcShape& item) {
  const char* found = nullptr;
  for (const char* tag : {kSlurHead, kTieHead, kTupletHead, kSlurTail, kTieTail, kTupletTail}) {
    ArcShape s;
    if (FindArcTag(text, tag, s)) {
      found = tag;
      item = s;
    }
  }
  return found;
}

}  // namespace lor
