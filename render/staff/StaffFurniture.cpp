#include "render/staff/StaffFurniture.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "platform/TextCodec.h"
#include "render/Coordinates.h"
#include "render/PrintJob.h"
#include "render/VisibleRows.h"
#include "render/staff/BarRoom.h"
#include "render/staff/EndingLabel.h"
#include "render/staff/MarkRoom.h"
#include "render/staff/OctaveMark.h"
#include "render/staff/PieceEnd.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffSegno.h"
#include "render/staff/StaffStems.h"
#include "render/staff/StaffTarget.h"
#include "render/staff/StaffTuplet.h"

namespace lor {

namespace {

// The lines start a little right of the row's start and end a little left
// of its column bound (twips at 100 %).
constexpr double kLineStartInset = 30;
constexpr double kLineEndInset = 150;
// Layout option "显示速度": 0 when its box is ticked.
constexpr int kShowTempoOption = 1188;
constexpr double kTempoPoints = 11;
// The tempo mark's note against a note of the staff, and its stem in
// slots of that size: shorter than a staff note's, to keep the mark low.
constexpr double kTempoNoteSize = 0.7;
constexpr double kTempoStemSlots = 5;
// Twips between the tempo mark and the notes below it, and the marks
// below or beside it.
constexpr double kTempoClearance = 60;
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

// The top in twips of the fermatas, dynamics, wedges and segnos of the
// first shown row whose ink reaches under [left, right]; far below the page
// when none does.
double MarksTopUnder(double left, double right) {
  const std::int32_t row = GridRowOfDisplayRow(0);
  double top = StaffSegnosTop(0, left, right).value_or(1e9);
  for (std::int32_t column = FirstNoteColumn; column <= ColumnCount; ++column) {
    if (!ScoreGrid.InRange(column, kSlotOccupancy, row) || ScoreGrid.Get(column, kSlotOccupancy, row).SymbolCode == 0)
      continue;
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
      if (!IsRoomMark(ScoreGrid.Get(column, s, row).SymbolCode)) continue;
      if (const std::optional<InkBox> mark = RoomMarkInk(column, s, row, 0);
          mark && mark->right >= left && mark->left <= right)
        top = std::min(top, mark->top);
    }
  }
  return top;
}

// The top in twips of the notes of the first shown row in the columns
// under [left, right]: a stem up reaches its length above the highest head
// and a slot more for the flag or beam at its end, else the highest head
// reaches a slot above its own; an octave mark over a note, a fermata, a
// dynamic or a wedge over them, a tuplet's count above its notes, or a
// segno over a bar line, reaches higher still. Far below the page when there are none.
double NotesTopUnder(double left, double right) {
  const std::int32_t row = GridRowOfDisplayRow(0);
  const double headWidth = NoteHeadWidth(1.0);
  double top = MarksTopUnder(left, right);
  for (std::int32_t column = FirstNoteColumn; column <= ColumnCount; ++column) {
    const double x = ColumnToX(column, row);
    if (x - headWidth > right) break;
    if (!ScoreGrid.InRange(column, kSlotOccupancy, row)) continue;
    if (const std::optional<TupletTop> tuplet = StaffTupletTop(column, row, 0);
        tuplet && tuplet->right >= left && tuplet->left <= right)
      top = std::min(top, tuplet->top);
    if (x + headWidth < left) continue;
    top = std::min(top, ColumnNotesTop(column, row, 0));
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
      const std::int16_t code = ScoreGrid.Get(column, s, row).SymbolCode;
      if (IsStaffOctaveMarkCode(code) || IsOctaveLineCode(code)) top = std::min(top, OctaveMarkTop(code, column, s, row, 0));
    }
  }
  return top;
}

// Twips between the composer's line and an ending's bracket under it, or
// the ink of a fermata, a dynamic, a wedge (its lines' pens included) or a
// segno.
constexpr double kCreditOverBracket = 60;
constexpr double kCreditOverMarks = kCreditOverBracket;

// The top in twips of the ending brackets of the first shown row that
// reach under [left, right]; far below the page when none does.
double EndingBracketTopUnder(double left, double right) {
  return EndingBracketLineOver(GridRowOfDisplayRow(0), 0, left, right).value_or(1e9);
}

