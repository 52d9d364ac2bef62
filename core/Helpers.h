// The helper library: duration and notation tests, message helpers, texts
// and glyph measuring. Tests return -1 for true and 0 for false.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ScoreTables.h"
#include "core/Settings.h"

namespace lor {

class Surface;
struct InkBox;

inline constexpr int kTrue = -1;
inline constexpr int kFalse = 0;

// ---- durations and voices ----

inline int VoiceCountNow() { return Settings.Int(si::VoiceCount); }
// Rows a system takes: the voice count, at least one (a score whose settings
// are not read yet has none).
inline int VoicesPerSystem() { return std::max(1, Settings.Int(si::VoiceCount)); }
// Voice of a row; rows above the score (negative) wrap to the voices from
// the end instead of indexing before the table.
inline int VoiceOfRow(int row, int voiceCount) {
  const int v = row % voiceCount;
  return v < 0 ? v + voiceCount : v;
}
inline std::uint8_t NotationOfVoice(int voice) { return VoiceNotation.at(static_cast<std::size_t>(voice)); }

// Each program defines this: lornum/core/Helpers.cpp,
// lorstaff/core/Helpers.cpp.
// Beats (quarter = 1) of the ValueCode of a cell; the row's notation
// decides the 64th (numbered rows count it as 1).
float DurationCodeToBeats(int column, int slot, int row);

// 1 numbered only (or nothing counted), 2 staff only, 3 mixed.
int ScoreNotationKind();
// Sets the notation of voices 0..15.
void ResetVoiceNotation(int notation);
// -1 when the row's voice is drawn as a staff; 0 while VoiceCount is 0.
int IsStaffLine(int row);
// -1 when two neighbouring rows 0..LastRow have voices of different notation.
int HasMixedNotation();
// Sharps (+) or flats (-) of the major key with index 0..11; nothing outside.
std::optional<int> KeySharpsFromTonic(int keyIndex);
// 1 for bar-line codes 4, 241..251, 253; 0 otherwise (252 too).
int IsBarLineCode(int code);

// ---- messages and windows ----

// Yes/No/Cancel question (style 563): 6 Yes, 7 No, 2 Cancel.
int AskYesNoCancel(const std::string& prompt, const std::string& title);

struct TopLevelWindow {
  std::uintptr_t handle = 0;
  bool hasParent = false;
  std::string title;
};
// First window without a parent whose non-empty title, compared in upper
// case, begins with (mode 0) or contains (mode 1) the text; 0 when none.
std::uintptr_t FindWindowByTitle(const std::vector<TopLevelWindow>& windows, const std::string& text, int mode);

// -1 when the system reports an internet connection; its flags and name
// come back in the arguments either way. 0 when nothing can tell.
int IsInternetConnected(int& flags, std::string& name);

// ---- texts ----

// The whole number a text starts with (leading blanks and a sign allowed),
// as a start-row box holds it; 0 when it starts with none.
int LeadingNumber(const std::string& text);
// Positions and lengths of the "~" field helpers count bytes of the UTF-8
// text, so they combine with std::string::substr.

std::string ReplaceExtension(const std::string& path, const std::string& extension);
// File title without folders and extension; "新曲(存盘取名)" for "".
std::string TitleFromPath(const std::string& path);
std::size_t TildeFieldPos(const std::string& text, const std::string& separator, int n);
long TildeFieldLen(const std::string& text, const std::string& separator, int a, int b);
// A bold or italic field of a text object: off when empty, "0", "假" or
// "false" in any letter case (old files and repairs write it lower-case).
bool TextStyleFlagOn(const std::string& field);
// "+" for a positive value, else "-", then |value| in the format ("0.00").
std::string SignedFormat(double value, const std::string& format);
// At most ten lines, each marker-stripped and ending in CR LF.
std::string NormaliseTextBlock(const std::string& text);
// "" for a line under 3 characters; drops two characters after a leading
// space, else one.
std::string StripLineMarker(const std::string& line);

// ---- glyph measuring ----

// Width in pixels of one character in the surface's current font: A + B + C
// for TrueType fonts, the plain character width otherwise.
int GlyphWidth(Surface& surface, std::uint8_t code);
// Height in twips of the one-character text in the face and size, set on
// the surface.
float GlyphHeight(Surface& surface, const std::string& face, double size, std::uint8_t code);
// Width in twips of one character in the face and size, set on the surface:
// pixels times the printer's twips per pixel, or 15 on pictures.
float GlyphWidthTwips(Surface& surface, const std::string& face, double size, std::uint8_t code);
// Ink of one character in the face and size, set on the surface: twips
// from the top-left of its text cell (pixels times the printer's twips per
// pixel, or 15 on pictures).
InkBox GlyphInkTwips(Surface& surface, const std::string& face, double size, std::uint8_t code);
// The same for a one-line text of single-byte characters, from the
// top-left of its text cell; all zero for an empty text.
InkBox TextInkTwips(Surface& surface, const std::string& face, double size, std::string_view text);
// Each program defines these: lornum/core/GlyphMeasure.cpp,
// lorstaff/core/GlyphMeasure.cpp.
// The same on the surface the edition measures on now (the print target
// while printing).
float GlyphHeight(const std::string& face, double size, std::uint8_t code);
float GlyphWidthTwips(const std::string& face, double size, std::uint8_t code);

}  // namespace lor
