// Symbol tool keys: note, rest, accidental, articulation, bar-line, repeat
// and jump-mark tools, the two-click marks, the key dialog, and the keys
// that act at once (duration check, metre, insert mode, automatic grouping,
// line properties).
#include <array>
#include <cmath>

#include "core/Helpers.h"
#include "core/CoreHooks.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "core/ToolState.h"
#include "core/Undo.h"
#include "edit/EditorUi.h"
#include "edit/KeyBranches.h"
#include "edit/SymbolKeys.h"
#include "edit/ToolbarButtons.h"
#include "edit/ToolbarCommand.h"
#include "marks/BarGroupSpans.h"
#include "marks/BarLines.h"
#include "playback/PerformanceCompiler.h"
#include "render/RedrawPage.h"
#include "render/RedrawState.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

constexpr int kKeep = -9999;  // leave the value as it is

struct ArmingKey {
  int key;
  int tool;
  int degree;
  int cursor;
  int hotX;
  int hotY;
};

constexpr ArmingKey kArmingKeys[] = {
    {31, 1, 1, 35, 4, 6},          {32, 1, 2, 36, 5, 17},         {33, 1, 4, 37, 5, 17},
    {34, 1, 8, 38, 5, 17},         {35, 1, 16, 39, 5, 17},        {36, 1, 32, 40, 5, 17},
    {30, 1, 64, 41, 5, 17},        {37, 1, 128, 34, 5, 17},       {87, 1, 1, 120, 4, 6},
    {45, 200, kKeep, 51, 4, 7},    {46, 201, kKeep, 53, 3, 9},    {70, 202, kKeep, 54, 5, 9},
    {69, 203, kKeep, 55, 6, 4},    {71, 204, kKeep, 52, 3, 7},    {15, 42, kKeep, 96, kKeep, kKeep},
    {16, 300, kKeep, 88, 2, 2},    {17, 303, kKeep, 90, 3, 3},    {38, 305, kKeep, 87, 4, 1},
    {44, 327, kKeep, 97, kKeep, kKeep}, {43, 329, kKeep, 82, kKeep, kKeep}, {14, 341, kKeep, 56, 5, 4},
    {41, 209, kKeep, 109, kKeep, kKeep}, {42, 210, kKeep, 120, kKeep, kKeep}, {13, 52, kKeep, 114, 1, 16},
    {61, 141, kKeep, 114, 1, 13},  {62, 142, kKeep, 114, 8, 13},  {64, 144, kKeep, 114, 7, 8},
    {63, 145, kKeep, 114, 7, 8},   {65, 146, kKeep, 114, 7, 8},   {66, 147, kKeep, 114, 2, 12},
    {78, 148, kKeep, 114, 7, 8},   {79, 149, kKeep, 114, 7, 8},   {80, 150, kKeep, 114, 7, 8},
    {81, 151, kKeep, 114, 7, 8},   {29, 53, kKeep, 119, kKeep, kKeep}, {18, 54, kKeep, 119, kKeep, kKeep},
};

// Two-click marks: the mode each key arms; the others of the five go off.
struct MarkKey {
  int key;
  int mode;
};
constexpr MarkKey kMarkKeys[] = {{39, si::TieMode}, {11, si::SlurMode}, {12, si::TupletMode},
                                 {74, si::VoltaMode}, {73, si::HairpinMode}};
constexpr int kMarkModes[] = {si::TieMode, si::SlurMode, si::TupletMode, si::VoltaMode, si::HairpinMode};

void Arm(const ArmingKey& k) {
  Settings[si::LineToolMode] = 0;
  CurrentTool = k.tool;
  if (k.degree != kKeep) CurrentDegree = static_cast<std::int16_t>(k.degree);
  CursorId = k.cursor;
  if (k.hotX != kKeep) {
    CursorHotSpot[0] = k.hotX;
    CursorHotSpot[1] = k.hotY;
  }
}

// A rest carries no octave mark: the pressed octave button goes up.
void ReleaseOctaveButtons() {
  for (int key : {7, 8, 55, 9, 10, 56})
    if (ToolbarButtonPressed(key)) ToolbarCommand("a" + std::to_string(key), 0);
}

void ChooseKeySignature() {
  Settings[si::ConvertKeyFromDialog] = 0;
  const int kind = RedrawNotationKind;
  if (kind == 1) {
    CallUi(EditorUi.ShowNumberedKeyDialog);
  } else if (kind == 2) {
    CallUi(EditorUi.ShowStaffKeyDialog, 10);
  } else if (AskYesNoCancel("请选择调号的类型，是为简谱，否为五线谱", "混排谱调号选择") == 6) {
    CallUi(EditorUi.PresetStaffKeyChoice, 0);
    CallUi(EditorUi.ShowNumberedKeyDialog);
  } else {
    CallUi(EditorUi.ShowStaffKeyDialog, 10);
  }
}

