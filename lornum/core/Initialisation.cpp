// Lornum's start-up defaults (InitGlobals) and its new empty score
// (ResetScore).
#include "core/Initialisation.h"

#include <filesystem>
#include <string>

#include "core/CoreHooks.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/Startup.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "core/ToolState.h"
#include "core/Utf8.h"
#include "lornum/core/KeyTables.h"
#include "lornum/render/LayoutMetrics.h"
#include "platform/Folders.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "render/RedrawState.h"
#include "render/Relayout.h"
#include "render/VisibleRows.h"

namespace lor {

using namespace lornum;

namespace {

// Leaves two extra columns on either side. FirstColumn and ColumnCount must be set before the
// call.
void CreateEmptyGrid(int rowHi) { ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, rowHi); }

void SetMeterTempoAccents() {
  SetDefaultMeterAndAccents();
  Settings[si::Tempo] = 100;
}

// Points each record at the first column and at a row from 0 (d = 1) down to -15 (d = 16).
void ResetRepeatTable() {
  for (int a = 0; a <= 8; ++a)
    for (int b = 0; b <= 32; ++b)
      for (int c = 0; c <= 2; ++c)
        for (int d = 1; d <= 16; ++d) {
          RepeatRecord& r = RepeatTable(a, b, c, d);
          r.Column = static_cast<std::int16_t>(FirstColumn);
          r.Row = static_cast<std::int16_t>(1 - d);
        }
}

// The steps of InitGlobals after the fonts; any failure ends them quietly.
void InitProgramDefaults() {
  Settings[si::PaletteOpen] = 1;
  SetDefaultFonts();
  ApplyZoomToFonts();
  Settings.Clear(1180, 1220);

  PlaySpeed = 4;
  PrintOffsetY = 105;
  Settings[si::TieProcessPasses] = 1;
  RunHook(Hooks.CreateBlockClipboard);

  SetStartOptionDefaults();

  Settings[si::LastRow] = 15;
  SetMeterTempoAccents();
  KeyOffset.fill(0);
  Settings.Clear(430, 437);
  Settings[si::VoiceCount] = 1;
  // Comes after meter, tempo and voice count, so those are already at their defaults when the
  // start settings are captured.
  CaptureStartSettings();

  for (int k = 0; k < 4; ++k) RowOffsets[k] = WorkFurnitureRowTop + k * RowSpacing;
  ResetRepeatTable();

  SetProgramPaths();

  Settings[si::TipLength] = static_cast<float>(Utf8Length(TipTexts[0]));
  Settings[si::MarqueeStepMs] = 500;

  lornum::BuildToolbarOfKey();
  Settings[si::KeyOffsetPlus2] = 2;
  FillSymbolGlyphTable();

  RunHook(Hooks.KeyboardDefaults);
  RunHook(Hooks.MainWindowOptionDefaults);
}

}  // namespace

// Page and grid values come first because CreateEmptyGrid sizes the grid from them. Only
// InitProgramDefaults is shielded by the try block; an exception from an earlier step reaches the
// caller.
void InitGlobals() {
  SetDefaultPage();
  ApplyZoomToPage();
  SetDefaultGrid();
  ApplyZoomToGrid();
  BarColumnStep = 18;
  FontScale = 1;
  if (IsStaffLine(0)) CurrentNoteKind = 1;
  Settings[si::JukeboxSongButton] = 0;
  CursorHotSpot[0] = 7;
  CursorHotSpot[1] = 17;
  CreateEmptyGrid(33);
  RecordedKeys.Create(3000);
  RecordedMessages.Create(3000);
  InstallMissingFonts({"Lorfontw1", "Lorfontw2", "Lorfontw3"});
  try {
    InitProgramDefaults();
  } catch (...) {
    // Start-up goes on with whatever defaults were set before the failure.
  }
}

// Rebuilds everything a new score needs. The zoom is reset first because the later ApplyZoom steps
// depend on it; defaults and tables follow, then the grid, and the layout comes last since it
// works on all of them.
void ResetScore() {
  ResetZoom();
  ImportedFromMidi = 0;
  ArcPairCounter = 0;
  LyricSlot = 27;
  InitUndoStacks();
  RowInfo.Clear();
  Settings[si::NoteSpacing] = 195;
  Settings[si::PaperKind] = 0;

  RunHook(Hooks.LayoutWindowClearOffsets);
  Settings[si::RowsPerPage] = kDefaultRowsPerPage;
  RunHook(Hooks.LayoutWindowLoad);
  Settings.Clear(1180, 1220);

  SetDefaultFonts();
  ApplyZoomToFonts();
  SetDefaultPage();
  ApplyZoomToPage();
  SetDefaultGrid();
  ApplyZoomToGrid();
  SetDefaultSpacing();
  ApplyZoomToSpacing();

  Settings[si::VoiceCount] = 1;
  // Set a second time, after the layout hooks and the spacing defaults, so 195 holds whatever
  // those steps stored.
  Settings[si::NoteSpacing] = 195;
  NominalColumnWidth = DefaultColumnWidth;
  PaperOrientation = "纵向";
  ScoreLeft = 0;

  ClearScoreTexts();

  Settings[si::LayoutOptions + 2] = 1;  // "自动显示音色"
  Settings[si::LastRow] = 15;
  Settings[si::FirstShownRow] = 0;
  BarlinesApart = 0;
  Settings[si::ProcessLyrics] = 0;
  // Rows count from 0, so a last row of 15 means 16 rows.
  if (Hooks.SetScoreScroll) Hooks.SetScoreScroll(0, Settings.Int(si::LastRow) + 1);

  ClearScoreTables();

  // Row 32 as the upper limit leaves spare rows beyond the score's last row, 15.
  CreateEmptyGrid(32);

  SetNewScoreVoiceDefaults();

  // The visible rows and line heights must be ready before Relayout uses them.
  RebuildVisibleRowMap();
  ApplyDefaultLineHeights();
  Relayout();
  BuildGlyphAtlas();
  RunHook(Hooks.ZoomReset);
}

}  // namespace lor
