// Channels, instruments and the per-bar settings sets.
#pragma once

#include <array>
#include <cstdint>

#include "core/SettingsSet.h"

namespace lor {

// MIDI channel of each voice, entry v + 1 for the 0-based voice v.
// Channel 9 is the percussion channel.
inline std::array<std::int32_t, 17> ChannelMap{};

// 1 while the page printer runs the compiler: the settings operations then
// leave the percussion flags of the voices alone.
inline std::int32_t KeepDrumFlags = 0;

// Rebuilds ChannelMap and sends every voice's program change on its
// channel. Returns the channel of the 0-based voice.
int SendProgramChanges(int voice);
// Rebuilds ChannelMap without sending anything.
int VoiceChannel(int voice);

// The metre, tempo and octave base of a set; its voice tables (beat
// accents, drum flags unless KeepDrumFlags, drum keys, volumes and, with
// programs, the instruments) for voices 0..lastVoice.
void ApplySetMetreTempoOctave(const SettingsSetEntry& set);
void ApplySetVoiceTables(const SettingsSetEntry& set, int lastVoice, bool programs);
// Applies the start values (set 0) when they are marked used; with
// noPrograms 0 also the programs, which are then sent.
void ApplyInitialSettings(int noPrograms);
// The drawing's hook after the first bar's set: changes nothing.
int SettingsSetStub(int column, int slot, int row);

// Lets the score core send the programs again after reopening the output.
void InstallPlaybackHooks();

}  // namespace lor
