// Marks at the notes as both programs draw them, on the screen at 100 % and
// 200 % and on paper, read from the pixels alone. A fermata or a dynamic
// written over or under a numbered note stands a blank clear of its digit,
// its underlines, its octave dots (twice as far from a dot, so that the
// fermata's own dot never reads as one more octave dot), the notes beside
// it and the verse under it; a fermata under its note is turned over. On a
// staff a fermata under a B flat stands clear of the next eighth's flag, a
// p clear of the stem pointing at it, the tempo mark clear of a p under it
// and of a wedge beside it, the composer's line clear of a crescendo under
// it, a diminuendo under low notes clear of their heads and of the verse
// under it, and an ending's "2." clear of the stem under it; a wedge keeps
// its blank also in the thicker pen its lines have on Lorstaff's paper and
// enlarged pages.
//
// A mark is found as the ink it adds: the page drawn with it and without
// it, the verse and the page's texts (tempo, piece header, composer) left
// out of both, as none of them moves the mark. The page with everything
// then holds no other ink within the blank round the mark.
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "render/Coordinates.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffGlyphs.h"
#include "tests/render/AddedInk.h"
#include "tests/render/FirstPageDrawings.h"
#include "tests/render/LyricInk.h"
#include "tests/render/MarkInk.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"
#include "tests/render/TitledPiece.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using test::Drawing;
using test::DrawnPage;
using test::kDrawings;
using test::PixelBox;

RenderSession& Session() { return test::PageSession(); }

using test::DarkInk;
using test::VerseUnder;

// Layout options: 0 shows, 1 hides.
constexpr int kShowMetre = 1184, kShowTitle = 1186, kShowAuthors = 1187, kShowTempo = 1188, kShowKey = 1189;

// The verse, the tempo mark, the piece header and the composer's and
// lyricist's lines, shown or not; the marks' editing labels, which the
// screen shows beside them and paper leaves out, never.
void ShowTexts(bool shown) {
  for (const int option : {kShowMetre, kShowAuthors, kShowTempo, kShowKey}) Settings[option] = shown ? 0 : 1;
  Settings[kShowTitle] = 0;
  Settings[si::HideControlMarks] = 1;
  if (!shown)
    for (int row = 0; row < 8; ++row) LyricsOfRow(row).clear();
}

void PutMark(int column, int slot, int row, std::int16_t code) {
  ScoreGrid.At(column, slot, row).SymbolCode = code;
  ScoreGrid.At(column, slot, row).CellText.clear();
  test::CountPlaced(column, row);
}

// A mark's score: its grid cells, with the mark or without it, and with
// the verse and the page's texts or without them.
using BuildScore = std::function<void(bool mark, bool texts)>;

using test::AddedInk;

// Where a case's mark stands on the first row: its columns, and the slot
// of the notes it is written by.
struct MarkSpot {
  int first, last, noteSlot;
  bool below;
  // Slots of blank kept towards the notes beyond the three pixels (at
  // 100 %) kept all round: more from an octave dot, a staff space and a
  // half in all.
  double extraBlankSlots = 0;
};

struct MarkDrawings {
  DrawnPage all, alone, without;
  // Twips down to the top of the second row's staff, the highest of the
  // pages with the mark alone and without it: a mark's room may move it.
  double nextRowTop = 0;
};

MarkDrawings DrawCase(const BuildScore& build, const Drawing& d, const std::string& name) {
  MarkDrawings pages;
  build(true, true);
  pages.all = test::DrawFirstPage(Session(), d, 3, name);
  build(true, false);
  pages.alone = test::DrawFirstPage(Session(), d, 3, name + "_alone");
  pages.nextRowTop = SlotToY(kSlotStaffTopLine, 1);
  build(false, false);
  pages.without = test::DrawFirstPage(Session(), d, 3, name + "_without");
  pages.nextRowTop = std::min<double>(pages.nextRowTop, SlotToY(kSlotStaffTopLine, 1));
  return pages;
}

// Any ink, down to the faintest grey, that the page's texts add within an
// area: the page with everything against the page without its texts.
int TextInkNear(const MarkDrawings& pages, const PixelBox& area) {
  const auto inked = [](const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return std::max({qRed(p), qGreen(p), qBlue(p)}) < 224;
  };
  const QImage& all = pages.all.picture;
  int ink = 0;
  for (int y = std::max(0, area.top); y <= std::min(area.bottom, all.height() - 1); ++y)
    for (int x = std::max(0, area.left); x <= std::min(area.right, all.width() - 1); ++x)
      if (inked(all, x, y) && !inked(pages.alone.picture, x, y)) ++ink;
  return ink;
}

