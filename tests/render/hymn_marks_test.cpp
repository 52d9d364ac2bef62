// The fermatas and wedges of a hymn (tests/render/fixtures/hymn_marks.mus)
// as both programs draw them, on the screen at 100 % and 200 % and on
// paper, read from the pixels alone: a fermata written under its notes is
// turned over, its dot towards them; every fermata stands alone, a blank
// round it, clear of the other fermatas, the verse, the ending's "2." and
// the next system; a fermata facing the next system keeps two staff spaces
// from that system's; and a wedge clicked at one height opens to a readable
// width, the crescendo to the right and the diminuendo to the left, clear of
// the verse and of the stems. The same on a row of numbered notation.
#include <QImage>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "render/Coordinates.h"
#include "render/RedrawState.h"
#include "render/staff/StaffGlyphs.h"
#include "tests/platform/PictureInk.h"
#include "tests/render/FirstPageDrawings.h"
#include "tests/render/MarkInk.h"
#include "tests/render/ReferenceScores.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;
using test::Drawing;
using test::DrawnPage;
using test::kDrawings;

RenderSession& Session() {
  static RenderSession session(MusicFontFolder(fs::path(LOR_BINARY_DIR) / "fonts"));
  return session;
}

bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 160; }

// The hymn's first page, its eight rows on it.
DrawnPage DrawHymn(const Drawing& d) {
  std::string error;
  EXPECT_TRUE(Session().Load((fs::path(LOR_SOURCE_DIR) / "tests/render/fixtures/hymn_marks.mus").string(), error))
      << error;
  return test::DrawFirstPage(Session(), d, 8, "hymn_marks");
}

// A fermata of the hymn: its grid row (the display row too), column and
// slot, and whether it is written under its notes.
struct FermataCase {
  const char* name;
  int row, column, slot;
  bool under;
};
constexpr FermataCase kFermatas[] = {
    {"soprano, bar 2", 0, 20, 19, false},
    {"alto over the verse, bar 2", 0, 20, 34, true},
    {"tenor under the verse, bar 2", 1, 20, 14, false},
    {"bass, bar 2", 1, 20, 30, true},
    {"soprano, bar 4", 0, 38, 19, false},
    {"alto over the verse, bar 4", 0, 38, 35, true},
    {"tenor under the verse, bar 4", 1, 38, 14, false},
    {"bass over the next system", 1, 38, 34, true},
    {"bass under system 2", 3, 38, 34, true},
    {"soprano of system 3 under it", 4, 38, 19, false},
    {"alto, system 3", 4, 38, 35, true},
    {"by the second ending's 2.", 6, 24, 17, false},
};

// The blank kept round a mark: three pixels at 100 %.
int Blank(const DrawnPage& page) { return static_cast<int>(std::lround(page.Px(45))); }

// Within five staff spaces of its written slot: a fermata over an ending's
// bracket stands over the bracket, which rises over the stems under the
// endings' labels.
std::optional<test::FermataPixels> FindFermata(const test::InkPieces& pieces, const DrawnPage& page,
                                               const FermataCase& f) {
  const InkBox glyph = StaffGlyphInk(staff_glyph::kFermata);
  return test::FermataNear(pieces, page.Px(ColumnToX(f.column, f.row)), page.Px(SlotToY(f.slot, f.row)),
                           page.Px(glyph.right - glyph.left), page.Px(10 * SlotHeight));
}

// The fermata stands alone where the case says, turned its dot towards
// its notes, a blank round it.
void ExpectFermataAlone(const test::InkPieces& pieces, const DrawnPage& page, const FermataCase& f) {
  SCOPED_TRACE(f.name);
  const auto fermata = FindFermata(pieces, page, f);
  ASSERT_TRUE(fermata) << "an arc and its dot with nothing touching them";
  EXPECT_EQ(fermata->DotUnderArc(pieces), !f.under) << "the dot stands towards the notes";
  EXPECT_EQ(pieces.ForeignInk(fermata->box.Grown(Blank(page)), {fermata->arc, fermata->dot}), 0)
      << "other ink within the blank round the fermata";
}

TEST(HymnMarks, AFermataUnderItsNotesIsTurnedOverAndEveryFermataStandsAlone) {
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.name);
    const DrawnPage page = DrawHymn(d);
    ASSERT_FALSE(page.picture.isNull());
    const test::InkPieces pieces(page.picture, Dark);
    for (const FermataCase& f : kFermatas) ExpectFermataAlone(pieces, page, f);
  }
}

