// The glyphs and lines of the staff drawing. A glyph of the music font is
// centred on the point where its symbol belongs: on the screen its box is
// copied from the glyph atlas, on the print target (and at any size other
// than the atlas's) the character is written in the font, so that both
// give the same picture.
#pragma once

#include <cstdint>

namespace lor {

class Surface;
struct InkBox;

inline constexpr const char* kStaffMusicFace = "Lorfontw1";

// Glyph codes of the music font that the staff drawers choose.
namespace staff_glyph {
inline constexpr std::int32_t kSharp = 51;
inline constexpr std::int32_t kFlat = 53;
inline constexpr std::int32_t kFermata = 56;
inline constexpr std::int32_t kFermataBelow = 139;     // turned over, under the notes
inline constexpr std::int32_t kSegno = 79;
inline constexpr std::int32_t kDot = 96;               // a note's augmentation dot
inline constexpr std::int32_t kStemDownQuarter = 128;  // 128..132: stem down, quarter to 64th
inline constexpr std::int32_t kStemUpQuarter = 134;    // 134..138: stem up, quarter to 64th
inline constexpr std::int32_t kHalfHead = 140;
inline constexpr std::int32_t kFilledHead = 141;
inline constexpr std::int32_t kWholeHead = 142;
inline constexpr std::int32_t kGraceSlash = 154;
inline constexpr std::int32_t kWholeRest = 155;        // 155..161: whole rest to 64th rest
inline constexpr std::int32_t kSixtyFourthRest = 161;
inline constexpr std::int32_t kOctaveDownText = 82;  // "8va"
inline constexpr std::int32_t kOctaveUpText = 97;    // "8vb"
inline constexpr std::int32_t kOctaveBassaText = 98; // "8ba"
inline constexpr std::int32_t kTrebleClef = 164;
inline constexpr std::int32_t kBassClef = 165;
inline constexpr std::int32_t kCClef = 166;
inline constexpr std::int32_t kPercussionClef = 167;
inline constexpr std::int32_t kPercussionBarsClef = 168;
}  // namespace staff_glyph

// Point size of the music font at a size factor (1, or 0.65 for grace
// notes).
double StaffMusicSize(double size = 1.0);

// Draws the glyph centred on (x, y) twips.
void DrawStaffGlyph(std::int32_t code, double x, double y, double size = 1.0);

// Advance width in twips of the glyph as DrawStaffGlyph draws it now.
double StaffGlyphWidth(std::int32_t code, double size = 1.0);

// The ink of the glyph as DrawStaffGlyph draws it now, in twips from the
// point it is centred on.
InkBox StaffGlyphInk(std::int32_t code, double size = 1.0);

// A straight line in twips, in the current pen of the staff surface.
void DrawStaffLine(double x1, double y1, double x2, double y2);

// Sets the staff surface's pen to a width given in screen pixels at 100 %:
// it follows the zoom, and on the printer it keeps its thickness on paper.
// The old width comes back when the object goes.
class StaffPen {
 public:
  explicit StaffPen(double screenPixels = 1.0);
  ~StaffPen();
  StaffPen(const StaffPen&) = delete;
  StaffPen& operator=(const StaffPen&) = delete;

 private:
  Surface& surface_;
  int saved_;
};

}  // namespace lor
