#include <algorithm>
#include <filesystem>
#include <utility>

#include "core/CoreHooks.h"
#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/ProgramState.h"
#include "core/ScoreFile.h"
#include "core/ScoreFileRecords.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "lornum/core/ScoreFileContent.h"
#include "lornum/render/LayoutMetrics.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"

namespace lor::lornum {
namespace {

template <typename Hook, typename... Args>
void Run(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

void ApplyHeader(const ScoreFileContent& f) {
  MidiExportInfo[1] = f.Title;
  MidiExportInfo[0] = f.Notice;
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
  ReservedTitleText = f.ReservedTitleText;
  ScoreTitle = f.ScoreTitle;
  BarlinesApart = f.BarlinesApart;
  ImportedFromMidi = f.ImportedFromMidi;
}

void ApplyGeometry(const ScoreFileGeometry& g) {
  ColumnCount = g.ColumnCount;
  FirstNoteColumn = g.FirstNoteColumn;
  NominalColumnWidth = g.NominalColumnWidth;
  DefaultColumnWidth = g.DefaultColumnWidth;
  FirstColumn = g.FirstColumn;
  WorkLineWidth = g.WorkLineWidth;
  WorkBaseLineWidth = g.WorkBaseLineWidth;
  WorkSecondMargin = g.WorkSecondMargin;
  WorkPageHeight = g.WorkPageHeight;
  WorkPageWidth = g.WorkPageWidth;
  WorkFooterBand = g.WorkFooterBand;
  PaperOrientation = g.PaperOrientation;
  WorkLeftMargin = g.WorkLeftMargin;
}

void ApplyLayout(const ScoreFileContent& f) {
  for (int k = 0; k < 40; ++k) {
    LoadedLayoutValues[si::LayoutOptions + k] = f.LayoutValues[k];
    // The page offset and the fine note spacing belong to this computer's
    // printer, not to the score.
    if (k != 18 && k != 19 && k != 22) Settings[si::LayoutOptions + k] = f.LayoutValues[k];
    VoiceLabels[k] = f.VoiceLabels[k];
  }
  Run(ScoreFileHooks.LayoutWindowKeepLoaded);
  FirstLineIndent = f.FirstLineIndent;
  PathVariants[kPathBackgroundPicture] = f.BackgroundPicture;
  for (int slot = 1; slot <= 8; ++slot) {
    if (slot == 4 && !f.HasFontSlot4) continue;
    FontSlots[slot].face = f.Fonts[slot].Face;
    // The digit font keeps the size of this program's layout.
    if (slot != 3) FontSlots[slot].size = f.Fonts[slot].Size;
    FontSlots[slot].bold = f.Fonts[slot].Bold;
  }
  if (f.Version == ScoreFileVersion::Jianpu40) {
    const float sizes[] = {9, 12, 15};
    for (int i = 0; i < 3; ++i) FontSlots[6 + i] = FontSlot{TextFontFace, sizes[i], 0};
  }
  Run(ScoreFileHooks.ValidateFonts);
  Run(Hooks.BuildGlyphAtlas, 0);
}

void ApplyVoices(const ScoreFileContent& f) {
  switch (f.Version) {
    case ScoreFileVersion::Jianpu30:
    case ScoreFileVersion::Jianpu31:
    case ScoreFileVersion::Jianpu40: ResetVoiceNotation(1); break;
    case ScoreFileVersion::Zuz50:
    case ScoreFileVersion::Zuz51: ResetVoiceNotation(5); break;
    default: break;
  }
  for (std::size_t i = 0; i < f.Voices.size(); ++i) {
    const int v = static_cast<int>(i);
    const ScoreFileVoice& voice = f.Voices[i];
    Settings[si::VoiceProgram + v] = voice.Program;
    Settings[si::VoiceVolume + v] = voice.Volume;
    Settings[si::BeatAccent + v] = voice.BeatAccent;
    Settings[si::VoiceDrumKey + v] = voice.DrumKey;
    Settings[si::VoiceIsDrum + v] = voice.IsDrum;
    if (f.Version != ScoreFileVersion::Jianpu20) {
      Settings[si::VoiceRowDefault + v] = voice.RowDefault;
      SettingsSet[0].SetRowDefault[v] = RoundHalfEven(voice.RowDefault);
    }
    if (f.Version == ScoreFileVersion::Zuz60) VoiceNotation[v] = voice.Notation;
  }
}

}  // namespace

void ApplyScoreFile(ScoreFileContent&& f, const std::string& path) {
  Settings[si::FirstShownRow] = 0;
  ApplyHeader(f);
  if (f.HasGeometry) ApplyGeometry(f.Geometry);
  ScoreFileReserved = f.HasGeometry ? f.Geometry.Reserved : ScoreFileReservedValues{};
  FirstColumn = f.FirstColumn;
  ColumnCount = f.ColumnCount;
  if (f.HasLayout) ApplyLayout(f);

  const int lastRow = Settings.Int(si::LastRow);
  Run(Hooks.SetScoreScroll, 0, lastRow + 1);
  ScoreGrid = std::move(f.Grid);

  ApplyVoices(f);
  ApplyBarEntries(f.BarEntries);
  ApplyRowRecords(f.Rows);
  // The oldest format keeps the per-bar values only in the voice settings.
  if (f.Version == ScoreFileVersion::Jianpu20) CaptureStartVoiceSettings();
  for (int c = 0; c < 16; ++c) Settings[si::ChannelPan + c] = f.Pans[c];
  for (int row = 0; row <= lastRow; ++row) {
    LyricsOfRow(row) = std::move(f.Lyrics[row]);
    Run(ScoreFileHooks.DistributeLyrics, row);
  }
  ArcPairCounter = std::max(ArcPairCounter, f.LargestArcPair);
  // Old files with a text object are named after the file, unless they
  // keep a title of their own.
  if (f.TitleFromFileName && ScoreTitle.empty()) ScoreTitle = TitleFromPath(path);

  Run(ScoreFileHooks.LayoutWindowHide);
  if (f.Version == ScoreFileVersion::Jianpu20) Run(ScoreFileHooks.ResizeGridKeepContent);
  Run(ScoreFileHooks.VoiceCountMenuTicks);
  Run(Hooks.ApplyDefaultLineHeights);
  Run(Hooks.Relayout);
  Run(ScoreFileHooks.LoadBackgroundPicture, PathVariants[kPathBackgroundPicture]);
}

}  // namespace lor::lornum

namespace lor {

bool LoadScoreFile(const std::string& path) {
  using namespace lornum;
  std::string bytes;
  std::string why;
  ScoreFileContent content;
  if (ReadScoreFileBytes(path, bytes, why) &&
      ParseScoreFile(std::move(bytes), ScoreFileShape{DefaultFirstColumn, DefaultColumnCount}, content, why)) {
    ResetScore();
    ApplyScoreFile(std::move(content), path);
    return true;
  }
  ReportScoreFileRefused(path, why);
  return false;
}

}  // namespace lor
