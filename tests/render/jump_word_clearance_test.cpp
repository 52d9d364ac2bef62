// The jump words ("FINE", "D.S.", "D.C.") and the segno where a first
// ending's bracket stands by them, as both programs draw them on the
// screen at 100 % and 200 % and on paper, over numbered and staff rows: at
// the bar before the ending starts, at a bar inside it, at the bar that
// closes it, and there with a second ending going on from it. The word,
// read at its bar line, and the bracket with its number keep a blank
// between them.
//
// Risen over the bracket, the word stays clear of the piece's header and
// the composer's line over the first row, and of a verse over the next.
//
// The word is found as the ink it adds: the page drawn with its bar and
// with a bar of the same room that carries no word, whose lines between
// the staff's top and bottom are left out; the bracket as the ink the
// ending's marks add to the page without the word.
#include <QImage>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "render/Coordinates.h"
#include "tests/render/AddedInk.h"
#include "tests/render/EndingBracketRows.h"
#include "tests/render/FirstPageDrawings.h"
#include "tests/render/MarkInk.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using test::AddedInk;
using test::Drawing;
using test::DrawnPage;
using test::kDrawings;
using test::PixelBox;

RenderSession& Session() { return test::PageSession(); }

struct JumpWord {
  const char* name;
  std::int16_t code;
  bool closes;  // it closes an ending where it stands in one
};

constexpr JumpWord kJumpWords[] = {
    {"FINE", kCodeFine, false},
    {"D.S.", kCodeDalSegno, true},
    {"D.C.", kCodeDaCapo, true},
    {"segno", kCodeSegno, false},
};

// A bar that takes the room of the word's bar and carries no word: Lornum
// spaces its columns by a plain bar line's room there, Lorstaff by a final
// bar's (the program with zoom is Lornum).
std::int16_t Wordless(const JumpWord& word) {
  return word.code == kCodeSegno || RenderSession::ZoomAvailable() ? kCodeBarLine : kCodeFinalBar;
}

// One row "1 2 | 3 4 | 5 6 :| 7 1 | 2 3 |", a token a column from the first
// note column, the "1." from the 3 to the repeat's bar line after the 6.
enum class Where { BeforeTheStart, Inside, AtTheClosingBar, WhereTheSecondStarts };

struct Place {
  const char* name;
  Where where;
  int barToken;
};

constexpr Place kPlaces[] = {
    {"at the bar before the ending", Where::BeforeTheStart, 2},
    {"at a bar inside the ending", Where::Inside, 5},
    {"at the bar that closes the ending", Where::AtTheClosingBar, 8},
    {"where a second ending goes on", Where::WhereTheSecondStarts, 8},
};

constexpr int kTokens = 15, kStartToken = 3, kClosingToken = 8, kSecondEndToken = 14;

// Calls body for every drawing (screen 100 %, 200 %, paper), over digits
// and over a staff, and for every jump word.
void ForEveryDrawingRowAndWord(const std::function<void(const Drawing&, bool staff, const JumpWord&)>& body) {
  Session();
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.name);
    for (const bool staff : {false, true})
      for (const JumpWord& word : kJumpWords) body(d, staff, word);
  }
}

void BuildJumpScore(const JumpWord& word, const Place& at, bool staff, bool shown, bool ending) {
  if (staff)
    test::NewStaffScore(1);
  else
    test::NewNumberedScore();
  Settings[si::HideControlMarks] = 1;
  for (int token = 0; token < kTokens; ++token) {
    const int column = test::TokenColumn(token);
    if (token % 3 == 2) {
      test::PutBar(column, 0, token == kClosingToken ? kCodeRepeatEnd : kCodeBarLine);
      continue;
    }
    const int degree = token % 7 + 1;
    if (staff)
      test::PutStaffChord(column, 0, {{21 + degree % 3, 12}});
    else
      test::PutNote(column, 0, {static_cast<std::uint8_t>(degree)});
  }
  ScoreGrid.At(test::TokenColumn(at.barToken), kSlotBarLine, 0).SymbolCode = shown ? word.code : Wordless(word);
  if (!ending) return;
  test::PutEndingMark(test::TokenColumn(kStartToken), 0, kCodeJumpMark, "1.");
  test::PutEndingMark(test::TokenColumn(kClosingToken), 0, kCodeJumpTarget);
  if (at.where != Where::WhereTheSecondStarts) return;
  test::PutEndingMark(test::TokenColumn(kClosingToken + 1), 0, kCodeJumpMark, "2.");
  test::PutEndingMark(test::TokenColumn(kSecondEndToken), 0, kCodeJumpTarget);
}

