// The small per-score tables beside the grid, RowInfo and SettingsSet.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/ScoreLimits.h"

namespace lor {

// Notation of each voice 0..32: 1 numbered; 0 or 5 drawn as a staff.
inline std::array<std::uint8_t, 33> VoiceNotation{};

// Per voice, a copy of the DegreeBit of its head cell (a staff voice's
// clef); the head-cell writers copy its low byte into staff rows.
inline std::array<std::int32_t, 33> VoiceKeyCodes{};

// Lyrics: the text of row r is element r + 10 (rows -10..3000); verses are
// separated by carriage returns.
inline constexpr int kLyricRowOffset = 10;
inline std::array<std::string, kMaxRowIndex + kLyricRowOffset + 1> LyricTexts;
inline std::string& LyricsOfRow(int row) { return LyricTexts.at(row + kLyricRowOffset); }
inline bool LyricRowValid(int row) {
  return row + kLyricRowOffset >= 0 && row + kLyricRowOffset < static_cast<int>(LyricTexts.size());
}

// Instrument labels printed at the row start.
inline std::array<std::string, 40> VoiceLabels;

// Titles.
inline std::string ComposerText;
inline std::string LyricistText;
inline std::string ReservedTitleText;  // kept and saved, empty in new scores
inline std::string ScoreTitle;

// Whether a composer or lyricist line names someone: the new-score boxes
// start as the bare label ("作词:" or "作词："), which names nobody and is
// not printed. `word` is the label's word ("作词", "作曲").
inline bool AuthorLineNamesSomeone(const std::string& line, const std::string& word) {
  if (line.empty() || line == "0") return false;
  if (line.compare(0, word.size(), word) != 0) return true;
  std::string rest = line.substr(word.size());
  for (const std::string filler : {":", "：", " ", "　"})
    for (std::size_t at = rest.find(filler); at != std::string::npos; at = rest.find(filler)) rest.erase(at, filler.size());
  return !rest.empty();
}

// Rights notice, title and extra text written into exported MIDI files.
inline std::array<std::string, 3> MidiExportInfo;

// General MIDI percussion key per (voice 0..20, slot -3..44).
inline constexpr int kDrumVoices = 21;
inline constexpr int kDrumSlotLo = -3;
inline constexpr int kDrumSlotHi = 44;
inline std::array<std::array<std::uint8_t, kDrumSlotHi - kDrumSlotLo + 1>, kDrumVoices> DrumMap{};
inline std::uint8_t& DrumMapAt(int voice, int slot) { return DrumMap.at(voice).at(slot - kDrumSlotLo); }

// Pitch offsets per row, addressed as row + 1 (rows -1..kMaxRowIndex).
inline std::array<std::int32_t, kMaxRowIndex + 2> KeyOffset{};

// 1 after a Standard MIDI File import; saved in the score header.
inline std::int32_t ImportedFromMidi = 0;

// The next arc placed gets ArcPairCounter + 1; the reader raises it to the
// largest pair number it reads.
inline std::int32_t ArcPairCounter = 0;

// Layout values read with a score, indices 1180..1221.
class LayoutValueTable {
 public:
  static constexpr int kFirst = 1180;
  static constexpr int kLast = 1221;
  static constexpr bool Valid(int i) { return i >= kFirst && i <= kLast; }
  float& operator[](int i) { return values_.at(i - kFirst); }
  float operator[](int i) const { return values_.at(i - kFirst); }

 private:
  std::array<float, kLast - kFirst + 1> values_{};
};
inline LayoutValueTable LoadedLayoutValues;

}  // namespace lor
