// Lornum's start-up defaults (InitGlobals) and its new empty score
// (ResetScore).
#include "core/Initialisation.h"

#include <filesystem>
#include <string>

#include "core/CoreHooks.h"
#include "core/Helpers.h"
#include "core/ProgramState.h"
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

constexpr const char* kMusicFonts[] = {"Lorfontw1", "Lorfontw2", "Lorfontw3"};

void CreateEmptyGrid(int rowHi) { ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, rowHi); }

void SetMeterTempoAccents() {
  SetDefaultMeterAndAccents();
  Settings[si::Tempo] = 100;
}

// Entry 0 of the per-bar table takes the settings in force at the start.
void CaptureStartSettings() {
  SettingsSetEntry& e = CaptureStartVoiceSettings();
  for (int v = 0; v < SettingsSetEntry::kVoices; ++v) e.SetRowDefault[v] = Settings.Int(si::VoiceRowDefault + v);
  for (int s = kDrumSlotLo; s <= kDrumSlotHi; ++s)
    for (int v = 0; v < kDrumVoices; ++v) e.DrumKey(s, v) = DrumMapAt(v, s);
}

void InstallMissingMusicFonts() {
  for (const char* face : kMusicFonts) {
    if (Hooks.FontFaceInstalled && Hooks.FontFaceInstalled(face)) continue;
    if (Hooks.AddFontFile) Hooks.AddFontFile(FontFolder() / (std::string(face) + ".ttf"));
  }
}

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

  Settings[si::CheckpointInterval] = 15;
  Settings[si::KeyboardLayout] = 1;
  Settings[si::SignboardSpeed] = 5;
  Settings[si::ScoreModified] = 0;

  Settings[si::KeyboardVelocityFactor] = 1;
  Settings[si::AccompMeter] = 4;
  Settings[si::ConvertGrid] = 2;
  Settings[si::ConvertVoiceCount] = 1;
  Settings[si::KeyboardVolume] = 127;
  Settings[si::KeyboardTempo] = 72;
  Settings[si::AccompDrumNote] = 47;
  Settings[si::LayoutOptions + 2] = 1;  // "自动显示音色"
  Settings.Fill(si::ChannelPan, si::ChannelPan + 15, 64);

  for (int i = 1; i <= 6; ++i) {
    RecentFiles[i] = kEmptyRecentEntry;
    KeyboardRecentFiles[i] = kEmptyRecentEntry;
  }
  Settings[si::HeaderReserved] = 0;

  SetDefaultVoiceSettings(120);
  InitDrumMap();

  Settings[si::LastRow] = 15;
  SetMeterTempoAccents();
  KeyOffset.fill(0);
  Settings.Clear(430, 437);
  Settings[si::VoiceCount] = 1;
  CaptureStartSettings();

  for (int k = 0; k < 4; ++k) RowOffsets[k] = WorkFurnitureRowTop + k * RowSpacing;
  ResetRepeatTable();

  RunHook(Hooks.JukeboxRefresh);
  Settings[si::JukeboxMidiReset] = 1;

  const std::filesystem::path folder = ProgramFolder();
  PathVariants[kPathProgramFolder] = (folder / "").string();
  HelpFilePath = (folder / "Lorhelp.hlp").string();

  Settings[si::TipLength] = static_cast<float>(Utf8Length(TipTexts[0]));
  Settings[si::MarqueeStepMs] = 500;

  lornum::BuildToolbarOfKey();
  Settings[si::KeyOffsetPlus2] = 2;
  lornum::FillSymbolGlyphTable();

  RunHook(Hooks.KeyboardDefaults);
  RunHook(Hooks.MainWindowOptionDefaults);
}

}  // namespace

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
  InstallMissingMusicFonts();
  try {
    InitProgramDefaults();
  } catch (...) {
    // Start-up goes on with whatever defaults were set before the failure.
  }
}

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
  Settings[si::RowsPerPage] = 8;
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
  Settings[si::NoteSpacing] = 195;
  NominalColumnWidth = DefaultColumnWidth;
  PaperOrientation = "纵向";
  ScoreLeft = 0;

  MidiExportInfo.fill(std::string());
  for (int i = kPathMidiExportInfo; i < kPathMidiExportInfo + 3; ++i) PathVariants[i].clear();
  ComposerText.clear();
  LyricistText.clear();
  ReservedTitleText.clear();
  ScoreTitle.clear();
  PrintOffsetX = 0;
  PrintOffsetY = 105;

  Settings[si::LayoutOptions + 2] = 1;  // "自动显示音色"
  Settings[si::LastRow] = 15;
  Settings[si::FirstShownRow] = 0;
  BarlinesApart = 0;
  Settings[si::ProcessLyrics] = 0;
  if (Hooks.SetScoreScroll) Hooks.SetScoreScroll(0, Settings.Int(si::LastRow) + 1);

  FirstLineIndent = 0;
  VoiceLabels.fill(std::string());
  KeyOffset.fill(0);
  LyricTexts.fill(std::string());
  SettingsSet.Clear();
  RunHook(Hooks.VoiceDialogResetScroll);

  CreateEmptyGrid(32);

  SetDefaultVoiceSettings(116);
  InitDrumMap();
  SetMeterTempoAccents();
  Settings[si::DialogVoice] = 0;
  Settings.Fill(si::ChannelPan, si::ChannelPan + 15, 64);
  CaptureStartSettings();

  RebuildVisibleRowMap();
  ApplyDefaultLineHeights();
  Relayout();
  BuildGlyphAtlas();
}

}  // namespace lor