// The mark stands on its side of its notes with a blank round it that no
// other ink enters, on the page with everything, and a wider blank towards
// the notes where it asks for one.
void ExpectMarkAlone(const MarkDrawings& pages, const MarkSpot& at) {
  const DrawnPage& page = pages.alone;
  const auto px = [&](double twips) { return static_cast<int>(page.Px(twips)); };
  const double column = ColumnToX(FirstNoteColumn + 1, 0) - ColumnToX(FirstNoteColumn, 0);
  // Over the first row, down to a staff space over the next row's staff.
  const PixelBox area{px(ColumnToX(at.first, 0) - 3 * column), px(SlotToY(kSlotFirstMusic - 6, 0)),
                      px(ColumnToX(at.last, 0) + 3 * column), px(pages.nextRowTop - 2 * SlotHeight)};
  if (pages.all.picture.size() != page.picture.size() || pages.without.picture.size() != page.picture.size()) {
    ADD_FAILURE() << "the three drawings differ in size";
    return;
  }
  AddedInk mark(page.picture, pages.without.picture, area);
  if (mark.Empty()) {
    ADD_FAILURE() << "no mark drawn";
    return;
  }
  const int blank = static_cast<int>(page.Px(45) + 0.5);
  EXPECT_EQ(mark.ForeignIn(pages.all.picture, mark.Box().Grown(blank)), 0)
      << "other ink within the blank round the mark (" << mark.Box().left << "," << mark.Box().top << ")-("
      << mark.Box().right << "," << mark.Box().bottom << ")";
  // The page's texts (the tempo mark, the composer's line) keep the blank
  // they rise by over a mark, 60 twips, with their faint grey edges too.
  const int textBlank = static_cast<int>(page.Px(60) + 0.5);
  EXPECT_EQ(TextInkNear(pages, mark.Box().Grown(textBlank)), 0) << "the edge of a text within the blank round the mark";
  const int note = px(SlotToY(at.noteSlot, 0));
  if (at.below)
    EXPECT_GT(mark.Box().top, note) << "the mark stands under its note";
  else
    EXPECT_LT(mark.Box().bottom, note) << "the mark stands over its note";
  if (at.extraBlankSlots > 0) {
    // Up or down from the mark, towards its note's dots.
    PixelBox wider = mark.Box();
    const int reach = blank + px(at.extraBlankSlots * SlotHeight);
    (at.below ? wider.top : wider.bottom) += at.below ? -reach : reach;
    EXPECT_EQ(mark.ForeignIn(pages.without.picture, wider), 0) << "an octave dot within the wider blank";
  }
}

// A fermata is turned over under its notes: its dot towards them.
void ExpectFermataFacesItsNotes(const MarkDrawings& pages, const MarkSpot& at, int slot) {
  const DrawnPage& page = pages.alone;
  const test::InkPieces pieces(page.picture, DarkInk);
  const InkBox glyph = StaffGlyphInk(staff_glyph::kFermata);
  const auto fermata = test::FermataNear(pieces, page.Px(ColumnToX(at.first, 0)), page.Px(SlotToY(slot, 0)),
                                         page.Px(glyph.right - glyph.left), page.Px(10 * SlotHeight));
  ASSERT_TRUE(fermata) << "an arc and its dot";
  EXPECT_EQ(fermata->DotUnderArc(pieces), !at.below);
}

// ---- numbered notes

enum class Where { RowStart, Middle, RowEnd };

struct NumberedCase {
  const char* name;
  std::int16_t mark;  // its code
  int offset;         // the slots from the digit it is written at, negative above
  int octave;         // the note's octave dots, negative below
  std::uint8_t value; // ValueCode: 12 a quarter, 24 an eighth under its underline
  Where where;
  bool neighbours;    // notes with the same dots in the columns either side
};

constexpr std::int16_t kP = 1030, kF = 1029, kMf = 1033;

