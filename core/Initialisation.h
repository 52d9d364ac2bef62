// Start-up defaults, the new empty score, and the tables built once at start.
#pragma once

#include <array>
#include <cstdint>

#include "core/SettingsSet.h"

namespace lor {

// Each program defines these: lornum/core/Initialisation.cpp,
// lorstaff/core/Initialisation.cpp.
//
// Program-wide defaults, run once at start after the MIDI output is open.
void InitGlobals();
// A new, empty score with the score's own defaults; options survive.
void ResetScore();

// The start's defaults that both editions set alike: the safety-copy
// interval, the keyboard window's and the conversion's values, the pans,
// empty recent lists, every voice's playing values (accent 120) and the
// percussion map.
void SetStartOptionDefaults();
// The jukebox's song buttons refreshed once (JukeboxMidiReset then 1), the
// program folder (PathVariants 25) and the help file.
void SetProgramPaths();

// Steps of a new score that both editions take alike. The texts: the
// MIDI-export texts and their kept copies, the titles, and the print
// offsets back to (0, 105). The tables: the first-line indent, the voice
// labels, the key offsets, the lyrics and the per-bar settings emptied,
// the voice dialog's bar scroll bar back at 0. The voices: playing values
// (accent 116), percussion map, 4/4 at tempo 100, the dialog's voice 0,
// centred pans, and per-bar entry 0 taking all of it.
void ClearScoreTexts();
void ClearScoreTables();
void SetNewScoreVoiceDefaults();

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
// The same, with the voices' row defaults and the percussion map: the
// whole start entry of a new score.
void CaptureStartSettings();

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
// The cursor glyphs of the symbol tools (973..977, 1001..1020), the same
// in both editions.
void FillSymbolGlyphTable();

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
// The toolbar of every key by its number's range: -30..-20 on 32, -19..-10
// on 31, -9..0 on 30, 1..24 on 0, 25..48 on 1, 49..72 on 2, then 20 keys
// to a toolbar from 3 on (73..100 on 2 or 3 by that rule). Each edition
// then moves its own buttons that sit elsewhere.
void FillToolbarOfKeyByRanges();

}  // namespace lor
