#include "playback/PerformanceSettings.h"

#include "core/CoreHooks.h"
#include "core/Helpers.h"
#include "core/MidiPorts.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"

namespace lor {

namespace {

constexpr int kPercussionChannel = 9;

// With sixteen voices a percussion voice takes channel 9 from the voice
// that would play there; the voices between them shift by one channel.
void BuildChannelMap() {
  int drumVoice = -1;
  for (int k = 0; k < 16; ++k) {
    ChannelMap[k + 1] = k;
    if (Settings.Int(si::VoiceIsDrum + k) == 1) {
      ChannelMap[k + 1] = kPercussionChannel;
      drumVoice = k;
    }
  }
  if (drumVoice < 0 || Settings.Int(si::VoiceCount) != 16) return;
  for (int i = 0; i < 16; ++i) {
    if (Settings.Int(si::VoiceIsDrum + i) == 1) continue;
    if (drumVoice < 9 && drumVoice < i && i <= 9) ChannelMap[i + 1] = i - 1;
    else if (drumVoice > 9 && 9 <= i && i < drumVoice) ChannelMap[i + 1] = i + 1;
  }
}

int ChannelOf(int voice) {
  return voice >= 0 && voice < 16 ? ChannelMap[voice + 1] : voice;
}

}  // namespace

void ApplySetVoiceTables(const SettingsSetEntry& e, int lastVoice, bool programs) {
  for (int i = 0; i <= lastVoice && i < SettingsSetEntry::kVoices; ++i) {
    if (programs) Settings[si::VoiceProgram + i] = static_cast<float>(e.SetProgram[i]);
    Settings[si::BeatAccent + i] = static_cast<float>(e.SetBeatAccent[i]);
    if (KeepDrumFlags != 1) Settings[si::VoiceIsDrum + i] = static_cast<float>(e.SetIsDrum[i]);
    Settings[si::VoiceDrumKey + i] = static_cast<float>(e.SetDrumKey[i]);
    Settings[si::VoiceVolume + i] = static_cast<float>(e.SetVolume[i]);
  }
}

void ApplySetMetreTempoOctave(const SettingsSetEntry& e) {
  Settings[si::MeterNumerator] = static_cast<float>(e.SetMeterNumerator);
  Settings[si::MeterDenominator] = static_cast<float>(e.SetMeterDenominator);
  Settings[si::Tempo] = static_cast<float>(e.SetTempo);
  Settings[si::OctaveBase] = static_cast<float>(e.SetOctaveBase);
}

int VoiceChannel(int voice) {
  BuildChannelMap();
  return ChannelOf(voice);
}

int SendProgramChanges(int voice) {
  BuildChannelMap();
  for (int k = 0; k < 16; ++k) {
    const double msg = Settings[si::VoiceProgram + k] * 256.0 + 0xC0 + ChannelMap[k + 1];
    midiOutShortMsg(hMidiOut, static_cast<std::uint32_t>(RoundHalfEven(msg)));
  }
  return ChannelOf(voice);
}

void ApplyInitialSettings(int noPrograms) {
  const SettingsSetEntry& e = SettingsSet[0];
  if (e.SetActive != 1) return;
  ApplySetMetreTempoOctave(e);
  ApplySetVoiceTables(e, 20, noPrograms == 0);
  for (int i = 0; i < kDrumVoices; ++i)
    for (int s = kDrumSlotLo; s <= kDrumSlotHi; ++s) DrumMapAt(i, s) = e.DrumKey(s, i);
  if (noPrograms == 0) SendProgramChanges(1);
}

int SettingsSetStub(int, int, int) { return 0; }

void InstallPlaybackHooks() {
  Hooks.SendProgramChanges = [] { SendProgramChanges(0); };
}

}  // namespace lor