constexpr NumberedCase kNumberedCases[] = {
    {"fermata under a low 5 over the verse", kCodeFermata, 6, -1, 12, Where::Middle, true},
    {"fermata under an eighth two octaves down", kCodeFermata, 6, -2, 24, Where::RowStart, false},
    {"fermata under a low eighth at the row's end", kCodeFermata, 5, -1, 24, Where::RowEnd, true},
    {"fermata over a high 5", kCodeFermata, -6, 1, 12, Where::RowEnd, true},
    {"fermata over an eighth two octaves up", kCodeFermata, -5, 2, 24, Where::Middle, false},
    {"p under a tenor's low 5 over the verse", kP, 3, -1, 12, Where::Middle, true},
    {"f under a low eighth", kF, 4, -1, 24, Where::RowEnd, false},
    {"p under an eighth two octaves down", kP, 3, -2, 24, Where::RowStart, true},
    {"mf over a high 5", kMf, -3, 1, 12, Where::RowStart, false},
    {"f over two dots", kF, -4, 2, 12, Where::Middle, true},
    {"p under an eighth without dots", kP, 3, 0, 24, Where::Middle, true},
};

int NoteColumn(Where where) {
  switch (where) {
    case Where::RowStart: return FirstNoteColumn;
    case Where::Middle: return FirstNoteColumn + 12;
    case Where::RowEnd: return ColumnCount - 2;
  }
  return FirstNoteColumn;
}

void BuildNumberedCase(const NumberedCase& k, bool mark, bool texts) {
  test::NewNumberedScore();
  SettingsSet[0].SetTempo = 84;
  const int column = NoteColumn(k.where);
  std::vector<int> columns{column};
  if (k.neighbours) {
    if (column - 2 >= FirstNoteColumn) columns.insert(columns.begin(), column - 2);
    if (column + 2 <= ColumnCount - 2) columns.push_back(column + 2);
  }
  for (int c : columns) {
    test::PutNote(c, 0, {5, k.value});
    if (k.octave != 0) test::PutOctave(c, 0, k.octave);
  }
  test::PutBar(ColumnCount - 1, 0);
  LyricsOfRow(0) = VerseUnder(columns);
  if (mark) PutMark(column, 23 + k.offset, 0, k.mark);
  ShowTexts(texts);
}

TEST(NumberedMarkClearance, AMarkKeepsItsBlankFromOctaveDotsUnderlinesNeighboursAndTheVerse) {
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.name);
    int n = 0;
    for (const NumberedCase& k : kNumberedCases) {
      SCOPED_TRACE(k.name);
      const MarkDrawings pages = DrawCase([&k](bool mark, bool texts) { BuildNumberedCase(k, mark, texts); }, d,
                                          "numbered_mark_" + std::to_string(++n));
      const int column = NoteColumn(k.where);
      const bool dots = (k.offset > 0) == (k.octave < 0) && k.octave != 0;
      const MarkSpot at{column, column, 23, k.offset > 0, dots ? 0.75 : 0.0};
      ExpectMarkAlone(pages, at);
      if (k.mark == kCodeFermata) ExpectFermataFacesItsNotes(pages, at, 23 + k.offset);
    }
  }
}

// ---- staff notes

constexpr int kUpperMelody = 2, kLowerMelody = 1;
constexpr std::uint8_t kEighth = 24, kQuarter = 12;

// A staff of one voice, in 4/4 at 84 to the quarter, with the piece's title,
// composer and lyricist.
void NewStaffPiece(bool texts) {
  test::NewTitledPiece(false);
  ShowTexts(texts);
}

struct StaffCase {
  const char* name;
  BuildScore build;
  MarkSpot at;
  int fermataSlot = 0;  // the fermata's written slot; 0 for other marks
};

// The stems of a lower melody point down: under a B flat on the middle
// line the next eighth's stem, a column on and lower still, reaches under
// the fermata with its flag; the eighth before it too.
void FermataByFlags(bool mark, bool texts, bool before) {
  NewStaffPiece(texts);
  const int c = FirstNoteColumn + 8;
  if (before) test::PutStaffChord(c - 1, 0, {{26, kEighth, 0, 0, 1, kLowerMelody}});
  test::PutStaffChord(c, 0, {{23, kEighth, 0, -1, 1, kLowerMelody}});
  test::PutStaffChord(c + 1, 0, {{25, kEighth, 0, 0, 1, kLowerMelody}});
  test::PutStaffChord(c + 3, 0, {{24, kQuarter, 0, 0, 1, kLowerMelody}});
  test::PutBar(c + 6, 0);
  if (mark) PutMark(c, 30, 0, kCodeFermata);
}

