/*
 * Sets the starting values of the program's options, the voices, the drum map, the lookup tables
 * and the score's texts. Nearly all of it writes shared global state, and window work goes through
 * hooks. The order matters where blocks overlap: general voice defaults come before the meter's
 * accents, and the capture into SettingsSet entry 0 comes last, as it copies whatever Settings and
 * the drum map hold at that moment.
 */
#include "core/Initialisation.h"

#include <filesystem>

#include "core/CoreHooks.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "platform/Folders.h"

namespace lor {

namespace {

constexpr int kVoiceDefaultsLast = 16;  // per-voice blocks are set for voices 0..16

}  // namespace

// The accent value fills the whole BeatAccent block, including the first four entries that
// SetDefaultMeterAndAccents sets apart.
void SetDefaultVoiceSettings(int beatAccent) {
  for (int v = 0; v <= kVoiceDefaultsLast; ++v) {
    Settings[si::VoiceVolume + v] = 110;
    Settings[si::BeatAccent + v] = static_cast<float>(beatAccent);
    Settings[si::VoiceProgram + v] = 0;
    Settings[si::VoiceIsDrum + v] = 0;
    Settings[si::VoiceDrumKey + v] = 0;
    Settings[si::VoiceRowDefault + v] = 0;
  }
}

// Has to run after SetDefaultVoiceSettings, which would overwrite these four accents with one
// value.
void SetDefaultMeterAndAccents() {
  Settings[si::MeterNumerator] = 4;
  Settings[si::MeterDenominator] = 4;
  Settings[si::BeatAccent + 0] = 120;
  Settings[si::BeatAccent + 1] = 100;
  Settings[si::BeatAccent + 2] = 110;
  Settings[si::BeatAccent + 3] = 90;
  Settings[si::OctaveBase] = 0;
}

// Copies the current meter, tempo, octave base and voice settings into entry 0 and marks it
// active. Row defaults and drum keys are left as they were; the entry is returned so that
// CaptureStartSettings can add them.
SettingsSetEntry& CaptureStartVoiceSettings() {
  SettingsSetEntry& e = SettingsSet[0];
  e.SetActive = 1;
  e.SetMeterNumerator = Settings.Int(si::MeterNumerator);
  e.SetMeterDenominator = Settings.Int(si::MeterDenominator);
  e.SetTempo = Settings.Int(si::Tempo);
  e.SetOctaveBase = Settings.Int(si::OctaveBase);
  for (int v = 0; v < SettingsSetEntry::kVoices; ++v) {
    e.SetBeatAccent[v] = Settings.Int(si::BeatAccent + v);
    e.SetProgram[v] = Settings.Int(si::VoiceProgram + v);
    e.SetDrumKey[v] = Settings.Int(si::VoiceDrumKey + v);
    e.SetIsDrum[v] = Settings.Int(si::VoiceIsDrum + v);
    e.SetVolume[v] = Settings.Int(si::VoiceVolume + v);
  }
  return e;
}

void CaptureStartSettings() {
  SettingsSetEntry& e = CaptureStartVoiceSettings();
  for (int v = 0; v < SettingsSetEntry::kVoices; ++v) e.SetRowDefault[v] = Settings.Int(si::VoiceRowDefault + v);
  // DrumKey takes the slot first and DrumMapAt the voice first, so the arguments change places.
  for (int s = kDrumSlotLo; s <= kDrumSlotHi; ++s)
    for (int v = 0; v < kDrumVoices; ++v) e.DrumKey(s, v) = DrumMapAt(v, s);
}

void FillSymbolGlyphTable() {
  struct Row {
    int code, x, y, glyph;
  };
  static constexpr Row kRows[] = {
      {973, 6, 15, 93},  {974, 6, 15, 93},  {975, 6, 15, 78},  {976, 6, 15, 120}, {977, -5, -5, 120},
      {1001, 6, 15, 59}, {1002, 6, 15, 58}, {1003, 6, 15, 57}, {1004, 6, 15, 60}, {1005, 6, 15, 61},
      {1006, 6, 15, 65}, {1007, 6, 15, 62}, {1008, 6, 15, 63}, {1009, 6, 15, 64}, {1010, 6, 15, 66},
      {1011, 6, 5, 75},  {1012, 6, 15, 89}, {1013, 6, 15, 77}, {1014, 6, 15, 76}, {1015, 6, 15, 80},
      {1016, 6, 15, 83}, {1017, 6, 15, 84}, {1018, 6, 15, 85}, {1019, 6, 15, 86}, {1020, 6, 15, 110},
  };
  // Cleared first, so codes not listed above keep no glyph from an earlier fill.
  SymbolGlyphTable.Clear();
  for (const Row& r : kRows) SymbolGlyphTable.Set(r.code, SymbolGlyph{r.x, r.y, r.glyph});
}

// The tests run upwards, so each branch needs just its upper bound: -20 gives 32, -19 to -10 give
// 31, -9 to 0 give 30. Above 72 the division decides: 81 gives 3 + (-20 / 20) = 2, while 82 to 120
// give 3 and 121 gives 4.
void FillToolbarOfKeyByRanges() {
  for (int n = ToolbarKeyArray::kFirst; n <= ToolbarKeyArray::kLast; ++n) {
    int bar;
    if (n <= -20)
      bar = 32;
    else if (n <= -10)
      bar = 31;
    else if (n <= 0)
      bar = 30;
    else if (n <= 24)
      bar = 0;
    else if (n <= 48)
      bar = 1;
    else if (n <= 72)
      bar = 2;
    else
      bar = 3 + (n - 101) / 20;  // truncates toward zero
    ToolbarOfKey[n] = bar;
  }
}

void SetStartOptionDefaults() {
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
  // 64 is the middle of the MIDI pan range 0..127.
  Settings.Fill(si::ChannelPan, si::ChannelPan + 15, 64);

  // The entries in use are numbered from 1, not 0.
  for (int i = 1; i <= 6; ++i) {
    RecentFiles[i] = kEmptyRecentEntry;
    KeyboardRecentFiles[i] = kEmptyRecentEntry;
  }
  Settings[si::HeaderReserved] = 0;

  SetDefaultVoiceSettings(120);
  InitDrumMap();
}

void SetProgramPaths() {
  RunHook(Hooks.JukeboxRefresh);
  Settings[si::JukeboxMidiReset] = 1;

  const std::filesystem::path folder = ProgramFolder();
  // Joining an empty name leaves a separator at the end of the folder, so a file name can be
  // appended to it directly.
  PathVariants[kPathProgramFolder] = (folder / "").string();
  HelpFilePath = (folder / "Lorhelp.hlp").string();
}

void ClearScoreTexts() {
  MidiExportInfo.fill(std::string());
  // The three path entries from kPathMidiExportInfo on are emptied together with MidiExportInfo,
  // so neither keeps the last score's export texts.
  for (int i = kPathMidiExportInfo; i < kPathMidiExportInfo + 3; ++i) PathVariants[i].clear();
  ComposerText.clear();
  LyricistText.clear();
  ReservedTitleText.clear();
  ScoreTitle.clear();
  PrintOffsetX = 0;
  PrintOffsetY = 105;
}

// SettingsSet is cleared as a whole, so the start settings have to be captured after this, not
// before.
void ClearScoreTables() {
  FirstLineIndent = 0;
  VoiceLabels.fill(std::string());
  KeyOffset.fill(0);
  LyricTexts.fill(std::string());
  SettingsSet.Clear();
  RunHook(Hooks.VoiceDialogResetScroll);
}

// The accents start as 116 throughout, then the first four become 120, 100, 110 and 90. The
// capture stands last so that entry 0 holds the finished defaults, tempo and drum map included.
void SetNewScoreVoiceDefaults() {
  SetDefaultVoiceSettings(116);
  InitDrumMap();
  SetDefaultMeterAndAccents();
  Settings[si::Tempo] = 100;
  Settings[si::DialogVoice] = 0;
  Settings.Fill(si::ChannelPan, si::ChannelPan + 15, 64);
  CaptureStartSettings();
}

void InitUndoStacks() {
  RunHook(Hooks.RecreateUndoRings);
  // Both commands are switched off because the fresh rings hold nothing to undo or redo.
  if (Hooks.SetUndoRedoEnabled) Hooks.SetUndoRedoEnabled(false, false);
}

// Gives every voice the same map: first key 35 in all slots, then the 17 listed keys over slots 15
// to 31, so slot 15 gets 49 and slot 31 gets 57. The fill must come first or it would wipe the
// listed keys.
void InitDrumMap() {
  static constexpr std::uint8_t kMiddleKeys[] = {49, 59, 51, 42, 50, 48, 47, 38, 45,
                                                 43, 41, 36, 44, 77, 56, 33, 57};
  for (int v = 0; v <= kVoiceDefaultsLast; ++v) {
    for (int s = kDrumSlotLo; s <= kDrumSlotHi; ++s) DrumMapAt(v, s) = 35;
    // The 17 here must match the length of kMiddleKeys.
    for (int i = 0; i < 17; ++i) DrumMapAt(v, 15 + i) = kMiddleKeys[i];
  }
}
}  // namespace lor
