// A first ending's bracket over one to four rows as both programs draw it,
// on the screen at 100 % and 200 % and on paper, with page breaks between
// the rows: its first row carries the hooked start with the label, every
// row between its line from the row's start on to the row's end, open at
// both ends, and its last row the line from the row's start to where the
// music leaves the ending, hooked there, whatever bar closes it and
// wherever its end mark stands (on the closing bar, on the ending's last
// note, on the note where the music goes on, also at the next row's
// start). The row after it carries none.
#pragma once

#include <QImage>
#include <algorithm>
#include <optional>
#include <string>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "render/Coordinates.h"
#include "tests/playback/StoredEndingTable.h"
#include "tests/render/FirstPageDrawings.h"
#include "tests/render/ImageCompare.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor::test {

enum class ClosingBar { Repeat, DalSegno, DaCapo, Fine };

struct BracketRowsCase {
  const char* name;
  int rows;            // the rows the bracket runs over
  ClosingBar closing;  // what closes it, on its last row
  bool atRowEnd;       // the closing bar ends that row, else it stands after the row's second bar
  EndMarkAt at;
  bool staff;  // staff rows, else numbered
  int rowsPerPage;
};

inline constexpr BracketRowsCase kBracketRowsCases[] = {
    {"one row, a repeat, end mark on the bar", 1, ClosingBar::Repeat, false, EndMarkAt::ClosingBar, false, 2},
    {"one row, D.C. ending it, end mark at the next row's start", 1, ClosingBar::DaCapo, true, EndMarkAt::ResumingNote,
     true, 1},
    {"two rows, D.S. ending the second, end mark at the next row's start", 2, ClosingBar::DalSegno, true,
     EndMarkAt::ResumingNote, false, 1},
    {"two rows, a repeat, end mark on the last note", 2, ClosingBar::Repeat, false, EndMarkAt::LastNote, true, 4},
    {"three rows, D.C. inside the last, end mark on the last note", 3, ClosingBar::DaCapo, false, EndMarkAt::LastNote,
     false, 1},
    {"three rows, a repeat ending the last, end mark at the next row's start", 3, ClosingBar::Repeat, true,
     EndMarkAt::ResumingNote, true, 2},
    {"three rows, Fine ending the last, end mark on the bar", 3, ClosingBar::Fine, true, EndMarkAt::ClosingBar, false,
     4},
    {"four rows, Fine inside the last, end mark on the bar", 4, ClosingBar::Fine, false, EndMarkAt::ClosingBar, true,
     2},
    {"four rows, D.S. inside the last, end mark on the resuming note", 4, ClosingBar::DalSegno, false,
     EndMarkAt::ResumingNote, true, 1},
    {"four rows, D.C. ending the last, end mark on the bar", 4, ClosingBar::DaCapo, true, EndMarkAt::ClosingBar, false,
     2},
};

// Every row holds "1 2 | 3 4 | 5 6 | 7 1 |", a token a column from the first
// note column; the "1." starts at the first row's 3 (a segno before it for
// a D.S.); the closing bar follows the last row's 5 6, or ends that row.
inline constexpr int kRowTokens = 12;
inline constexpr int kEndingStartToken = 3;
inline int TokenColumn(int token) { return FirstNoteColumn + token; }
inline int ClosingToken(const BracketRowsCase& k) { return k.atRowEnd ? kRowTokens - 1 : 8; }

inline std::int16_t ClosingCode(ClosingBar closing) {
  switch (closing) {
    case ClosingBar::Repeat: return kCodeRepeatEnd;
    case ClosingBar::DalSegno: return kCodeDalSegno;
    case ClosingBar::DaCapo: return kCodeDaCapo;
    case ClosingBar::Fine: return kCodeFine;
  }
  return kCodeBarLine;
}

inline void PutEndingMark(int column, int row, std::int16_t code, const std::string& text = {}) {
  ScoreCell& cell = ScoreGrid.At(column, kSlotJumpMark, row);
  cell.SymbolCode = code;
  cell.CellText = text;
  CountPlaced(column, row);
}

inline void BuildBracketRows(const BracketRowsCase& k) {
  if (k.staff)
    NewStaffScore(1);
  else
    NewNumberedScore();
  Settings[si::HideControlMarks] = 1;
  Settings[si::LastRow] = static_cast<float>(k.rows);
  for (int row = 0; row <= k.rows; ++row)
    for (int token = 0; token < kRowTokens; ++token) {
      const int column = TokenColumn(token);
      if (token % 3 == 2) {
        PutBar(column, row, kCodeBarLine);
        continue;
      }
      const int degree = (row + token) % 7 + 1;
      // On a staff B4 to D5, whose stems point down, clear of the bracket.
      if (k.staff)
        PutStaffChord(column, row, {{21 + degree % 3, 12}});
      else
        PutNote(column, row, {static_cast<std::uint8_t>(degree)});
    }
  if (k.closing == ClosingBar::DalSegno) ScoreGrid.At(TokenColumn(2), kSlotBarLine, 0).SymbolCode = kCodeSegno;
  const int last = k.rows - 1, closing = ClosingToken(k);
  ScoreGrid.At(TokenColumn(closing), kSlotBarLine, last).SymbolCode = ClosingCode(k.closing);
  PutEndingMark(TokenColumn(kEndingStartToken), 0, kCodeJumpMark, "1.");
  const int endMark = closing + (k.at == EndMarkAt::LastNote ? -1 : k.at == EndMarkAt::ResumingNote ? 1 : 0);
  if (endMark < kRowTokens)
    PutEndingMark(TokenColumn(endMark), last, kCodeJumpTarget);
  else
    PutEndingMark(TokenColumn(0), last + 1, kCodeJumpTarget);
}

