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

// The MIDI channel of every voice index 0..15 under the current voice
// count and percussion flags: percussion voices on channel 9, no other
// voice there.
std::array<int, 16> VoiceChannelTable();

// Rebuilds ChannelMap and sends every voice's program change on its
// channel. Returns the channel of the 0-based voice.
int SendProgramChanges(int voice);
// Rebuilds ChannelMap without sending anything.
int VoiceChannel(int voice);

// The metre, tempo and octave base of a set; its voice tables (beat
// accents, drum flags unless KeepDrumFlags, drum keys, volumes and, with
// programs, the instruments) for voices 0..lastVoice.
void ApplySetMetreTempoOctave(const SettingsSetEntry& set);
// Programs go to voices 0..lastProgramVoice only.
void ApplySetVoiceTables(const SettingsSetEntry& set, int lastVoice, bool programs,
                         int lastProgramVoice = SettingsSetEntry::kVoices - 1);
// The body both programs' ApplySettingsSet share: the set the bar cell's
// number selects (a bar past the table has none), applied as the mode
// asks; mode 5 works like 3 and then brings ChannelMap up to date.
int ApplyBarSettingsSet(int column, int slot, int row, int mode, int lastProgramVoice);
// Each program defines this: lornum/playback/PerformanceSettings.cpp, lorstaff/playback/PerformanceSettings.cpp.
// Copies the set of the bar cell into Settings when the set is marked used
// and returns 1, else 0. mode 0: the player (programs are sent); 1: the
// compilers and the first system's drawing; 3: drawing a bar cell (only the
// voices up to the row's own); 5: like 3, and the channels brought up to date.
int ApplySettingsSet(int column, int slot, int row, int mode);

// Applies the start values (set 0) when they are marked used; with
// noPrograms 0 also the programs, which are then sent.
void ApplyInitialSettings(int noPrograms);
// The same without a MIDI message: false when set 0 is not in use.
bool LoadInitialSettings(bool programs);

// The percussion keys of General MIDI, the drums a percussion voice's
// program names.
inline constexpr int kFirstPercussionKey = 35;
inline constexpr int kLastPercussionKey = 81;

// The key a note of the 1-based voice on the row sounds on the channel,
// the player's and the exported file's alike: on a numbered row of a
// percussion voice in drum-key mode 1, on the percussion channel, its
// degree moved onto the drum the voice's program names (a "1" of the
// middle octave sounds the program's key), where the program names one;
// else the note's own key. Scores of old versions bring percussion voices
// of program 0, whose notes so sound the drums of their own keys.
int SoundingKey(int voice, int row, int channel, int noteKey);

// Sends the stereo window's pan (controller 10) of every voice on its
// channel.
void SendVoicePans();
// The drawing's hook after the first bar's set: changes nothing.
int SettingsSetStub(int column, int slot, int row);

// Lets the score core send the programs again after reopening the output.
void InstallPlaybackHooks();

}  // namespace lor