// A p clicked under a C on the stem pointing down at it.
void DynamicOnAStem(bool mark, bool texts) {
  NewStaffPiece(texts);
  const int c = FirstNoteColumn + 10;
  test::PutStaffChord(c, 0, {{22, kQuarter}});
  test::PutStaffChord(c + 3, 0, {{21, kQuarter}});
  test::PutBar(c + 6, 0);
  if (mark) PutMark(c, 28, 0, kP);
}

// A p over the first note, where the tempo mark stands.
void DynamicUnderTheTempo(bool mark, bool texts) {
  NewStaffPiece(texts);
  test::PutStaffChord(FirstNoteColumn, 0, {{25, kQuarter}});
  test::PutStaffChord(FirstNoteColumn + 3, 0, {{24, kQuarter}});
  test::PutBar(FirstNoteColumn + 6, 0);
  if (mark) PutMark(FirstNoteColumn, 14, 0, kP);
}

// A wedge over the first bar that starts just right of the tempo mark's
// number: over high notes (a crescendo) or over notes in the staff (a
// diminuendo); the layout's fine spacing (twips) moves the number right
// towards it.
void WedgeBesideTheTempo(bool mark, bool texts, bool high, int fine) {
  NewStaffPiece(texts);
  Settings[si::NoteSpacingFine] = static_cast<float>(fine);
  for (int c = FirstNoteColumn; c <= FirstNoteColumn + 10; c += 2)
    test::PutStaffChord(c, 0, {{(high ? 15 : 21) + (c / 2) % 4, kQuarter}});
  test::PutBar(FirstNoteColumn + 12, 0);
  if (mark) {
    PutMark(FirstNoteColumn + 2, 12, 0, high ? kCodeOpeningWedgeStart : kCodeClosingWedgeStart);
    PutMark(FirstNoteColumn + 10, 12, 0, high ? kCodeOpeningWedgeEnd : kCodeClosingWedgeEnd);
  }
}

// A crescendo over high notes in the last bar of the first system, under
// the composer's line.
void CrescendoUnderTheComposer(bool mark, bool texts) {
  NewStaffPiece(texts);
  for (int c = ColumnCount - 10; c <= ColumnCount - 4; c += 2) test::PutStaffChord(c, 0, {{15, kQuarter}});
  test::PutBar(ColumnCount - 2, 0);
  if (mark) {
    PutMark(ColumnCount - 10, 12, 0, kCodeOpeningWedgeStart);
    PutMark(ColumnCount - 4, 12, 0, kCodeOpeningWedgeEnd);
  }
}

// A diminuendo under low notes, their stems up, and over the verse under
// them: its upper line keeps the blank from the heads and ledger lines,
// its lower line from the verse.
void DiminuendoOverTheVerse(bool mark, bool texts) {
  NewStaffPiece(texts);
  const int c = FirstNoteColumn + 14;
  std::vector<int> columns;
  for (int k = 0; k < 4; ++k) {
    test::PutStaffChord(c + 2 * k, 0, {{30 - k % 2, kQuarter}});
    columns.push_back(c + 2 * k);
  }
  test::PutBar(c + 8, 0);
  if (texts) LyricsOfRow(0) = VerseUnder(columns);
  if (mark) {
    PutMark(c, 33, 0, kCodeClosingWedgeStart);
    PutMark(c + 6, 33, 0, kCodeClosingWedgeEnd);
  }
}

// A crescendo over the chords of a numbered row's last bar, under the
// composer's line.
void CrescendoOverDigitsUnderTheComposer(bool mark, bool texts) {
  test::NewNumberedScore();
  SettingsSet[0].SetTempo = 84;
  ScoreTitle = "晚歌";
  ComposerText = "作曲：林泉";
  LyricistText = "作词：江月";
  for (int c = ColumnCount - 10; c <= ColumnCount - 4; c += 2) {
    test::PutNote(c, 0, {1, kQuarter});
    test::PutNote(c, 0, {3, kQuarter, 0, 0, 0, "", 17});
    test::PutNote(c, 0, {5, kQuarter, 0, 0, 0, "", 11});
  }
  test::PutBar(ColumnCount - 2, 0);
  if (mark) {
    PutMark(ColumnCount - 10, 12, 0, kCodeOpeningWedgeStart);
    PutMark(ColumnCount - 4, 12, 0, kCodeOpeningWedgeEnd);
  }
  ShowTexts(texts);
}