// How far right of its column a closing bar line's last line reaches
// (twips at 100 %): the staff lines of the piece's end stop there.
double ClosingBarReach(std::int16_t code) {
  switch (code) {
    case kCodeRepeatEnd: case kCodeFine: case kCodeDalSegno: case kCodeDaCapo: case kCodeFinalBar:
      return kClosingBarWidth;
    case kCodeRepeatStart: case kCodeEnding: case kCodeDoubleBar: case kCodeHeavyOpening:
      return 30;  // a second line 30 twips right
    case kCodeRepeatEndAndStart:
      return 75;
    default:
      return 0;
  }
}

}  // namespace

void DrawStaffLines(std::int32_t displayRow, std::optional<double> closingBarEnd) {
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  const double scale = StaffScale();
  const double left = ColumnToX(FirstColumn, row) + kLineStartInset * scale;
  // The lines stop short of the column after the last by as much of a
  // column as on the layout's paper, so they end at the row's last bar
  // line also on a sheet whose columns are wider.
  double right = ColumnToX(ColumnCount, row) - kLineEndInset * scale * SheetColumnStretch(row);
  if (closingBarEnd) {
    right = *closingBarEnd;
  } else if (const int end = PieceEndColumn(row); end != 0) {
    const std::int16_t code = ShownBarCode(ScoreGrid.Get(end, kSlotBarLine, row).SymbolCode, end, row);
    // The lines end where the closing bar ends, also where it stands at the
    // row's end, past the lines of a row that goes on.
    right = BarLineX(end, row) + ClosingBarReach(code) * scale;
  }
  const double middle = SlotToY(23, displayRow);
  StaffPen pen;
  for (int line = -2; line <= 2; ++line) {
    const double y = RoundHalfEven(middle + 2 * line * SlotHeight);
    DrawStaffLine(RoundHalfEven(left), y, RoundHalfEven(right), y);
  }
}

void DrawStaffTitleBlock() {
  const std::int32_t voices = VoicesPerSystem();
  if (Settings[kShowTitleOption] != 0 || Settings.Int(si::FirstShownRow) / voices >= 1) return;
  Surface& s = StaffSurface();
  const double scale = StaffScale();
  // The lines stay over the staves, which stay on the page: a line that
  // would run past their end moves left to end with them, and one wider
  // than the staves is drawn smaller to fit them.
  const double stavesStart = ColumnToX(FirstColumn, kTitleRow);
  const double stavesEnd = ColumnToX(ColumnCount, kTitleRow) - kLineEndInset * scale;
  const auto fitToStaves = [&](double points, double widest) {
    s.SetFontSize(points);
    if (widest > stavesEnd - stavesStart) s.SetFontSize(points * (stavesEnd - stavesStart) / widest);
  };
  const auto keptOnStaves = [&](double x, double width) {
    return RoundHalfEven(std::max(stavesStart, std::min(x, stavesEnd - width)));
  };
  s.SetFontName(TextFontFace);
  if (Settings[kShowAuthorsOption] == 0 && Settings.Int(si::FirstShownRow) == 0) {
    const bool composer = AuthorLineNamesSomeone(ComposerText, "作曲");
    const bool lyricist = AuthorLineNamesSomeone(LyricistText, "作词");
    s.SetFontSize(kAuthorPoints * FontScale * scale);
    const double widest = std::max(composer ? s.TextWidth(ComposerText) : 0.0, lyricist ? s.TextWidth(LyricistText) : 0.0);
    const double points = kAuthorPoints * FontScale * scale;
    fitToStaves(points, widest);
    const double x = keptOnStaves(ColumnToX(ColumnCount - 9, kTitleRow), std::min(widest, stavesEnd - stavesStart));
    const double spacing = Settings[si::NoteSpacing];
    // Both lines rise together as far as the composer's must to stand
    // clear of a first ending's bracket, a wedge, a fermata, a dynamic or a
    // segno below it.
    const double composerY = (spacing + ScoreTop + 2000) * scale;
    const double composerBottom = composerY + s.TextHeight(ComposerText);
    const double composerRight = x + s.TextWidth(ComposerText);
    const double bracketTop = EndingBracketTopUnder(x, composerRight);
    const double marksTop = MarksTopUnder(x, composerRight);
    // The marks are measured in their own fonts: the lines' font again.
    s.SetFontName(TextFontFace);
    fitToStaves(points, widest);
    const double lift = std::max({0.0, composerBottom + kCreditOverBracket * scale - bracketTop,
                                  composerBottom + kCreditOverMarks * scale - marksTop});
    if (composer) {
      s.SetCurrentX(x);
      s.SetCurrentY(RoundHalfEven(composerY - lift));
      s.Print(ComposerText);
    }
    if (lyricist) {
      s.SetCurrentX(x);
      s.SetCurrentY(RoundHalfEven((spacing + ScoreTop + 1750) * scale - lift));
      s.Print(LyricistText);
    }
  }
  const std::int32_t centre = RoundHalfEven((ColumnCount - FirstNoteColumn) / 2.0);
  const double bytes = static_cast<double>(Utf8ToGbk(ScoreTitle).size());
  s.SetFontSize(kTitlePoints * FontScale * scale);
  const double width = s.TextWidth(ScoreTitle);
  fitToStaves(kTitlePoints * FontScale * scale, width);
  s.SetCurrentX(keptOnStaves(
      ColumnToX(centre, kTitleRow) + (Settings[si::TitleOffset + 1] - kTitleByteWidth * bytes) * scale,
      std::min(width, stavesEnd - stavesStart)));
  s.SetCurrentY(RoundHalfEven((Settings[si::TitleOffset] + ScoreTop + 1120) * scale));
  s.Print(ScoreTitle);
}

