// Lorstaff's score-file writer (SaveScoreFile): the whole document as a
// file of version "jianpuZuz#5.0".
#include <algorithm>

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreFile.h"
#include "core/ScoreLimits.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "lorstaff/core/ScoreFileContent.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"

namespace lor::lorstaff {

namespace {

constexpr int kReservedHeaderItems = 14;

void WriteHeader(ItemWriter& w) {
  LineStr(w, kScoreFileTag);
  w.Str(MidiExportInfo[1]);
  w.Str(MidiExportInfo[0]);
  w.Str(MidiExportInfo[2]);
  w.EndLine();

  for (int i : {si::VoiceCount, si::HeaderReserved, si::Tempo, si::OctaveBase, si::MeterNumerator, si::MeterDenominator,
                si::LastRow}) {
    w.Num(Settings[i]);
  }
  w.Str(ComposerText);
  w.Str(LyricistText);
  w.Str(ReservedTitleText);
  w.Str(ScoreTitle);
  w.Num(Settings[si::BarlinesJoined]);
  for (int i = 0; i < kReservedHeaderItems; ++i) w.Int(0);
  w.Int(ImportedFromMidi);
  w.EndLine();
}

void WriteLayout(ItemWriter& w) {
  for (int k = 0; k < 40; ++k) {
    LineNum(w, Settings[si::LayoutOptions + k]);
    LineStr(w, VoiceLabels[k]);
  }
  LineInt(w, FirstLineIndent);
  const std::string& picture = PathVariants[kPathBackgroundPicture];
  if (picture.empty()) {
    w.Empty();
    w.EndLine();
  } else {
    LineStr(w, picture);
  }
  for (int slot = 1; slot <= 8; ++slot) {
    LineStr(w, FontSlots[slot].face);
    LineInt(w, RoundHalfEven(FontSlots[slot].size));
    LineInt(w, FontSlots[slot].bold);
  }
}

void WriteVoices(ItemWriter& w) {
  const int last = std::clamp(Settings.Int(si::VoiceCount), 0, kMaxVoiceCount);
  for (int v = 0; v <= last; ++v) {
    for (int base :
         {si::VoiceProgram, si::VoiceVolume, si::BeatAccent, si::VoiceDrumKey, si::VoiceIsDrum, si::VoiceRowDefault}) {
      LineNum(w, Settings[base + v]);
    }
  }
}

// What this edition's file holds before the per-bar entries.
void WriteFront(ItemWriter& w) {
  WriteHeader(w);
  WriteLayout(w);
  WriteVoices(w);
}

}  // namespace

std::string BuildScoreFile(std::size_t* replaced) { return BuildScoreFileBytes(WriteFront, nullptr, replaced); }

}  // namespace lor::lorstaff

namespace lor {

bool SaveScoreFile(const std::string& path) { return SaveScoreBytes(path, lorstaff::BuildScoreFile); }

}  // namespace lor
