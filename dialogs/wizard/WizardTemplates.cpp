#include "dialogs/wizard/WizardTemplates.h"

#include <array>

#include "core/Helpers.h"
#include "core/RowInfo.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "core/Startup.h"
#include "dialogs/wizard/WizardStyles.h"
#include "marks/KeyTables.h"
#include "marks/VoiceLayout.h"
#include "render/PageOptions.h"
#include "render/RedrawPage.h"
#include "render/staff/RowStartSymbols.h"

namespace lor {

namespace {

constexpr int kLastGroupVoice = 20;
constexpr int kChorusRow = 1;
constexpr int kDrumVoice = 3;
constexpr int kDrumProgram = 35;

struct TemplateShape {
  int groupKind;          // default staff group of the voices (0 none, 2 bracket, 3 brace)
  int firstGroupedVoice;  // voices before it keep their group
  int voices;
  int barsThroughSystem;  // OptionFlags element 0
  int lowClefVoice;       // the voice whose staves get lowClef; -1 none
  int lowClef;
};

constexpr std::array<TemplateShape, kWizardTemplateCount> kShapes{{
    {0, 0, 1, 0, -1, clef::kTreble},
    {3, 0, 2, 1, 1, clef::kBass},
    {2, 0, 2, 0, -1, clef::kTreble},
    {2, 0, 2, 0, -1, clef::kTreble},
    {2, 0, 4, 0, 3, clef::kPercussion},
    {3, 1, 3, 1, 2, clef::kBass},
}};

void SetGroupKinds(int kind, int firstVoice) {
  for (int v = firstVoice; v <= kLastGroupVoice; ++v) Settings[si::VoiceRowDefault + v] = static_cast<float>(kind);
}

void SetDrumFlagOfVoice3(int flag) {
  Settings[si::VoiceIsDrum + kDrumVoice] = static_cast<float>(flag);
  SettingsSet[0].SetIsDrum[kDrumVoice] = flag;
}

void MakeVoice3Percussion() {
  SetDrumFlagOfVoice3(1);
  Settings[si::VoiceProgram + kDrumVoice] = kDrumProgram;
  SettingsSetEntry& start = SettingsSet[0];
  start.SetProgram[kDrumVoice] = kDrumProgram;
  for (int slot = kDrumSlotLo; slot <= kDrumSlotHi; ++slot) start.DrumKey(slot, kDrumVoice) = DrumMapAt(kDrumVoice, slot);
  if (WizardHooks.RefreshPercussionNumbers) WizardHooks.RefreshPercussionNumbers();
}

// The piano's left hand, the percussion or the accompaniment's bass: the
// clef of that voice's staves. Numbered rows have no clef.
void SetLowVoiceClefs(const TemplateShape& shape) {
  if (shape.lowClefVoice < 0) return;
  const int last = Settings.Int(si::LastRow);
  for (int row = shape.lowClefVoice; row <= last; row += shape.voices) {
    if (IsStaffLine(row) == 0) continue;
    if (ScoreCell* head = HeadCellOf(row)) head->DegreeBit = static_cast<std::uint8_t>(shape.lowClef);
  }
}

void HideChorusRow() {
  RowRecord& row = RowInfo[kChorusRow];
  row.RowKind = 1;
  // Only rows flagged so are saved; without it the hidden row would show
  // again after the score is reopened.
  row.HasAttributes = 1;
}

}  // namespace

void WizardLoadDefaults() {
  RedrawPage(0);
  设置风格1();
  SetGroupKinds(0, 0);
  Settings[si::VoiceCount] = 1;
  ResetVoiceNotation(NewScoreNotation);
  RedrawPage(0);
}

void ApplyWizardTemplate(int index) {
  if (index < 0 || index >= kWizardTemplateCount) return;
  const TemplateShape& shape = kShapes[static_cast<std::size_t>(index)];

  Settings[si::VoiceCount] = 1;
  ResetVoiceNotation(NewScoreNotation);
  MarkStaffHeadCells(0);
  RowInfo[kChorusRow].RowKind = 0;
  SetDrumFlagOfVoice3(0);

  SetGroupKinds(shape.groupKind, shape.firstGroupedVoice);
  Settings[si::VoiceCount] = static_cast<float>(shape.voices);
  MarkStaffHeadCells(0);
  // Lornum keeps bar lines through the system in OptionFlags, Lorstaff in
  // Settings.
  OptionFlags[0] = static_cast<std::int16_t>(shape.barsThroughSystem);
  Settings[si::BarlinesJoined] = static_cast<float>(shape.barsThroughSystem);
  ConvertVoiceLayout(1, shape.voices);
  if (index == kLeadAndChorus) HideChorusRow();
  if (index == kFourWithDrums) MakeVoice3Percussion();
  SetLowVoiceClefs(shape);

  RedrawPage(0);
}

void ApplyBarsPerLineChoice(int listIndex) {
  if (listIndex < 0 || listIndex > 3) return;
  Settings[si::BarsPerLine] = static_cast<float>(listIndex - 1);
}

}  // namespace lor