void DrawTempoMark(const std::function<double(double left, double right)>& arcsTop) {
  if (Settings.Int(si::FirstShownRow) != 0 || Settings[kShowTempoOption] != 0) return;
  const double scale = StaffScale();
  const double fine = Settings[si::NoteSpacingFine];
  const double spacing = Settings[si::NoteSpacing];
  const double x = FractionalColumnToX(static_cast<float>(FirstNoteColumn + 0.8), 1) + scale * fine;
  const std::string tempo = "=" + std::to_string(SettingsSet[0].SetTempo);
  Surface& s = StaffSurface();
  const double textPoints = kTempoPoints * FontScale * scale;
  const double textX = x + (fine + 100) * scale;
  double textY = (spacing + 15) * scale + SlotToY(8, 0);
  const InkBox digits = GlyphInkTwips(s, TextFontFace, textPoints, '0');
  // The note is a small head standing on the digits' baseline with a stem
  // line of its own: the font's small note has a hairline stem that fades
  // to grey on the screen and leaves a dot before the number.
  const InkBox head = StaffGlyphInk(staff_glyph::kFilledHead, kTempoNoteSize);
  const double stemX = x + StemOffset(false, NoteHeadWidth(kTempoNoteSize), kTempoNoteSize);
  const double stemLength = kTempoStemSlots * SlotHeight * kTempoNoteSize;
  double headY = textY + digits.bottom - head.bottom;
  s.SetFontName(TextFontFace);
  s.SetFontSize(textPoints);
  const double right = textX + s.TextWidth(tempo);
  // The mark goes up as far as it must to stand clear of the stems and
  // heads of the first notes below it, and of a mark beside it (a wedge
  // starting just right of the number) as of one under it.
  const double bottom = std::max(headY + head.bottom, textY + digits.bottom);
  const double beside = kTempoClearance * scale;
  double below = std::min(NotesTopUnder(x + head.left, right), MarksTopUnder(x + head.left - beside, right + beside));
  if (arcsTop) below = std::min(below, arcsTop(x + head.left, right));
  const double lift = std::max(0.0, bottom + kTempoClearance * scale - below);
  headY -= lift;
  textY -= lift;
  DrawStaffGlyph(staff_glyph::kFilledHead, x, headY, kTempoNoteSize);
  {
    StaffPen pen;
    DrawStaffLine(stemX, headY, stemX, headY - stemLength);
  }
  s.SetFontName(TextFontFace);
  s.SetFontSize(textPoints);
  s.SetCurrentX(RoundHalfEven(textX));
  s.SetCurrentY(RoundHalfEven(textY));
  s.Print(tempo);
}

}  // namespace lor
