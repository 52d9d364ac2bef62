// Lorstaff's score-file loading (LoadScoreFile): a file read and checked
// in full replaces the current score; any other file leaves the score,
// and its name, exactly as they were.
#include <algorithm>
#include <string>
#include <utility>

#include "core/CoreHooks.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreFile.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "lorstaff/core/ScoreFileContent.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/Relayout.h"

namespace lor::lorstaff {

namespace {

template <typename Hook, typename... Args>
void Run(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

void ApplyHeader(const ScoreFileContent& f) {
  MidiExportInfo[1] = f.WorkName;
  MidiExportInfo[0] = f.Copyright;
  MidiExportInfo[2] = f.Extra;
  for (int i = 0; i < 3; ++i) PathVariants[kPathMidiExportInfo + i] = MidiExportInfo[i];

  Settings[si::VoiceCount] = f.VoiceCount;
  Settings[si::HeaderReserved] = f.HeaderReserved;
  Settings[si::Tempo] = f.Tempo;
  Settings[si::OctaveBase] = f.OctaveBase;
  Settings[si::MeterNumerator] = f.MeterNumerator;
  Settings[si::MeterDenominator] = f.MeterDenominator;
  Settings[si::LastRow] = f.LastRow;
  ComposerText = f.ComposerText;
  LyricistText = f.LyricistText;
  ReservedTitleText = f.ExtraTitleText;
  ScoreTitle = f.ScoreTitle;
  Settings[si::BarlinesJoined] = f.BarlinesJoined;
  ImportedFromMidi = f.ImportedFromMidi;
}

void ApplyLayout(const ScoreFileContent& f) {
  for (int k = 0; k < 40; ++k) {
    LoadedLayoutValues[si::LayoutOptions + k] = f.LayoutValues[k];
    Settings[si::LayoutOptions + k] = f.LayoutValues[k];
    VoiceLabels[k] = f.VoiceLabels[k];
  }
  Run(ScoreFileHooks.LayoutWindowKeepLoaded);
  FirstLineIndent = f.FirstLineIndent;
  PathVariants[kPathBackgroundPicture] = f.BackgroundPicture;
  for (int slot = 1; slot <= 8; ++slot) {
    FontSlots[slot].face = f.Fonts[slot].Face;
    FontSlots[slot].size = static_cast<float>(f.Fonts[slot].Size);
    FontSlots[slot].bold = f.Fonts[slot].Bold;
  }
  ValidateFonts();
  Run(Hooks.BuildGlyphAtlas, 0);
}

void ApplyVoices(const ScoreFileContent& f) {
  for (std::size_t i = 0; i < f.Voices.size(); ++i) {
    const int v = static_cast<int>(i);
    const ScoreFileVoice& voice = f.Voices[i];
    Settings[si::VoiceProgram + v] = voice.Program;
    Settings[si::VoiceVolume + v] = voice.Volume;
    Settings[si::BeatAccent + v] = voice.BeatAccent;
    Settings[si::VoiceDrumKey + v] = voice.DrumKey;
    Settings[si::VoiceIsDrum + v] = voice.IsDrum;
    Settings[si::VoiceRowDefault + v] = voice.RowDefault;
    SettingsSet[0].SetRowDefault[v] = RoundHalfEven(voice.RowDefault);
  }
}

}  // namespace

void ApplyScoreFile(ScoreFileContent&& f) {
  Settings[si::FirstShownRow] = 0;
  ApplyHeader(f);
  ApplyLayout(f);

  const int lastRow = Settings.Int(si::LastRow);
  Run(Hooks.SetScoreScroll, 0, lastRow + 1);
  ScoreGrid = std::move(f.Grid);

  ApplyVoices(f);
  ApplyBarEntries(f.BarEntries);
  ApplyRowRecords(f.Rows);
  for (int c = 0; c < 16; ++c) Settings[si::ChannelPan + c] = f.Pans[c];
  for (int row = 0; row <= lastRow; ++row) LyricsOfRow(row) = std::move(f.Lyrics[static_cast<std::size_t>(row)]);
  ArcPairCounter = std::max(ArcPairCounter, f.LargestArcPair);

  Run(ScoreFileHooks.VoiceCountMenuTicks);
  ApplyDefaultLineHeights();
  Relayout();
  Run(ScoreFileHooks.LoadBackgroundPicture, PathVariants[kPathBackgroundPicture]);
}

}  // namespace lor::lorstaff

namespace lor {

bool LoadScoreFile(const std::string& path) {
  using namespace lorstaff;
  std::string bytes;
  std::string why;
  ScoreFileContent content;
  if (ReadScoreFileBytes(path, bytes, why) && ParseScoreFile(std::move(bytes), content, why)) {
    ResetScore();
    ApplyScoreFile(std::move(content));
    return true;
  }
  ReportScoreFileRefused(path, why);
  return false;
}

}  // namespace lor
