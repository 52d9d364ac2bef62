/*
 * Flattens several ranges of Settings into one list, keeps a copy of the drum map beside it, and
 * writes both back on Restore. The constructor and Restore walk the same table in the same order,
 * since a value's place in the list is all that tells where it belongs.
 */
#include "core/BarSetValues.h"

#include <array>

#include "core/Settings.h"

namespace lor {

namespace {

// Both ends are included: Tempo to Tempo is one value, a base to base + 20 is 21.
struct Range {
  int From, To;
};
constexpr int kLastSetVoice = 20;
constexpr std::array<Range, 8> kSetValues{{{si::MeterNumerator, si::MeterDenominator},
                                           {si::Tempo, si::Tempo},
                                           {si::OctaveBase, si::OctaveBase},
                                           {si::BeatAccent, si::BeatAccent + kLastSetVoice},
                                           {si::VoiceProgram, si::VoiceProgram + kLastSetVoice},
                                           {si::VoiceIsDrum, si::VoiceIsDrum + kLastSetVoice},
                                           {si::VoiceDrumKey, si::VoiceDrumKey + kLastSetVoice},
                                           {si::VoiceVolume, si::VoiceVolume + kLastSetVoice}}};

}  // namespace

BarSetValues::BarSetValues() : drumMap_(DrumMap) {
  for (const Range& r : kSetValues)
    for (int i = r.From; i <= r.To; ++i) settings_.push_back(Settings[i]);
}

void BarSetValues::Restore() const {
  std::size_t n = 0;
  for (const Range& r : kSetValues)
    for (int i = r.From; i <= r.To; ++i) Settings[i] = settings_[n++];
  DrumMap = drumMap_;
}

}  // namespace lor