// The longest run of ink along a pixel row of the band [top, bottom], at
// least `least` pixels long, with the hooks hanging from its ends and
// whether ink stands under it near its start (the label).
struct BracketLine {
  int left = 0, right = 0, y = 0;
  bool hookedStart = false, hookedEnd = false, labelled = false;
};

inline std::optional<BracketLine> BracketLineIn(const QImage& picture, int top, int bottom, int least, int slack,
                                                int hookDepth, int labelWidth) {
  const QImage grey = Grey(picture);
  const auto dark = [&grey](int x, int y) { return grey.rect().contains(x, y) && grey.constScanLine(y)[x] < 128; };
  std::optional<BracketLine> found;
  int longest = least - 1;
  for (int y = std::max(0, top); y <= bottom; ++y)
    for (int x = 0; x < grey.width(); ++x) {
      if (!dark(x, y) || dark(x - 1, y)) continue;
      int end = x;
      while (dark(end + 1, y)) ++end;
      if (end - x > longest) {
        longest = end - x;
        found = BracketLine{x, end, y};
      }
      x = end;
    }
  if (!found) return found;
  BracketLine& line = *found;
  int thickness = 0;
  while (dark((line.left + line.right) / 2, line.y + thickness)) ++thickness;
  const auto hookAt = [&](int from, int to) {
    for (int x = from; x <= to; ++x)
      if (dark(x, line.y + thickness + 1) && dark(x, line.y + hookDepth)) return true;
    return false;
  };
  line.hookedStart = hookAt(line.left - slack, line.left + slack);
  line.hookedEnd = hookAt(line.right - slack, line.right + slack);
  for (int y = line.y + thickness + 1; y <= line.y + 2 * hookDepth && !line.labelled; ++y)
    for (int x = line.left + slack + 1; x <= line.left + labelWidth && !line.labelled; ++x) line.labelled = dark(x, y);
  return found;
}

// Every case drawn page by page in every drawing: each row's part of the
// bracket as above.
inline void ExpectBracketsOverRowsEndWhereTheMusicLeaves(RenderSession& session) {
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.name);
    int n = 0;
    for (const BracketRowsCase& k : kBracketRowsCases) {
      SCOPED_TRACE(k.name);
      ++n;
      BuildBracketRows(k);
      const int lastRow = k.rows - 1;
      const int endToken = ClosingToken(k) - (k.at == EndMarkAt::LastNote ? 1 : 0);
      const int pages = (k.rows + k.rowsPerPage) / k.rowsPerPage;
      for (int p = 0; p < pages; ++p) {
        const DrawnPage page =
            DrawPageOf(session, d, k.rowsPerPage, p, "bracket_rows_" + std::to_string(n) + "_p" + std::to_string(p));
        const auto px = [&page](double twips) { return static_cast<int>(page.Px(twips) + 0.5); };
        const int slack = std::max(2, px(30));
        for (int row = p * k.rowsPerPage; row < (p + 1) * k.rowsPerPage && row <= k.rows; ++row) {
          SCOPED_TRACE("page " + std::to_string(p + 1) + ", row " + std::to_string(row + 1));
          const double column = ColumnToX(TokenColumn(1), row) - ColumnToX(TokenColumn(0), row);
          const auto line =
              BracketLineIn(page.picture, px(SlotToY(kSlotJumpMark - 10, row)), px(SlotToY(kSlotStaffTopLine - 1, row)),
                            px(1.5 * column), slack, px(60), px(column));
          if (row > lastRow) {
            EXPECT_FALSE(line.has_value()) << "a bracket past the ending, from " << line->left;
            continue;
          }
          if (!line) {
            ADD_FAILURE() << "no bracket";
            continue;
          }
          const int rowStart = px(ColumnToX(TokenColumn(0), row));
          const int rowEnd = px(ColumnToX(TokenColumn(kRowTokens - 1), row));
          if (row == 0) {
            EXPECT_NEAR(line->left, px(ColumnToX(TokenColumn(kEndingStartToken), row)), slack);
            EXPECT_TRUE(line->hookedStart) << "the hook that begins the ending";
            EXPECT_TRUE(line->labelled) << "the ending's number under its start";
          } else {
            EXPECT_LT(line->left, rowStart) << "from the row's start";
            EXPECT_FALSE(line->hookedStart) << "no new hook where the row starts";
            EXPECT_FALSE(line->labelled) << "no number where the row starts";
          }
          if (row == lastRow) {
            EXPECT_NEAR(line->right, px(ColumnToX(TokenColumn(endToken), row)), slack) << "where the music leaves";
            EXPECT_TRUE(line->hookedEnd) << "hooked where the music leaves";
          } else {
            EXPECT_GE(line->right, rowEnd - slack) << "on to the row's end";
            EXPECT_FALSE(line->hookedEnd) << "open at the row's end";
          }
        }
      }
    }
  }
}

}  // namespace lor::test