TEST(HymnMarks, AFermataFacingTheNextSystemKeepsTwoStaffSpacesFromItsMarks) {
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.name);
    const DrawnPage page = DrawHymn(d);
    const test::InkPieces pieces(page.picture, Dark);
    const auto bass = FindFermata(pieces, page, kFermatas[8]);
    const auto soprano = FindFermata(pieces, page, kFermatas[9]);
    ASSERT_TRUE(bass && soprano);
    const double space = page.Px(2 * SlotHeight);
    EXPECT_GE(soprano->box.top - bass->box.bottom - 1, std::floor(2 * space) - 1)
        << "the bass's fermata under system 2 over the soprano's of system 3";
  }
}

// A wedge of the hymn: its row, its clicks' columns and slot, and whether
// it opens (a crescendo, clicked left to right).
struct WedgeCase {
  const char* name;
  int row, from, to, slot;
  bool opening;
};
constexpr WedgeCase kWedges[] = {
    {"crescendo over the verse", 2, 14, 20, 34, true},
    {"diminuendo among the tenor's stems", 3, 24, 30, 13, false},
};

// The wedge stands alone where the case says, open at its open end to at
// least a staff space (less its lines' own pixels), pointed at the other,
// a blank round it.
void ExpectWedgeAlone(const test::InkPieces& pieces, const DrawnPage& page, const WedgeCase& w) {
  SCOPED_TRACE(w.name);
  const double from = page.Px(ColumnToX(w.from, w.row)), to = page.Px(ColumnToX(w.to, w.row));
  const auto wedge =
      test::WedgeNear(pieces, from, to, page.Px(SlotToY(w.slot, w.row)), page.Px(10 * SlotHeight), page.Px(60));
  ASSERT_TRUE(wedge) << "a wedge with nothing touching it";
  const test::PixelBox& box = pieces.Box(*wedge);
  const int openEnd = w.opening ? box.right - 1 : box.left + 1;
  const int pointedEnd = w.opening ? box.left + 1 : box.right - 1;
  EXPECT_GE(test::WedgeOpening(pieces, *wedge, openEnd), std::floor(page.Px(2 * SlotHeight)) - 3) << "the open end";
  EXPECT_EQ(test::WedgeOpening(pieces, *wedge, pointedEnd), 0) << "the pointed end";
  EXPECT_EQ(pieces.ForeignInk(box.Grown(Blank(page)), {*wedge}), 0) << "other ink within the blank round the wedge";
}

TEST(HymnMarks, AWedgeClickedAtOneHeightOpensAndStandsClearOfTheVerseAndTheStems) {
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.name);
    const DrawnPage page = DrawHymn(d);
    const test::InkPieces pieces(page.picture, Dark);
    for (const WedgeCase& w : kWedges) ExpectWedgeAlone(pieces, page, w);
  }
}

// A wedge drawn for paper, in the preview and its picture too, runs as
// straight as the printer draws it: in each pixel column the centre of
// each line's ink (weighed by its darkness) lies on a straight line, where
// whole pixels would make a staircase of short steps. Measured over the
// wider half of the wedge, where its two lines stand apart.
void ExpectWedgeRunsStraight(const QImage& picture, const DrawnPage& page, const WedgeCase& w) {
  SCOPED_TRACE(w.name);
  const test::InkPieces pieces(picture, Dark);
  const double from = page.Px(ColumnToX(w.from, w.row)), to = page.Px(ColumnToX(w.to, w.row));
  const auto wedge =
      test::WedgeNear(pieces, from, to, page.Px(SlotToY(w.slot, w.row)), page.Px(10 * SlotHeight), page.Px(60));
  ASSERT_TRUE(wedge) << "a wedge with nothing touching it";
  const test::PixelBox& box = pieces.Box(*wedge);
  const int half = box.Width() / 2;
  const int left = w.opening ? box.left + half : box.left + 2, right = w.opening ? box.right - 2 : box.right - half;
  const int middle = static_cast<int>(std::floor(box.CentreY()));
  EXPECT_LT(test::InkStrayFromStraight(picture, left, right, box.top - 1, middle), 0.2) << "its upper line";
  EXPECT_LT(test::InkStrayFromStraight(picture, left, right, middle + 1, box.bottom + 1), 0.2) << "its lower line";
}

constexpr Drawing kPaperDrawings[] = {{"paper 100 %", 100, true}, {"paper 150 %", 150, true}, {"paper 200 %", 200, true}};

