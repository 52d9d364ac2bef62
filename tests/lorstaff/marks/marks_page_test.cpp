// Lorstaff pages with bar lines, repeats, jump marks, system starts, ties,
// slurs and a triplet, drawn through the page redraw and compared with
// pictures a person has looked at.
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Occupancy.h"
#include "core/RowInfo.h"
#include "lorstaff/render/OutputDevice.h"
#include "marks/ArcTag.h"
#include "platform/qt/MusicFonts.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtSurface.h"
#include "render/Coordinates.h"
#include "render/RedrawPage.h"
#include "render/staff/PieceEnd.h"
#include "render/VisibleRows.h"
#include "tests/lorstaff/core/staff_score_support.h"
#include "tests/render/ImageCompare.h"

namespace lor {
namespace {

namespace fs = std::filesystem;
using test::DifferingShare;

const fs::path kReferenceFolder = fs::path(LOR_SOURCE_DIR) / "tests/lorstaff/marks/reference";

void Put(int column, int slot, int row, std::int16_t code, std::uint8_t value = 12) {
  ScoreCell& cell = ScoreGrid.At(column, slot, row);
  PutSymbol(cell, code, column, row);
  cell.ValueCode = value;
  if (code == kCodeStaffNote) cell.NoteKind() = 1;
}

void Bar(int column, std::initializer_list<int> rows, std::int16_t code = 4) {
  for (int row : rows) Put(column, 45, row, code);
}

// An arc end as the arc tools leave it: on the note, or on an anchor
// cell clicked beside it.
void End(int column, int slot, int row, const char* tag, int pair, const ArcShapeValues& s = {}) {
  ScoreCell& cell = ScoreGrid.At(column, slot, row);
  if (cell.SymbolCode == 0) PutSymbol(cell, std::string(tag).find("头") != std::string::npos ? 30 : 31, column, row);
  cell.CellText = SetArcItem(cell.CellText, tag, pair, "U", s.a1, s.l1, s.a2, s.l2);
}

void Head(int row, int clef) {
  ScoreCell& head = ScoreGrid.At(FirstColumn, 5, row);
  if (head.SymbolCode == 0) PutSymbol(head, 19, FirstColumn, row);
  head.DegreeBit = static_cast<std::uint8_t>(clef);
}

constexpr ArcShapeValues kAbove{5.95, 0.38, 0.33, 0.38};
constexpr ArcShapeValues kBelow{-5.95, 0.38, -0.33, 0.38};

// A grand staff (brace): a repeat, ties over a bar line and a row break,
// slurs above and below, a tie inside a slur and a triplet.
void BuildGrandStaff() {
  Settings[si::VoiceCount] = 2;
  for (int row = 0; row < 4; ++row) {
    Head(row, row % 2 == 0 ? 0 : 2);
    RowInfo[row].UseGroupStyle = 1;
    RowInfo[row].GroupStyle = 3;
  }
  Bar(4, {0, 1}, 241);
  Put(6, 25, 0, kCodeStaffNote, 6);
  Put(6, 30, 1, kCodeStaffNote, 6);
  Bar(11, {0, 1});
  Put(13, 25, 0, kCodeStaffNote);
  Put(13, 29, 1, kCodeStaffNote);
  End(6, 25, 0, kTieHead, 1);
  End(13, 25, 0, kTieTail, 1);
  for (int k = 0; k < 4; ++k) Put(16 + 2 * k, 26 - k, 0, kCodeStaffNote, 24);
  End(16, 28, 0, kSlurHead, 2);
  End(22, 25, 0, kSlurTail, 2, kBelow);
  Bar(25, {0, 1});
  for (int k = 0; k < 3; ++k) Put(28 + 2 * k, 20 - k, 0, kCodeStaffNote, 24);
  End(28, 18, 0, kTupletHead, 3);
  End(32, 16, 0, kTupletTail, 3);
  Put(35, 22, 0, kCodeStaffNote);
  Put(38, 21, 0, kCodeStaffNote);
  Put(41, 21, 0, kCodeStaffNote);
  End(35, 20, 0, kSlurHead, 4);
  End(41, 18, 0, kSlurTail, 4, kAbove);
  End(38, 21, 0, kTieHead, 5);
  End(41, 21, 0, kTieTail, 5);
  Bar(44, {0, 1}, 242);
  Put(48, 27, 0, kCodeStaffNote);
  End(48, 27, 0, kTieHead, 6);
  Put(6, 27, 2, kCodeStaffNote, 3);
  End(6, 27, 2, kTieTail, 6);
  Bar(14, {2, 3}, 251);
}

// A four-part choir bracket with jump marks.
void BuildChoir() {
  Settings[si::VoiceCount] = 4;
  for (int row = 0; row < 4; ++row) {
    Head(row, row < 2 ? 0 : 2);
    RowInfo[row].UseGroupStyle = 1;
    RowInfo[row].GroupStyle = 1;
    Put(6, 24 + row, row, kCodeStaffNote, 3);
  }
  Bar(12, {0, 1, 2, 3}, 247);
  Bar(20, {0, 1, 2, 3}, 248);
  Bar(28, {0, 1, 2, 3}, 244);
  Bar(36, {0, 1, 2, 3}, 249);
  Bar(44, {0, 1, 2, 3}, 245);
}

struct PageCase {
  const char* name;
  void (*build)();
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class StaffMarksPage : public StaffScoreTest, public ::testing::WithParamInterface<PageCase> {};

// LOR_UPDATE_REFERENCES=1 writes the pictures afresh.
TEST_P(StaffMarksPage, MatchesReference) {
  const PageCase& c = GetParam();
  EnsureApplication();
  RegisterMusicFonts(fs::path(LOR_BINARY_DIR) / "fonts");
  MapChineseFaces();
  QtSurface page(860, 620);
  page.SetAutoRedraw(true);
  lorstaff::MainCanvas = &page;
  c.build();
  Settings[si::FirstShownRow] = 0;
  Settings[si::HideControlMarks] = 1;
  ScreenRowCount = 4;
  RebuildVisibleRowMap();
  // The picture stands for a printed page: the piece ends at its final bar.
  ScreenEndsPiece = true;
  RedrawPage(0);
  ScreenEndsPiece = false;
  lorstaff::MainCanvas = nullptr;
  const fs::path reference = kReferenceFolder / (std::string(c.name) + ".png");
  const char* update = std::getenv("LOR_UPDATE_REFERENCES");
  if (update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(page.RetainedImage().save(QString::fromStdString(reference.string())));
  }
  const QImage expected(QString::fromStdString(reference.string()));
  ASSERT_FALSE(expected.isNull()) << reference;
  EXPECT_LT(DifferingShare(page.RetainedImage(), expected), 0.0001) << c.name;  // about 50 pixels
}

INSTANTIATE_TEST_SUITE_P(Pages, StaffMarksPage,
                         ::testing::Values(PageCase{"grand_staff", BuildGrandStaff},
                                           PageCase{"choir", BuildChoir}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lor