TEST(JumpWordClearance, AJumpWordAndAnEndingsBracketKeepABlankBetweenThem) {
  int n = 0;
  ForEveryDrawingRowAndWord([&n](const Drawing& d, bool staff, const JumpWord& word) {
    for (const Place& at : kPlaces) {
      // A jump back inside an ending is the bar that closes it.
      if (word.closes && at.where == Where::Inside) continue;
      SCOPED_TRACE(std::string(word.name) + " " + at.name + (staff ? " over a staff" : " over digits"));
      const std::string name = "jump_word_" + std::to_string(++n);
      const auto draw = [&](bool shown, bool ending, const char* what) {
        BuildJumpScore(word, at, staff, shown, ending);
        return test::DrawFirstPage(Session(), d, 2, name + what);
      };
      const DrawnPage all = draw(true, true, "");
      const DrawnPage bracketOnly = draw(false, true, "_bracket");
      const DrawnPage neither = draw(false, false, "_neither");
      const auto px = [&all](double twips) { return static_cast<int>(all.Px(twips) + 0.5); };
      const PixelBox row{0, 0, all.picture.width() - 1, px(SlotToY(kSlotLastMusic, 0))};
      AddedInk ink(all.picture, bracketOnly.picture, row);
      // The two bars' lines differ between the staff's top and bottom.
      ink.LeaveOutRows(px(SlotToY(kSlotStaffTopLine, 0) - 45), px(SlotToY(kSlotStaffBottomLine, 0) + 45));
      const AddedInk bracket(bracketOnly.picture, neither.picture, row);
      ASSERT_FALSE(ink.Empty()) << "no word drawn";
      ASSERT_FALSE(bracket.Empty()) << "no bracket drawn";
      const int blank = px(45);
      EXPECT_EQ(ink.NearInkOf(bracket, blank), 0)
          << "the bracket within the blank round the word (" << ink.Box().left << "," << ink.Box().top << ")-("
          << ink.Box().right << "," << ink.Box().bottom << ")";
      // Read at its bar line.
      const int bar = px(ColumnToX(test::TokenColumn(at.barToken), 0));
      const int column = px(ColumnToX(test::TokenColumn(1), 0) - ColumnToX(test::TokenColumn(0), 0));
      EXPECT_GE(bar, ink.Box().left - column) << "at its bar line";
      EXPECT_LE(bar, ink.Box().right + column) << "at its bar line";
    }
  });
}

// ---- the room over a word risen over a bracket

// Layout options: 0 shows, 1 hides.
constexpr int kShowMetre = 1184, kShowTitle = 1186, kShowAuthors = 1187, kShowTempo = 1188, kShowKey = 1189;

enum class Over { TheComposersLine, ThePiecesHeader, TwoVerses };

struct RoomCase {
  const char* name;
  Over over;
  int barToken;  // the word's bar; the ending runs from the row's fourth token to its ninth, a repeat's end
};

// Under the composer's line the row ends with the ending; under the header
// (the tempo mark) it begins with it; under two verses it stands on the
// second row.
constexpr RoomCase kRoomCases[] = {
    {"under the composer's line", Over::TheComposersLine, kClosingToken},
    {"under the piece's header", Over::ThePiecesHeader, kClosingToken},
    {"under two verses", Over::TwoVerses, kClosingToken},
    {"inside the ending under the composer's line", Over::TheComposersLine, 5},
    {"inside the ending under the piece's header", Over::ThePiecesHeader, 5},
    {"inside the ending under two verses", Over::TwoVerses, 5},
};

