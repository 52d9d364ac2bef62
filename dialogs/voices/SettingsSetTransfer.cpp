/*
 * Copies the voice window's values between the flat Settings array and one entry of the settings
 * table. Each per-voice table lies in Settings as kVoices consecutive numbers from a base index.
 * Drum keys live in DrumMap instead and move only on request.
 */
#include "dialogs/voices/SettingsSetTransfer.h"

#include <algorithm>

#include "core/ScoreTables.h"
#include "core/Settings.h"

namespace lor {

namespace {

constexpr int kVoices = SettingsSetEntry::kVoices;

void StoreTable(std::array<std::int32_t, kVoices>& table, int base) {
  for (int i = 0; i < kVoices; ++i) table[static_cast<std::size_t>(i)] = Settings.Int(base + i);
}

void LoadTable(const std::array<std::int32_t, kVoices>& table, int base) {
  for (int i = 0; i < kVoices; ++i) Settings[base + i] = static_cast<float>(table[static_cast<std::size_t>(i)]);
}

}  // namespace

void StoreSettingsSet(SettingsSetEntry& entry, bool withDrumMap) {
  entry.SetActive = 1;
  entry.SetMeterNumerator = Settings.Int(si::MeterNumerator);
  entry.SetMeterDenominator = Settings.Int(si::MeterDenominator);
  entry.SetTempo = Settings.Int(si::Tempo);
  entry.SetOctaveBase = Settings.Int(si::OctaveBase);
  StoreTable(entry.SetBeatAccent, si::BeatAccent);
  StoreTable(entry.SetProgram, si::VoiceProgram);
  StoreTable(entry.SetDrumKey, si::VoiceDrumKey);
  StoreTable(entry.SetIsDrum, si::VoiceIsDrum);
  StoreTable(entry.SetVolume, si::VoiceVolume);
  StoreTable(entry.SetRowDefault, si::VoiceRowDefault);
  // The entry keeps the drum keys it already had.
  if (!withDrumMap) return;
  // DrumKey takes the slot first, DrumMapAt the voice first; swapping the arguments would mix up
  // the grid.
  for (int v = 0; v < kVoices; ++v)
    for (int s = kDrumSlotLo; s <= kDrumSlotHi; ++s) entry.DrumKey(s, v) = DrumMapAt(v, s);
}

void LoadSettingsSet(const SettingsSetEntry& entry, bool withDrumMap) {
  Settings[si::MeterNumerator] = static_cast<float>(entry.SetMeterNumerator);
  Settings[si::MeterDenominator] = static_cast<float>(entry.SetMeterDenominator);
  Settings[si::Tempo] = static_cast<float>(entry.SetTempo);
  Settings[si::OctaveBase] = static_cast<float>(entry.SetOctaveBase);
  // The tables are written after the single values. Where a table's run reaches the index of one
  // of them, the table's element wins, so this order decides the result.
  LoadTable(entry.SetBeatAccent, si::BeatAccent);
  LoadTable(entry.SetProgram, si::VoiceProgram);
  LoadTable(entry.SetIsDrum, si::VoiceIsDrum);
  LoadTable(entry.SetDrumKey, si::VoiceDrumKey);
  LoadTable(entry.SetVolume, si::VoiceVolume);
  // An entry written without drum keys (a new score's start entry) holds
  // none; loading it would silence every drum slot.
  const bool hasDrumKeys =
      std::any_of(entry.SetDrumMap.begin(), entry.SetDrumMap.end(), [](std::uint8_t key) { return key != 0; });
  // DrumMap stays as it is in both cases.
  if (!withDrumMap || !hasDrumKeys) return;
  for (int v = 0; v < kVoices; ++v)
    for (int s = kDrumSlotLo; s <= kDrumSlotHi; ++s) DrumMapAt(v, s) = entry.DrumKey(s, v);
}

}  // namespace lor
