/*
 * Puts a parsed score file into the program's global state. LoadScoreFile supplies two steps: one
 * parses the bytes into a local content object, the other moves that object into ApplyScoreFile.
 * There the header, geometry and layout come before the grid, voices, bars, rows and lyrics, and
 * the hooks that lay out the page run once all of these are in place.
 */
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

// Calls a hook only when one is installed, so a load also works without the optional ones.
template <typename Hook, typename... Args>
void Run(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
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
  // A file opens at 100 %: its page is the one a zoom scales and a print
  // at another zoom lays out, landscape or portrait.
  PageDefaults = PageMetrics{g.WorkPageWidth,  g.WorkPageHeight, g.WorkLineWidth,   g.WorkBaseLineWidth,
                             g.WorkFooterBand, g.WorkLeftMargin, g.WorkSecondMargin};
}

// Slot 4 keeps its present font when the file has none for it, and slot 3 takes the face and
// weight but not the size.
void ApplyLayout(const ScoreFileContent& f) {
  ApplyScoreFileLayout(f.Layout, true);
  for (int slot = 1; slot <= 8; ++slot) {
    if (slot == 4 && !f.HasFontSlot4) continue;
    FontSlots[slot].face = f.Fonts[slot].Face;
    // The digit font keeps the size of this program's layout.
    if (slot != 3) FontSlots[slot].size = f.Fonts[slot].Size;
    FontSlots[slot].bold = f.Fonts[slot].Bold;
  }
  if (f.Version == ScoreFileVersion::Jianpu40) {
    // Runs after the loop so that it replaces what the file gave for slots 6 to 8: slot 7, for
    // example, gets size 12.
    const float sizes[] = {9, 12, 15};
    for (int i = 0; i < 3; ++i) FontSlots[6 + i] = FontSlot{TextFontFace, sizes[i], 0};
  }
  Run(ScoreFileHooks.ValidateFonts);
  Run(Hooks.BuildGlyphAtlas, 0);
}

// Sets a common notation for versions that do not carry one per voice; Zuz60 files then supply
// each voice's own. Jianpu20 leaves the notation as it is.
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
    ApplyScoreFileVoice(v, f.Voices[i], f.Version != ScoreFileVersion::Jianpu20);
    if (f.Version == ScoreFileVersion::Zuz60) VoiceNotation[v] = f.Voices[i].Notation;
  }
}

}  // namespace

// Consumes the content: the grid and lyrics are moved out, so the object must not be used for them
// afterwards.
void ApplyScoreFile(ScoreFileContent&& f, const std::string& path) {
  Settings[si::FirstShownRow] = 0;
  ApplyScoreFileHeader(f.Header);
  BarlinesApart = f.BarlinesApart;
  if (f.HasGeometry) ApplyGeometry(f.Geometry);
  // A file without geometry gets default reserved values, so none remain from the score loaded
  // before.
  ScoreFileReserved = f.HasGeometry ? f.Geometry.Reserved : ScoreFileReservedValues{};
  // These bounds apply even without a geometry block, and they override the ones ApplyGeometry has
  // just set.
  FirstColumn = f.FirstColumn;
  ColumnCount = f.ColumnCount;
  if (f.HasLayout) ApplyLayout(f);

  // Read after the header has been applied, because the scroll range and the lyrics loop must fit
  // the new score.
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
  // Keeps the counter at or above the largest pair number in the file, so numbers counted on from
  // it do not meet existing arcs.
  ArcPairCounter = std::max(ArcPairCounter, f.LargestArcPair);
  // Old files with a text object are named after the file, unless they
  // keep a title of their own.
  if (f.TitleFromFileName && ScoreTitle.empty()) ScoreTitle = TitleFromPath(path);

  Run(ScoreFileHooks.LayoutWindowHide);
  // Needs the grid and voices in place, and must precede Relayout because it changes the row
  // width.
  if (f.Version == ScoreFileVersion::Jianpu20) Run(ScoreFileHooks.ResizeGridKeepContent);
  Run(ScoreFileHooks.VoiceCountMenuTicks);
  Run(Hooks.ApplyDefaultLineHeights);
  Run(Hooks.Relayout);
  Run(ScoreFileHooks.LoadBackgroundPicture, PathVariants[kPathBackgroundPicture]);
}

}  // namespace lor::lornum

namespace lor {

bool LoadScoreFile(const std::string& path) {
  // Lives outside both lambdas, which capture it by reference: the first fills it and the second
  // moves it on.
  lornum::ScoreFileContent content;
  return LoadScoreFileWith(
      path,
      [&](std::string bytes, std::string& why) {
        return lornum::ParseScoreFile(std::move(bytes),
                                      lornum::ScoreFileShape{lornum::DefaultFirstColumn, lornum::DefaultColumnCount},
                                      content, why);
      },
      [&] { lornum::ApplyScoreFile(std::move(content), path); });
}

}  // namespace lor