TEST(HymnMarks, OnPaperAWedgeRunsStraight) {
  for (const Drawing& d : kPaperDrawings) {
    SCOPED_TRACE(d.name);
    const DrawnPage page = DrawHymn(d);
    for (const WedgeCase& w : kWedges) ExpectWedgeRunsStraight(page.picture, page, w);
  }
}

// Wedges of many lengths, and so slopes, under numbered rows: crescendos
// and diminuendos from three columns to most of a row.
constexpr WedgeCase kWedgeLengths[] = {
    {"crescendo of three columns", 0, 6, 9, 30, true},     {"diminuendo of eight columns", 0, 14, 22, 30, false},
    {"crescendo of twenty columns", 1, 6, 26, 30, true},   {"diminuendo of thirty columns", 2, 8, 38, 30, false},
    {"crescendo of forty-four columns", 3, 5, 49, 30, true},
};

void BuildWedgeLengths() {
  test::NewNumberedScore();
  for (int row = 0; row < 4; ++row) {
    for (int column = 4; column <= 50; column += 2)
      test::PutNote(column, row, {static_cast<std::uint8_t>(1 + column % 7), 12});
    test::PutBar(52, row);
  }
  for (const WedgeCase& w : kWedgeLengths) {
    const auto put = [&w](int c, std::int16_t code) {
      ScoreGrid.At(c, w.slot, w.row).SymbolCode = code;
      test::CountPlaced(c, w.row);
    };
    put(w.from, w.opening ? kCodeOpeningWedgeStart : kCodeClosingWedgeStart);
    put(w.to, w.opening ? kCodeOpeningWedgeEnd : kCodeClosingWedgeEnd);
  }
}

TEST(NumberedRowMarks, OnPaperWedgesOfEveryLengthRunStraight) {
  for (const Drawing& d : kPaperDrawings) {
    SCOPED_TRACE(d.name);
    Session();
    BuildWedgeLengths();
    const DrawnPage page = test::DrawFirstPage(Session(), d, 4, "wedge_lengths");
    for (const WedgeCase& w : kWedgeLengths) ExpectWedgeRunsStraight(page.picture, page, w);
  }
}

// A song in numbered notation, with the marks on a numbered row: a verse
// under the digits, a fermata over one digit and one under another, and
// a crescendo clicked twice at the height of the verse.
constexpr int kSongNotes[] = {4, 6, 8, 10, 14, 16, 18, 20};
constexpr int kFermataOver = 10, kFermataUnder = 20, kDigitSlot = 23;
constexpr int kCrescendoFrom = 14, kCrescendoTo = 18;

void BuildSong() {
  test::NewNumberedScore();
  std::string verse;
  int column = FirstNoteColumn;
  const char* syllables[] = {"春", "风", "吹", "过", "田", "野", "花", "开"};
  for (std::size_t i = 0; i < std::size(kSongNotes); ++i) {
    test::PutNote(kSongNotes[i], 0,
                  {static_cast<std::uint8_t>(1 + i % 7), i % 2 == 0 ? std::uint8_t{12} : std::uint8_t{24}});
    for (; column < kSongNotes[i]; ++column) verse += "  ";
    verse += syllables[i];
    ++column;
  }
  test::PutBar(12, 0);
  test::PutBar(22, 0);
  LyricsOfRow(0) = verse;
  const auto put = [](int c, int slot, std::int16_t code) {
    ScoreGrid.At(c, slot, 0).SymbolCode = code;
    test::CountPlaced(c, 0);
  };
  put(kFermataOver, kDigitSlot - 6, kCodeFermata);
  put(kFermataUnder, kDigitSlot + 6, kCodeFermata);
  put(kCrescendoFrom, LyricSlot + 1, kCodeOpeningWedgeStart);
  put(kCrescendoTo, LyricSlot + 1, kCodeOpeningWedgeEnd);
}

DrawnPage DrawSong(const Drawing& d) {
  Session();
  BuildSong();
  return test::DrawFirstPage(Session(), d, 4, "numbered_marks");
}

TEST(NumberedRowMarks, FermatasAndAWedgeOnADigitRowStandClearOfTheVerse) {
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.name);
    const DrawnPage page = DrawSong(d);
    const test::InkPieces pieces(page.picture, Dark);
    ExpectFermataAlone(pieces, page, {"over a digit", 0, kFermataOver, kDigitSlot - 6, false});
    ExpectFermataAlone(pieces, page, {"under a digit", 0, kFermataUnder, kDigitSlot + 6, true});
    ExpectWedgeAlone(pieces, page, {"crescendo at the verse", 0, kCrescendoFrom, kCrescendoTo, LyricSlot + 1, true});
  }
}

}  // namespace
}  // namespace lor
