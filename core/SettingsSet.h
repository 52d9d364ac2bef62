// The per-bar performance table: entry 0 is in force at the score start;
// a bar line whose PlayLength is n selects entry n.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace lor {

struct SettingsSetEntry {
  static constexpr int kVoices = 21;          // voices 0..20
  static constexpr int kDrumSlotLo = -3;      // drum map slots -3..44
  static constexpr int kDrumSlots = 48;

  std::int32_t SetActive = 0;      // 1 = carries its own values; only these are saved and applied
  std::int32_t InheritFrom = 0;    // inactive entry: the active entry in force before it
  std::int32_t SetMeterNumerator = 0;
  std::int32_t SetMeterDenominator = 0;
  std::int32_t SetTempo = 0;
  std::int32_t SetOctaveBase = 0;
  std::array<std::int32_t, kVoices> SetBeatAccent{};  // Settings[320] + i
  std::array<std::int32_t, kVoices> SetProgram{};     // Settings[360] + voice
  std::array<std::int32_t, kVoices> SetDrumKey{};     // Settings[740] + voice
  std::array<std::int32_t, kVoices> SetIsDrum{};      // Settings[700] + voice
  std::array<std::int32_t, kVoices> SetVolume{};      // Settings[940] + voice
  std::array<std::int32_t, kVoices> SetRowDefault{};  // Settings[1148] + voice
  // Drum key per (slot -3..44, voice 0..20), voice varying fastest.
  std::array<std::uint8_t, kDrumSlots * kVoices> SetDrumMap{};
  std::int32_t BarColumn = 0;
  std::int32_t BarSlot = 0;
  std::int32_t BarRow = 0;

  std::uint8_t& DrumKey(int slot, int voice) { return SetDrumMap[(slot - kDrumSlotLo) * kVoices + voice]; }
  std::uint8_t DrumKey(int slot, int voice) const { return SetDrumMap[(slot - kDrumSlotLo) * kVoices + voice]; }

  bool operator==(const SettingsSetEntry&) const = default;
};

class SettingsSetTable {
 public:
  static constexpr int kLast = 5000;  // entries 0..5000

  static constexpr bool Valid(int i) { return i >= 0 && i <= kLast; }
  SettingsSetEntry& operator[](int i) {
    Touch(i);
    return entries_[i];
  }
  const SettingsSetEntry& operator[](int i) const { return entries_[i]; }
  SettingsSetEntry& at(int i) {
    if (!Valid(i)) throw std::out_of_range("SettingsSet index");
    Touch(i);
    return entries_[i];
  }
  const SettingsSetEntry& at(int i) const {
    if (!Valid(i)) throw std::out_of_range("SettingsSet index");
    return entries_[i];
  }
  // Only entries handed out for writing can differ from an empty one: the
  // table (about 8 MB) is not written over where it was never touched,
  // which keeps a new score from paging in all of it.
  void Clear() {
    std::fill(entries_.begin(), entries_.begin() + touched_, SettingsSetEntry{});
    touched_ = 0;
  }

 private:
  void Touch(int i) { touched_ = std::max(touched_, i + 1); }

  std::array<SettingsSetEntry, kLast + 1> entries_{};
  int touched_ = 0;  // entries 0 .. touched_ - 1 may have been written
};

inline SettingsSetTable SettingsSet;

}  // namespace lor
