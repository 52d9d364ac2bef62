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

// Header items 12..26: the bar-line setting, then reserved zeros.
void WriteHeaderItems12To26(ItemWriter& w) {
  w.Num(Settings[si::BarlinesJoined]);
  for (int i = 0; i < kReservedHeaderItems; ++i) w.Int(0);
}

void WriteFonts(ItemWriter& w) {
  for (int slot = 1; slot <= 8; ++slot) {
    LineStr(w, FontSlots[slot].face);
    LineInt(w, RoundHalfEven(FontSlots[slot].size));
    LineInt(w, FontSlots[slot].bold);
  }
}

void WriteVoices(ItemWriter& w) {
  const int last = std::clamp(Settings.Int(si::VoiceCount), 0, kMaxVoiceCount);
  for (int v = 0; v <= last; ++v) WriteScoreFileVoice(w, v);
}

// What this edition's file holds before the per-bar entries.
void WriteFront(ItemWriter& w) {
  WriteScoreFileHeader(w, kScoreFileTag, WriteHeaderItems12To26);
  WriteScoreFileLayout(w);
  WriteFonts(w);
  WriteVoices(w);
}

}  // namespace

std::string BuildScoreFile(std::size_t* replaced) { return BuildScoreFileBytes(WriteFront, nullptr, replaced); }

}  // namespace lor::lorstaff

namespace lor {

const char* ScoreFileTag() { return lorstaff::kScoreFileTag; }

bool SaveScoreFile(const std::string& path) { return SaveScoreBytes(path, lorstaff::BuildScoreFile); }

}  // namespace lor
