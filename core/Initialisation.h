// Start-up defaults, the new empty score, and the tables built once at start.
#pragma once

#include <array>
#include <cstdint>

#include "core/SettingsSet.h"

namespace lor {

// Each program defines these: lornum/core/Initialisation.cpp.
//
// Program-wide defaults, run once at start after the MIDI output is open.
void InitGlobals();
// A new, empty score with the score's own defaults; options survive.
void ResetScore();

// Both undo rings empty; undo and redo disabled.
void InitUndoStacks();
// The default percussion key of every (voice, slot) of DrumMap.
void InitDrumMap();

// Voices 0..16: volume 110, the given beat accent, program 0, no
// percussion, no drum key, no row default.
void SetDefaultVoiceSettings(int beatAccent);

// 4/4 with its beat accents and octave base 0 (the tempo is left alone).
void SetDefaultMeterAndAccents();

// Per-bar entry 0 takes the metre, tempo, octave base and the voices'
// accents, programs, drum flags and keys and volumes now in Settings.
SettingsSetEntry& CaptureStartVoiceSettings();

// Cursor hot spot and Lorfontw1 glyph per palette code, indexed code - 900.
struct SymbolGlyph {
  std::int32_t HotX = 0;
  std::int32_t HotY = 0;
  std::int32_t Glyph = 0;
};
class SymbolGlyphArray {
 public:
  static constexpr int kBase = 900;
  static constexpr int kLastCode = 1020;
  static constexpr bool Valid(int code) { return code >= kBase && code <= kLastCode; }
  // Codes outside the table read as an all-zero entry.
  SymbolGlyph operator[](int code) const { return Valid(code) ? entries_[code - kBase] : SymbolGlyph{}; }
  void Set(int code, SymbolGlyph g) { entries_.at(code - kBase) = g; }
  void Clear() { entries_.fill(SymbolGlyph{}); }

 private:
  std::array<SymbolGlyph, kLastCode - kBase + 1> entries_{};
};
inline SymbolGlyphArray SymbolGlyphTable;

// Index of the Toolbar1 control that carries the button "a" & n, n = -30..340.
class ToolbarKeyArray {
 public:
  static constexpr int kFirst = -30;
  static constexpr int kLast = 340;
  static constexpr bool Valid(int n) { return n >= kFirst && n <= kLast; }
  std::int32_t& operator[](int n) { return entries_.at(n - kFirst); }
  std::int32_t operator[](int n) const { return entries_.at(n - kFirst); }

 private:
  std::array<std::int32_t, kLast - kFirst + 1> entries_{};
};
inline ToolbarKeyArray ToolbarOfKey;

}  // namespace lor
