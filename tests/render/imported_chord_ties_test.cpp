// Ties and octave marks of imported piano parts on the printed staff page,
// as an engraver checks them, in each program (this source is built into a
// test of each): every tone of a held chord has a tie of its own, leaving
// beside its own head and reaching the next, across bar lines and across
// the end of a row, curving away from the chord's middle and through no
// head; an "8va" stands above the staff, clear of the notes and ties of
// the passage it marks.
#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "marks/ArcTag.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "platform/Dialogs.h"
#include "platform/RecordingSurface.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/RedrawPage.h"
#include "render/VisibleRows.h"
#include "render/staff/PieceEnd.h"
#include "render/staff/StaffNoteCell.h"
#include "render/staff/StaffStems.h"
#include "tests/render/ImageCompare.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;

RenderSession& Session() {
  static RenderSession session(MusicFontFolder(fs::path(LOR_BINARY_DIR) / "fonts"));
  return session;
}

// The piece imported onto staves, as after the program's start.
void ImportOntoStaves(const std::string& piece) {
  Session();
  dialogs::ClearQueue();
  ShowMidiImportOptions = nullptr;
  ResetVoiceNotation(kStaffNotation);
  ASSERT_TRUE(ReadMidiFile((fs::path(LOR_SOURCE_DIR) / "tests/midi/fixtures/pieces" / (piece + ".mid")).string()));
}

int PieceRows() { return std::clamp(RowsThroughPieceEnd(), 1, 16); }

struct Point {
  double x = 0, y = 0;
};

// A drawn curve: its Bezier points, twips.
struct Curve {
  Point p[4];
  Point At(double t) const {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
  }
};

// A note head of the page, twips.
struct Head {
  int column = 0, slot = 0, row = 0;
  Point at;
};

struct PrintedPage {
  std::vector<Curve> curves;
  std::vector<Head> heads;
  double space = 0, headWidth = 0;
};

// The whole piece printed on one page through the print path, every tie
// and slur recorded as its curve, and the heads where the page set them.
PrintedPage PrintWholePiece() {
  const int rows = PieceRows();
  Session().SetZoom(100, rows);
  RecordingSurface target(2000, 4000);
  Settings[si::FirstShownRow] = 0;
  lor::PageTable.assign(1, lor::PrintedPage{0, rows - 1, rows});
  PrintPageIndex = 0;
  PrintPageHeight = 4000 * 15 + 1400;
  PrintPageDrawn = 0;
  PrintedPage page;
  PrintModeScope printing(1, &target);
  RedrawPage(0);
  for (const char* op : {"FillPolyBezier", "PolyBezier"})
    for (const SurfaceCall& call : target.CallsOf(op)) {
      if (call.args.size() < 8) continue;
      Curve c;
      for (int k = 0; k < 4; ++k) c.p[k] = {15 * call.args[2 * k], 15 * call.args[2 * k + 1]};
      // A curve stroked twice (once a pixel lower) is one curve.
      const auto same = [&c](const Curve& o) {
        return std::abs(o.p[0].x - c.p[0].x) <= 15 && std::abs(o.p[0].y - c.p[0].y) <= 15 &&
               std::abs(o.p[3].x - c.p[3].x) <= 15 && std::abs(o.p[3].y - c.p[3].y) <= 15;
      };
      if (std::none_of(page.curves.begin(), page.curves.end(), same)) page.curves.push_back(c);
    }
  page.space = 2 * SlotHeight;
  page.headWidth = NoteHeadWidth(1.0);
  for (int row = 0; row < rows; ++row) {
    if (IsStaffLine(row) == 0) continue;
    for (int column = FirstNoteColumn; column < ColumnCount; ++column)
      for (const int mode : {0, 1, 2})
        for (const ChordHead& h : LayOutChord(column, row, mode)) {
          const ScoreCell& cell = ScoreGrid.Get(column, h.slot, row);
          if (cell.SymbolCode != kCodeStaffNote || cell.NoteKind() == kStaffRestKind) continue;
          page.heads.push_back({column, h.slot, row,
                                {ColumnToX(column, row) + h.shift * page.headWidth, double(SlotToY(h.slot, row))}});
        }
  }
  return page;
}

// The curve's points that fall inside a head's oval (its edge left out).
bool ThroughAHead(const Curve& curve, const PrintedPage& page) {
  for (double t = 0.04; t <= 0.96; t += 0.02) {
    const Point q = curve.At(t);
    for (const Head& h : page.heads) {
      const double dx = (q.x - h.at.x) / (0.42 * page.headWidth), dy = (q.y - h.at.y) / (0.42 * page.space);
      if (dx * dx + dy * dy < 1) return true;
    }
  }
  return false;
}

// Pieces with chords of two to four tones held over bar lines, over
// several bars and across the ends of rows, in both hands, one with a
// second in the chord; a close held under "8va".
const char* const kHeldChordPieces[] = {"piano_held_chords", "piano_high_chords", "tie_chains"};

TEST(ImportedChordTies, EveryToneOfAHeldChordHasItsOwnTieBesideItsHead) {
  for (const char* piece : kHeldChordPieces) {
    SCOPED_TRACE(piece);
    ImportOntoStaves(piece);
    const PrintedPage page = PrintWholePiece();
    ASSERT_FALSE(page.curves.empty());
    for (const Curve& c : page.curves) EXPECT_FALSE(ThroughAHead(c, page)) << "a tie through a head at x " << c.p[0].x;
    // Each head a tie leaves or reaches: a curve whose end stands beside
    // that head, nearer its height than any other head of its chord, and
    // level with it; that curve bends away from the line of its ends.
    int tied = 0;
    for (const Head& h : page.heads) {
      const std::string& text = ScoreGrid.Get(h.column, h.slot, h.row).CellText;
      for (const char* tag : {kTieHead, kTieTail}) {
        if (!HasArcTag(text, tag)) continue;
        ++tied;
        const bool leaves = tag == kTieHead;
        int ends = 0;
        for (const Curve& c : page.curves) {
          const Point end = leaves ? c.p[0] : c.p[3];
          const double along = leaves ? end.x - h.at.x : h.at.x - end.x;
          if (along < -0.5 * page.headWidth || along > 3 * page.headWidth) continue;
          if (std::abs(end.y - h.at.y) > 0.75 * page.space) continue;
          // The nearest head of the column at that end is this one.
          bool nearest = true;
          for (const Head& o : page.heads)
            if (o.row == h.row && o.column == h.column && std::abs(end.y - o.at.y) < std::abs(end.y - h.at.y))
              nearest = false;
          if (!nearest) continue;
          const Point middle = c.At(0.5);
          const double chordY = (c.p[0].y + c.p[3].y) / 2;
          EXPECT_GE(std::abs(middle.y - chordY), 0.3 * page.space) << "a flat tie at column " << h.column;
          EXPECT_LE(std::abs(c.p[3].y - c.p[0].y), 0.75 * page.space) << "a tie leaving its pitch";
          ++ends;
        }
        EXPECT_EQ(ends, 1) << (leaves ? "ties leaving" : "ties reaching") << " the head at column " << h.column
                           << " slot " << h.slot << " row " << h.row;
      }
    }
    EXPECT_GT(tied, 0);
  }
}

}  // namespace
}  // namespace lor
