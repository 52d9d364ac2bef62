#pragma once
// Makes the music fonts and the Chinese text faces available to Qt.
#include <filesystem>
#include <string_view>

namespace lor {

// Adds Lorfontw1.ttf, Lorfontw2.ttf and Lorfontw3.ttf from `folder` to the
// application's fonts. Faces already known (installed on the system or added
// before) are not added again. Returns false when a file is missing or
// unreadable; the fonts that could be added stay added and the program goes
// on, drawing those symbols in whatever face Qt substitutes.
bool RegisterMusicFonts(const std::filesystem::path& folder);

// True when Qt knows a font family of exactly this name (case-sensitive),
// installed on the system or added by the application.
bool FontFaceInstalled(std::string_view face);

// True when text in this face draws in the face itself or in an installed
// face it is substituted by (as MapChineseFaces sets up for "宋体" and
// "黑体"): the check a score's font faces go through.
bool FontFaceAvailable(std::string_view face);

// Adds one font file to the application's fonts. False when the file is
// missing or is not a font Qt can read.
bool AddFontFile(const std::filesystem::path& file);

// Lets the faces "宋体" and "黑体" (and their Latin names "SimSun" and
// "SimHei") resolve to installed CJK fonts: "宋体" to a Song (Ming) face,
// "黑体" to a sans face, each to any CJK font when none of its style is
// installed. Does nothing when no CJK font is installed, so text falls back
// to Qt's default face.
void MapChineseFaces();

}  // namespace lor
