// Lorstaff's start-up defaults (InitGlobals) and its new empty score
// (ResetScore). The grid geometry is Main's and stays as it is.
#include "core/Initialisation.h"

#include <string>

#include "core/CoreHooks.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/SettingsSet.h"
#include "core/ToolState.h"
#include "lorstaff/core/KeyTables.h"
#include "lorstaff/core/StaffGeometry.h"
#include "render/Coordinates.h"
#include "render/RedrawState.h"
#include "render/Relayout.h"
#include "render/VisibleRows.h"

namespace lor::lorstaff {

namespace {

constexpr int kLyricBaseSlot = 27;

// The jump table's start: every mark of voices 1..16 at the first column
// of the voice's row.
void ResetRepeatTable() {
  for (int kind = 0; kind <= 8; ++kind)
    for (int ordinal = 0; ordinal <= 32; ++ordinal)
      for (int entry = 0; entry <= 2; ++entry)
        for (int voice = 1; voice <= 16; ++voice) {
          RepeatRecord& r = RepeatTable(kind, ordinal, entry, voice);
          r.Column = static_cast<std::int16_t>(FirstColumn);
          r.Row = static_cast<std::int16_t>(voice - 1);
        }
}

void SetMeterTempoAccents() {
  SetDefaultMeterAndAccents();
  Settings[si::Tempo] = 100;
}

// The steps of InitGlobals after the line geometry.
void InitProgramDefaults() {
  Settings[si::PaletteOpen] = 1;
  SetDefaultFonts();
  Settings.Clear(si::LayoutOptions, 1220);
  PlaySpeed = 4;
  PrintOffsetY = 105;
  Settings[si::TieProcessPasses] = 1;
  RunHook(Hooks.CreateBlockClipboard);

  SetStartOptionDefaults();

  Settings[si::LastRow] = 15;
  SetMeterTempoAccents();
  KeyOffset.fill(0);
  Settings[si::VoiceCount] = 1;
  CaptureStartSettings();

  for (int k = 0; k < 4; ++k) RowOffsets[k] = WorkFurnitureRowTop + k * RowSpacing;
  ResetRepeatTable();

  SetProgramPaths();
  Settings[si::MarqueeStepMs] = 500;

  BuildToolbarOfKey();
  Settings[si::KeyOffsetPlus2] = 2;
  FillSymbolGlyphTable();

  RunHook(Hooks.KeyboardDefaults);
  RunHook(Hooks.MainWindowOptionDefaults);
}

}  // namespace

}  // namespace lor::lorstaff

namespace lor {

using namespace lorstaff;

void InitGlobals() {
  // The voices of a score the wizard shapes are staves.
  NewScoreNotation = kStaffNotation;
  CurrentNoteKind = 1;
  // The shared new-score paths give every voice this notation: a staff.
  NewScoreNotation = 5;
  FontScale = 1;
  UseStaffLineGeometry();
  try {
    InitProgramDefaults();
  } catch (...) {
    // Start-up goes on with whatever defaults were set before the failure.
  }
}

void ResetScore() {
  LyricSlot = kLyricBaseSlot;
  ImportedFromMidi = 0;
  ArcPairCounter = 0;
  InitUndoStacks();
  RowInfo.Clear();
  Settings[si::NoteSpacing] = 195;
  Settings[si::PaperKind] = 0;

  RunHook(Hooks.LayoutWindowClearOffsets);
  Settings[si::RowsPerPage] = kDefaultRowsPerPage;
  RunHook(Hooks.LayoutWindowLoad);

  Settings.Clear(si::LayoutOptions, 1220);
  SetDefaultFonts();
  Settings[si::VoiceCount] = 1;
  Settings[si::NoteSpacing] = 195;
  NominalColumnWidth = kStandardColumnStep;
  ScoreLeft = 0;
  ClearScoreTexts();

  Settings[si::LayoutOptions + 2] = 1;  // "自动显示音色"
  Settings[si::LastRow] = 15;
  Settings[si::FirstShownRow] = 0;
  Settings[si::BarlinesJoined] = 0;
  Settings[si::ProcessLyrics] = 0;
  if (Hooks.SetScoreScroll) Hooks.SetScoreScroll(0, Settings.Int(si::LastRow) + 1);

  ClearScoreTables();
  ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, 32);
  SetNewScoreVoiceDefaults();

  RebuildVisibleRowMap();
  ApplyDefaultLineHeights();
  Relayout();
  if (Hooks.BuildGlyphAtlas) Hooks.BuildGlyphAtlas(0);
}

}  // namespace lor