// A fermata over a high note, or over a chord of digits, under the
// composer's line: the line rises over it on paper as on the screen.
void FermataUnderTheComposer(bool mark, bool texts, bool digits) {
  if (digits)
    test::NewTitledPiece(true);
  else
    NewStaffPiece(texts);
  test::PutNotesUnderTheComposer(digits);
  test::PutBar(ColumnCount - 2, 0);
  if (mark) PutMark(ColumnCount - 6, digits ? 11 : 8, 0, kCodeFermata);
  ShowTexts(texts);
}

// A second ending over notes whose stems point up through its "2.".
void SecondEndingOverStems(bool mark, bool texts) {
  NewStaffPiece(texts);
  const int c = FirstNoteColumn + 6;
  for (int k = 0; k < 4; ++k) test::PutStaffChord(c + 2 * k, 0, {{25 - k % 2, kQuarter, 0, 0, 1, kUpperMelody}});
  test::PutBar(c + 8, 0, kCodeFinalBar);
  if (mark) {
    PutMark(c, kSlotJumpMark, 0, kCodeJumpMark);
    ScoreGrid.At(c, kSlotJumpMark, 0).CellText = "2.";
    PutMark(c + 8, kSlotJumpMark, 0, kCodeJumpTarget);
  }
}

std::vector<StaffCase> StaffCases() {
  const int fermata = FirstNoteColumn + 8, stem = FirstNoteColumn + 10, ending = FirstNoteColumn + 6;
  const int diminuendo = FirstNoteColumn + 14;
  std::vector<StaffCase> cases{
      {"fermata under a B flat by the next eighth's flag",
       [](bool m, bool t) { FermataByFlags(m, t, false); }, {fermata, fermata, 23, true}, 30},
      {"fermata under a B flat between two flagged eighths",
       [](bool m, bool t) { FermataByFlags(m, t, true); }, {fermata, fermata, 23, true}, 30},
      {"p on the stem pointing at it", DynamicOnAStem, {stem, stem, 22, true}},
      {"p under the tempo mark", DynamicUnderTheTempo, {FirstNoteColumn, FirstNoteColumn, 25, false}},
      {"crescendo under the composer's line", CrescendoUnderTheComposer, {ColumnCount - 10, ColumnCount - 4, 15, false}},
      {"crescendo over digits under the composer's line", CrescendoOverDigitsUnderTheComposer,
       {ColumnCount - 10, ColumnCount - 4, 23, false}},
      {"diminuendo under low notes over the verse", DiminuendoOverTheVerse,
       {diminuendo, diminuendo + 6, 30, true}},
      {"second ending over stems", SecondEndingOverStems, {ending, ending + 8, 20, false}},
      {"fermata over a high note under the composer's line",
       [](bool m, bool t) { FermataUnderTheComposer(m, t, false); }, {ColumnCount - 6, ColumnCount - 6, 14, false},
       8},
      {"fermata over digits under the composer's line", [](bool m, bool t) { FermataUnderTheComposer(m, t, true); },
       {ColumnCount - 6, ColumnCount - 6, 17, false}, 11},
  };
  // The number ends a little further left or right of the wedge's start
  // with each step of the fine spacing.
  for (const int fine : {0, 5, 10, 15, 20}) {
    cases.push_back({"crescendo over high notes beside the tempo mark",
                     [fine](bool m, bool t) { WedgeBesideTheTempo(m, t, true, fine); },
                     {FirstNoteColumn + 2, FirstNoteColumn + 10, 15, false}});
    cases.push_back({"diminuendo beside the tempo mark",
                     [fine](bool m, bool t) { WedgeBesideTheTempo(m, t, false, fine); },
                     {FirstNoteColumn + 2, FirstNoteColumn + 10, 21, false}});
  }
  return cases;
}

TEST(StaffMarkClearance, FermatasDynamicsWedgesAndEndingsKeepTheirBlankFromStemsFlagsAndThePagesTexts) {
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.name);
    int n = 0;
    for (const StaffCase& k : StaffCases()) {
      SCOPED_TRACE(k.name + std::string(" (") + std::to_string(n + 1) + ")");
      Session();
      const MarkDrawings pages = DrawCase(k.build, d, "staff_mark_" + std::to_string(++n));
      // The layout's fine spacing is the program's, which no new score
      // resets.
      Settings[si::NoteSpacingFine] = 0;
      ExpectMarkAlone(pages, k.at);
      if (k.fermataSlot != 0) ExpectFermataFacesItsNotes(pages, k.at, k.fermataSlot);
    }
  }
}

}  // namespace
}  // namespace lor
