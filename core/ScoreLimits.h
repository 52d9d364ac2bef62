// Bounds that every per-row table is sized for. Values read from files or
// typed by the user are checked against these before use.
#pragma once

namespace lor {

// Rows run up to LastRow + 16; every per-row table (RowInfo, LyricTexts,
// KeyOffset) reaches row 3000.
inline constexpr int kMaxRowIndex = 3000;
inline constexpr int kMaxLastRow = kMaxRowIndex - 16;
inline constexpr int kMaxVoiceCount = 16;

}  // namespace lor
