#include "render/staff/StaffFurniture.h"

#include <algorithm>
#include <string>

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/ScoreTables.h"
#include "core/SettingsSet.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "platform/TextCodec.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffTarget.h"

namespace lor {

namespace {

// The lines start a little right of the row's start and end a little left
// of its column bound (twips at 100 %).
constexpr double kLineStartInset = 30;
constexpr double kLineEndInset = 150;
// Layout option "显示速度": 0 when its box is ticked.
constexpr int kShowTempoOption = 1188;
constexpr double kTempoPoints = 11;
// Layout options "显示曲名" and "显示词曲作者": 0 when ticked.
constexpr int kShowTitleOption = 1186;
constexpr int kShowAuthorsOption = 1187;
constexpr double kTitlePoints = 20;
constexpr double kAuthorPoints = 9;
// The title starts this many twips left of the centre column per byte of
// its double-byte text.
constexpr double kTitleByteWidth = 85;
// The composer and lyricist lines stand over column ColumnCount - 9 of the
// row the layout measures titles by.
constexpr int kTitleRow = 17;

// The text unless it is empty, "0" or the bare label.
bool ShowsAuthor(const std::string& text, const char* label) { return !text.empty() && text != "0" && text != label; }

}  // namespace

void DrawStaffLines(std::int32_t displayRow) {
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  const double scale = StaffScale();
  const double left = ColumnToX(FirstColumn, row) + kLineStartInset * scale;
  const double right = ColumnToX(ColumnCount, row) - kLineEndInset * scale;
  const double middle = SlotToY(23, displayRow);
  StaffPen pen;
  for (int line = -2; line <= 2; ++line) {
    const double y = RoundHalfEven(middle + 2 * line * SlotHeight);
    DrawStaffLine(RoundHalfEven(left), y, RoundHalfEven(right), y);
  }
}

void DrawStaffTitleBlock() {
  const std::int32_t voices = std::max(1, Settings.Int(si::VoiceCount));
  if (Settings[kShowTitleOption] != 0 || Settings.Int(si::FirstShownRow) / voices >= 1) return;
  Surface& s = StaffSurface();
  const double scale = StaffScale();
  s.SetFontName(TextFontFace);
  if (Settings[kShowAuthorsOption] == 0 && Settings.Int(si::FirstShownRow) == 0) {
    s.SetFontSize(kAuthorPoints * FontScale * scale);
    const double x = RoundHalfEven(ColumnToX(ColumnCount - 9, kTitleRow));
    const double spacing = Settings[si::NoteSpacing];
    if (ShowsAuthor(ComposerText, "作曲：")) {
      s.SetCurrentX(x);
      s.SetCurrentY(RoundHalfEven((spacing + ScoreTop + 2000) * scale));
      s.Print(ComposerText);
    }
    if (ShowsAuthor(LyricistText, "作词：")) {
      s.SetCurrentX(x);
      s.SetCurrentY(RoundHalfEven((spacing + ScoreTop + 1750) * scale));
      s.Print(LyricistText);
    }
  }
  const std::int32_t centre = RoundHalfEven((ColumnCount - FirstNoteColumn) / 2.0);
  const double bytes = static_cast<double>(Utf8ToGbk(ScoreTitle).size());
  s.SetFontSize(kTitlePoints * FontScale * scale);
  s.SetCurrentX(RoundHalfEven(ColumnToX(centre, kTitleRow) + (Settings[si::TitleOffset + 1] - kTitleByteWidth * bytes) * scale));
  s.SetCurrentY(RoundHalfEven((Settings[si::TitleOffset] + ScoreTop + 1120) * scale));
  s.Print(ScoreTitle);
}

void DrawTempoMark() {
  if (Settings.Int(si::FirstShownRow) != 0 || Settings[kShowTempoOption] != 0) return;
  const double scale = StaffScale();
  const double fine = Settings[si::NoteSpacingFine];
  const double spacing = Settings[si::NoteSpacing];
  const double x = FractionalColumnToX(static_cast<float>(FirstNoteColumn + 0.8), 1) + scale * fine;
  DrawStaffGlyph(staff_glyph::kTempoNote, x, scale * spacing + SlotToY(11, 0));
  Surface& s = StaffSurface();
  s.SetFontName(TextFontFace);
  s.SetFontSize(kTempoPoints * FontScale * scale);
  s.SetCurrentX(RoundHalfEven(x + (fine + 100) * scale));
  s.SetCurrentY(RoundHalfEven((spacing + 15) * scale + SlotToY(8, 0)));
  s.Print("=" + std::to_string(SettingsSet[0].SetTempo));
}

}  // namespace lor