// A row of tokens from `first`: notes, and a bar line every third token;
// with `high`, high notes (two octave dots, or over the staff) under the
// ending's number, which raise its bracket.
void PutRow(int first, int row, bool staff, bool high) {
  for (int token = 0; token < kTokens - 3; ++token) {
    const int column = first + token;
    if (token % 3 == 2) {
      test::PutBar(column, row, token == kClosingToken ? kCodeRepeatEnd : kCodeBarLine);
      continue;
    }
    const bool raising = high && (token == kStartToken || token == kStartToken + 1);
    const int degree = token % 7 + 1;
    if (staff) {
      test::PutStaffChord(column, row, {{raising ? 13 : 21 + degree % 3, 12}});
    } else {
      test::PutNote(column, row, {static_cast<std::uint8_t>(degree)});
      if (raising) test::PutOctave(column, row, 2);
    }
  }
}

void BuildRoomScore(const JumpWord& word, const RoomCase& k, bool staff, bool shown, bool texts) {
  if (staff)
    test::NewStaffScore(1);
  else
    test::NewNumberedScore();
  ScoreTitle = "晚歌";
  ComposerText = "作曲：林泉";
  LyricistText = "作词：江月";
  SettingsSet[0].SetTempo = 84;
  for (const int option : {kShowMetre, kShowAuthors, kShowTempo, kShowKey}) Settings[option] = texts ? 0 : 1;
  Settings[kShowTitle] = 0;
  Settings[si::HideControlMarks] = 1;
  const int row = k.over == Over::TwoVerses ? 1 : 0;
  const int first = k.over == Over::TheComposersLine ? ColumnCount - (kTokens - 3) : FirstNoteColumn;
  if (row == 1) {
    PutRow(FirstNoteColumn, 0, staff, false);
    if (texts) LyricsOfRow(0) = "春风吹过田野花开山水\r\n月光照在小河静静流淌";
  }
  PutRow(first, row, staff, true);
  ScoreGrid.At(first + k.barToken, kSlotBarLine, row).SymbolCode = shown ? word.code : Wordless(word);
  test::PutEndingMark(first + kStartToken, row, kCodeJumpMark, "1.");
  test::PutEndingMark(first + kClosingToken, row, kCodeJumpTarget);
}