// The metre, its beat accents and the start entry as they are, for undo.
SettingsRecord MetreRecord(int beats) {
  SettingsRecord record{{}, SettingsSet[0]};
  for (int index : {si::MeterNumerator, si::MeterDenominator}) record.values.emplace_back(index, Settings[index]);
  for (int i = 0; i < beats; ++i) record.values.emplace_back(si::BeatAccent + i, Settings[si::BeatAccent + i]);
  return record;
}

// True while a two-click mark's first click is made: its half-made mark
// stands in the newest undo step, which a tool key undoes.
bool TwoClickMarkHalfMade() {
  for (int mode : kMarkModes)
    if (Settings.Int(mode) == 1) return true;
  return false;
}

// One undo gives back the metre and the bar lines it wrote into the empty
// rows (with a half-made mark, in that mark's step).
void SetMetre(int numerator, int denominator, const std::array<int, 4>& accents) {
  Settings[si::CommandIssued] = 1;
  if (!TwoClickMarkHalfMade()) BeginUndoStep();
  CurrentUndoStep().JoinSettings(MetreRecord(numerator));
  Settings[si::MeterNumerator] = static_cast<float>(numerator);
  Settings[si::MeterDenominator] = static_cast<float>(denominator);
  SettingsSetEntry& start = SettingsSet[0];
  start.SetMeterNumerator = numerator;
  start.SetMeterDenominator = denominator;
  for (int i = 0; i < numerator; ++i) {
    Settings[si::BeatAccent + i] = static_cast<float>(accents[static_cast<std::size_t>(i)]);
    start.SetBeatAccent[static_cast<std::size_t>(i)] = accents[static_cast<std::size_t>(i)];
  }
  CallUi(EditorUi.SetVoiceDialogMetre, numerator, denominator);
  FitEmptyRowsToMetre();
  RedrawPage(0);
}

void ToggleInsertMode() {
  Settings.Toggle(si::InsertMode);
  SetToolbarButtonPressed(57, Settings.Int(si::InsertMode) == 1);
}

void ToggleAutoGrouping() {
  Settings.Toggle(si::AutoGroupOff);
  SetToolbarButtonPressed(83, Settings.Int(si::AutoGroupOff) == 1);
}

void ToggleLineProperties() {
  Settings.Toggle(si::LineSettingsMode);
  const bool on = Settings.Int(si::LineSettingsMode) != 0;
  SetToolbarButtonPressed(58, on);
  // The rows shown change: the player's page following starts afresh.
  if (!on) SavedBarDrawRow() = -1;
  const int row = GridRowOfDisplayRow(Settings.Int(si::FirstShownRow));
  RebuildVisibleRowMap();
  const int top = DisplayRowOfGridRow(row);
  Settings[si::FirstShownRow] = static_cast<float>(top);
  if (Hooks.SetScoreScroll) Hooks.SetScoreScroll(top, Settings.Int(si::LastRow) + 1);
  CallUi(EditorUi.ShowRowSettingButtons, on);
  RedrawPage(0);
}

}  // namespace

void ToggleDurationCheck() {
  Settings[si::CommandIssued] = 1;
  Settings.Toggle(si::ShowDurationCheck);
  SetToolbarButtonPressed(24, Settings.Int(si::ShowDurationCheck) == 1);
  CompileScore();
  RedrawPage(0);
}

bool ArmSymbolTool(int key) {
  for (const ArmingKey& k : kArmingKeys) {
    if (k.key != key) continue;
    Arm(k);
    if (key == 37) ReleaseOctaveButtons();
    return true;
  }
  return false;
}

bool RunSymbolKey(int key) {
  if (ArmSymbolTool(key)) {
    if (key == 42) ChooseKeySignature();
    return true;
  }
  for (const MarkKey& k : kMarkKeys) {
    if (k.key != key) continue;
    if (key == 74) CallUi(EditorUi.ShowJumpRouteDialog);
    CurrentTool = 0;
    CursorId = 120;
    Settings[si::LineToolMode] = 9;
    for (int mode : kMarkModes) Settings[mode] = mode == k.mode ? 2.0f : 0.0f;
    return true;
  }
  switch (key) {
    case 47:
      CursorId = 120;
      Settings[si::LineToolMode] = 9;
      Settings[si::ManualGroupMode] = 2;
      return true;
    case 75: {
      Settings[si::LineToolMode] = 0;
      CurrentTool = 152;
      CursorId = 78;
      CursorHotSpot[0] = 3;
      CursorHotSpot[1] = 3;
      return true;
    }
    case 24: ToggleDurationCheck(); return true;
    case 48: SetMetre(3, 4, {120, 105, 90, 0}); return true;
    case 72: SetMetre(4, 4, {120, 100, 110, 90}); return true;
    case 57: ToggleInsertMode(); return true;
    case 83: ToggleAutoGrouping(); return true;
    case 58: ToggleLineProperties(); return true;
    default: return false;
  }
}

}  // namespace lor
