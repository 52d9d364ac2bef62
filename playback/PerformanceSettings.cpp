/*
 * Copies settings sets into the live Settings and turns the voices' programs, pans and drum flags
 * into MIDI messages. The channels follow from the voice count and the drum flags; the functions
 * that send messages rebuild ChannelMap from them before reading it. A set has to be applied
 * before its programs are sent, because it may change those flags. Set 0 supplies the start
 * values, and the number in a bar cell picks the set for that bar.
 */
#include "playback/PerformanceSettings.h"

#include <algorithm>

#include "core/CoreHooks.h"
#include "core/Helpers.h"
#include "core/MidiPorts.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "playback/PlaybackEdition.h"

namespace lor {

namespace {

constexpr int kPercussionChannel = 9;
constexpr int kPanController = 10;
// The key a "1" of the middle octave sounds.
constexpr int kMiddleC = 60;

void BuildChannelMap() {
  const std::array<int, 16> channels = VoiceChannelTable();
  for (int k = 0; k < 16; ++k) ChannelMap[k + 1] = channels[k];
}

// An index outside 0..15 has no entry in the map and comes back unchanged.
int ChannelOf(int voice) { return voice >= 0 && voice < 16 ? ChannelMap[voice + 1] : voice; }

}  // namespace

void ApplySetVoiceTables(const SettingsSetEntry& e, int lastVoice, bool programs, int lastProgramVoice) {
  // Whatever lastVoice asks for, the loop ends at the kVoices entries of the set.
  for (int i = 0; i <= lastVoice && i < SettingsSetEntry::kVoices; ++i) {
    if (programs && i <= lastProgramVoice) Settings[si::VoiceProgram + i] = static_cast<float>(e.SetProgram[i]);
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

// Percussion voices play on channel 9 and no other voice does. With
// sixteen voices the melodic voices take the other fifteen channels in
// voice order (the two last share channel 15 when no voice is percussion);
// with fewer, a voice keeps the channel of its index, and those from index
// 9 on move up one. Indices past the voice count keep their own channel.
std::array<int, 16> VoiceChannelTable() {
  const int voices = Settings.Int(si::VoiceCount);
  std::array<int, 16> channels{};
  int next = 0;
  for (int k = 0; k < 16; ++k) {
    if (Settings.Int(si::VoiceIsDrum + k) == 1) {
      channels[k] = kPercussionChannel;
    } else if (k >= voices) {
      channels[k] = k;
    } else if (voices >= 16) {
      // With no percussion voice, k = 9 finds next at 9 and takes 10, k = 14 takes 15, and k = 15
      // finds next at 16, which is held to 15.
      if (next == kPercussionChannel) ++next;
      channels[k] = std::min(next++, 15);
    } else {
      // Here k is below a voice count of at most 15, so k + 1 never passes channel 15.
      channels[k] = k < kPercussionChannel ? k : k + 1;
    }
  }
  return channels;
}

int SoundingKey(int voice, int row, int channel, int noteKey) {
  const int program = RoundHalfEven(Settings[si::VoiceProgram + voice - 1]);
  const bool mapped = ThisPlaybackEdition().MapNumberedDrumKeys && IsStaffLine(row) == 0 &&
                      channel == kPercussionChannel && Settings[si::VoiceDrumKey + voice - 1] == 1 &&
                      program >= kFirstPercussionKey && program <= kLastPercussionKey;
  // With program 38, a noteKey of 62 becomes 62 - 60 + 38 = 40.
  return mapped ? std::clamp(noteKey - kMiddleC + program, 0, 127) : noteKey;
}

void SendVoicePans() {
  BuildChannelMap();
  const int voices = std::clamp(Settings.Int(si::VoiceCount), 0, 16);
  for (int v = 0; v < voices; ++v) {
    // The pan fills the third byte of the message, above status and controller: pan 64 on channel
    // 2 packs to 0x400AB2.
    const int pan = std::clamp(RoundHalfEven(Settings[si::ChannelPan + v]), 0, 127);
    midiOutShortMsg(hMidiOut,
                    static_cast<std::uint32_t>(0xB0 + ChannelMap[v + 1] + 256 * kPanController + 65536 * pan));
  }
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

bool LoadInitialSettings(bool programs) {
  const SettingsSetEntry& e = SettingsSet[0];
  if (e.SetActive != 1) return false;
  ApplySetMetreTempoOctave(e);
  ApplySetVoiceTables(e, 20, programs);
  for (int i = 0; i < kDrumVoices; ++i)
    for (int s = kDrumSlotLo; s <= kDrumSlotHi; ++s) DrumMapAt(i, s) = e.DrumKey(s, i);
  return true;
}

void ApplyInitialSettings(int noPrograms) {
  // The load stands first in the condition, so the start values are applied even when noPrograms
  // suppresses the sending.
  if (LoadInitialSettings(noPrograms == 0) && noPrograms == 0) SendProgramChanges(1);
}

int ApplyBarSettingsSet(int column, int slot, int row, int mode, int lastProgramVoice) {
  if (!ScoreGrid.InRange(column, slot, row)) return 0;
  ScoreCell& cell = ScoreGrid.At(column, slot, row);
  // The start marker always selects the start values.
  if (column == FirstColumn && slot == kSlotBarLine && row == 0) cell.PlayLength = 0;
  // In a bar cell PlayLength holds the number of a set, not a duration.
  const int n = RoundHalfEven(cell.PlayLength);
  // Bars numbered past the table have no set of their own.
  if (!SettingsSetTable::Valid(n)) return 0;
  const SettingsSetEntry& e = SettingsSet[n];
  if (e.SetActive != 1) return 0;
  ApplySetMetreTempoOctave(e);
  const int voiceCount = Settings.Int(si::VoiceCount);
  const int rowVoice = voiceCount > 0 ? VoiceOfRow(row, voiceCount) : 0;
  const int lastVoice = mode == 3 || mode == 5 ? rowVoice : 20;
  ApplySetVoiceTables(e, lastVoice, true, lastProgramVoice);
  // Runs after the voice tables are in place, since the channels are derived from the drum flags
  // just copied.
  if (mode == 0) SendProgramChanges(rowVoice);
  if (mode == 5) VoiceChannel(rowVoice);
  return 1;
}

int SettingsSetStub(int, int, int) { return 0; }

void InstallPlaybackHooks() {
  // The hook passes voice 0 only to satisfy the signature: programs go out for all sixteen
  // indices, and the returned channel is dropped.
  Hooks.SendProgramChanges = [] { SendProgramChanges(0); };
}

}  // namespace lor