// The word over its bracket keeps its blank from every other ink: the
// composer's line and the piece's header over the first row, a verse over
// the next. Its ink is found on the pages without the texts and the verse,
// where it stands as high over its row.
TEST(JumpWordClearance, AWordRisenOverABracketStaysClearOfThePiecesTextsAndTheVerseAbove) {
  int n = 0;
  ForEveryDrawingRowAndWord([&n](const Drawing& d, bool staff, const JumpWord& word) {
    for (const RoomCase& k : kRoomCases) {
      // A jump back is the bar that closes the ending.
      if (word.closes != (k.barToken == kClosingToken)) continue;
      // Lorstaff writes FINE, D.S. and D.C. under the staff, where no
      // bracket stands (the program with zoom is Lornum).
      if (word.code != kCodeSegno && !RenderSession::ZoomAvailable()) continue;
      SCOPED_TRACE(std::string(word.name) + " " + k.name + (staff ? " over a staff" : " over digits"));
      const std::string name = "jump_room_" + std::to_string(++n);
      const int row = k.over == Over::TwoVerses ? 1 : 0;
      double noteLine = 0;
      const auto draw = [&](bool shown, bool texts, const char* what) {
        BuildRoomScore(word, k, staff, shown, texts);
        DrawnPage page = test::DrawFirstPage(Session(), d, 3, name + what);
        noteLine = page.Px(SlotToY(kSlotStaffMiddleLine, row));
        return page;
      };
      const DrawnPage alone = draw(true, false, "_alone");
      const double aloneLine = noteLine;
      const DrawnPage bare = draw(false, false, "_bare");
      const double bareLine = noteLine;
      const DrawnPage all = draw(true, true, "");
      const auto px = [&alone](double twips) { return static_cast<int>(alone.Px(twips) + 0.5); };
      const auto rounded = [](double pixels) { return static_cast<int>(std::lround(pixels)); };
      // The word over its bar line, between the ink of the row above (as
      // the page without the word shows it) and the row's staff; its row
      // may stand lower for it, the rows above it stay.
      const int first = k.over == Over::TheComposersLine ? ColumnCount - (kTokens - 3) : FirstNoteColumn;
      const int bar = px(ColumnToX(first + k.barToken, row));
      const int column = px(ColumnToX(first + 1, row) - ColumnToX(first, row));
      PixelBox area{bar - 3 * column, 0, bar + column, rounded(aloneLine) - px(4 * SlotHeight + 45)};
      if (row > 0)
        for (area.top = rounded(bare.Px(SlotToY(kSlotStaffMiddleLine, row - 1))); area.top < area.bottom; ++area.top) {
          bool blankRow = true;
          for (int x = area.left; x <= area.right && blankRow; ++x)
            blankRow = !test::DarkInk(bare.picture, x, area.top);
          if (blankRow) break;
        }
      // The page without the word where it matches best, about as far
      // higher as its row stands.
      const int moved = rounded(aloneLine - bareLine);
      AddedInk ink(alone.picture, bare.picture, area, moved);
      for (int tried = moved - 2; tried <= moved + 2; ++tried) {
        AddedInk other(alone.picture, bare.picture, area, tried);
        if (other.Count() < ink.Count()) ink = other;
      }
      ink.KeepMostlyAddedPieces(alone.picture);
      // The word on the page with the texts where it matches best, about
      // as far lower as its row stands.
      int shift = rounded(noteLine - aloneLine);
      int bestMatch = -1;
      for (int tried = shift - 2, start = shift; tried <= start + 2; ++tried) {
        int match = 0;
        for (int y = ink.Box().top; y <= ink.Box().bottom; ++y)
          for (int x = ink.Box().left; x <= ink.Box().right; ++x)
            match += ink.Holds(x, y) && y + tried >= 0 && y + tried < all.picture.height() &&
                     test::DarkInk(all.picture, x, y + tried);
        if (match > bestMatch) bestMatch = match, shift = tried;
      }
      ASSERT_FALSE(ink.Empty()) << "no word drawn";
      // The pieces of ink the word is made of there; another mark that
      // touches it joins them and reaches past the word.
      const test::InkPieces pieces(all.picture, test::DarkInk);
      std::set<int> own;
      for (int y = ink.Box().top; y <= ink.Box().bottom; ++y)
        for (int x = ink.Box().left; x <= ink.Box().right; ++x)
          if (ink.Holds(x, y) && pieces.At(x, y + shift) >= 0) own.insert(pieces.At(x, y + shift));
      PixelBox word;
      for (const int piece : own) word.Add(pieces.Box(piece));
      const PixelBox drawn{ink.Box().left, ink.Box().top + shift, ink.Box().right, ink.Box().bottom + shift};
      const int blank = px(45);
      EXPECT_TRUE(word.left >= drawn.left - 2 && word.right <= drawn.right + 2 && word.top >= drawn.top - 2 &&
                  word.bottom <= drawn.bottom + 2)
          << "the word touches other ink: (" << word.left << "," << word.top << ")-(" << word.right << ","
          << word.bottom << ")";
      int foreign = 0;
      const PixelBox near = word.Grown(blank);
      for (int y = near.top; y <= near.bottom; ++y)
        for (int x = near.left; x <= near.right; ++x) {
          const int piece = pieces.At(x, y);
          if (piece < 0 || own.count(piece) != 0) continue;
          bool close = false;
          for (int dy = -blank; dy <= blank && !close; ++dy)
            for (int dx = -blank; dx <= blank && !close; ++dx) close = own.count(pieces.At(x + dx, y + dy)) != 0;
          foreign += close;
        }
      EXPECT_EQ(foreign, 0) << "other ink within the blank round the word (" << word.left << "," << word.top << ")-("
                            << word.right << "," << word.bottom << ")";
    }
  });
}

}  // namespace
}  // namespace lor
