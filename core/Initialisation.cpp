#include "core/Initialisation.h"

#include "core/CoreHooks.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"

namespace lor {

namespace {

constexpr int kVoiceDefaultsLast = 16;  // per-voice blocks are set for voices 0..16

}  // namespace

void SetDefaultVoiceSettings(int beatAccent) {
  for (int v = 0; v <= kVoiceDefaultsLast; ++v) {
    Settings[si::VoiceVolume + v] = 110;
    Settings[si::BeatAccent + v] = static_cast<float>(beatAccent);
    Settings[si::VoiceProgram + v] = 0;
    Settings[si::VoiceIsDrum + v] = 0;
    Settings[si::VoiceDrumKey + v] = 0;
    Settings[si::VoiceRowDefault + v] = 0;
  }
}

void SetDefaultMeterAndAccents() {
  Settings[si::MeterNumerator] = 4;
  Settings[si::MeterDenominator] = 4;
  Settings[si::BeatAccent + 0] = 120;
  Settings[si::BeatAccent + 1] = 100;
  Settings[si::BeatAccent + 2] = 110;
  Settings[si::BeatAccent + 3] = 90;
  Settings[si::OctaveBase] = 0;
}

SettingsSetEntry& CaptureStartVoiceSettings() {
  SettingsSetEntry& e = SettingsSet[0];
  e.SetActive = 1;
  e.SetMeterNumerator = Settings.Int(si::MeterNumerator);
  e.SetMeterDenominator = Settings.Int(si::MeterDenominator);
  e.SetTempo = Settings.Int(si::Tempo);
  e.SetOctaveBase = Settings.Int(si::OctaveBase);
  for (int v = 0; v < SettingsSetEntry::kVoices; ++v) {
    e.SetBeatAccent[v] = Settings.Int(si::BeatAccent + v);
    e.SetProgram[v] = Settings.Int(si::VoiceProgram + v);
    e.SetDrumKey[v] = Settings.Int(si::VoiceDrumKey + v);
    e.SetIsDrum[v] = Settings.Int(si::VoiceIsDrum + v);
    e.SetVolume[v] = Settings.Int(si::VoiceVolume + v);
  }
  return e;
}

void InitUndoStacks() {
  RunHook(Hooks.RecreateUndoRings);
  if (Hooks.SetUndoRedoEnabled) Hooks.SetUndoRedoEnabled(false, false);
}

void InitDrumMap() {
  static constexpr std::uint8_t kMiddleKeys[] = {49, 59, 51, 42, 50, 48, 47, 38, 45,
                                                 43, 41, 36, 44, 77, 56, 33, 57};
  for (int v = 0; v <= kVoiceDefaultsLast; ++v) {
    for (int s = kDrumSlotLo; s <= kDrumSlotHi; ++s) DrumMapAt(v, s) = 35;
    for (int i = 0; i < 17; ++i) DrumMapAt(v, 15 + i) = kMiddleKeys[i];
  }
}
}  // namespace lor
