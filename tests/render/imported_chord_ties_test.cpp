// Ties and octave marks of imported piano parts on the printed staff page,
// as an engraver checks them, in each program (this source is built into a
// test of each): every tone of a held chord has a tie of its own, leaving
// beside its own head and reaching the next, across bar lines and across
// the end of a row, curving away from the chord's middle and through no
// head; an "8va" stands above the staff, clear of the notes and ties of
// the passage it marks.
#include <QImage>
#include <algorithm>
#include <array>
#include <optional>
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
#include "platform/qt/QtSurface.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/RedrawPage.h"
#include "render/VisibleRows.h"
#include "render/staff/PieceEnd.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffGlyphs.h"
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

// The printed page, drawn with the fonts as on paper, keeping the strokes
// and curves drawn on it: curves in pixels, strokes in twips.
class KeptStrokes : public QtSurface {
 public:
  KeptStrokes(int width, int height) : QtSurface(width, height) {}
  void Line(double x1, double y1, double x2, double y2, LineShape shape = LineShape::Line,
            std::optional<Colour> colour = std::nullopt) override {
    lines.push_back({x1, y1, x2, y2});
    QtSurface::Line(x1, y1, x2, y2, shape, colour);
  }
  void PolyBezier(const std::vector<PixelPoint>& points) override {
    curves.push_back(points);
    QtSurface::PolyBezier(points);
  }
  void FillPolyBezier(const std::vector<PixelPoint>& points) override {
    curves.push_back(points);
    QtSurface::FillPolyBezier(points);
  }
  std::vector<std::array<double, 4>> lines;
  std::vector<std::vector<PixelPoint>> curves;
};

// A note head of the page, twips.
struct Head {
  int column = 0, slot = 0, row = 0;
  Point at;
  double stemTip = 0;  // the top of its stem where one rises from it, else its own top
};

// A dashed line of an octave mark: its height and where its dots run;
// the bottom of the hook that ends it, if it has one.
struct Dashes {
  double y = 0, left = 0, right = 0, hookBottom = 0;
};

struct PrintedPage {
  std::vector<Curve> curves;
  std::vector<Head> heads;
  std::vector<Dashes> dashes;
  double space = 0, headWidth = 0;
};

// The dots of dashed lines: short level strokes, several at one height;
// a hook is a stroke down from a line's end.
std::vector<Dashes> DashedLines(const KeptStrokes& target) {
  std::vector<Dashes> lines;
  for (const std::array<double, 4>& stroke : target.lines) {
    const double x1 = stroke[0], y1 = stroke[1], x2 = stroke[2], y2 = stroke[3];
    if (y1 != y2 || std::abs(x2 - x1) > 60) continue;
    auto line = std::find_if(lines.begin(), lines.end(), [&](const Dashes& d) { return d.y == y1 && x1 - d.right < 200; });
    if (line == lines.end()) line = lines.insert(lines.end(), {y1, x1, x2, y1});
    line->left = std::min(line->left, x1);
    line->right = std::max(line->right, x2);
  }
  lines.erase(std::remove_if(lines.begin(), lines.end(), [](const Dashes& d) { return d.right - d.left < 300; }),
              lines.end());
  for (Dashes& d : lines)
    for (const auto& [x1, y1, x2, y2] : target.lines)
      if (x1 == x2 && std::abs(x1 - d.right) < 120 && y1 == d.y) d.hookBottom = std::max(d.hookBottom, y2);
  return lines;
}

// The whole piece printed on one page through the print path, every tie
// and slur recorded as its curve, and the heads where the page set them.
PrintedPage PrintWholePiece() {
  const int rows = PieceRows();
  Session().SetZoom(100, rows);
  KeptStrokes target(1, 1);
  Session().DrawPagePrinted(0, target);
  PrintedPage page;
  const double twips = target.TwipsPerPixelX();
  for (const std::vector<PixelPoint>& points : target.curves) {
    if (points.size() < 4) continue;
    Curve c;
    for (int k = 0; k < 4; ++k) c.p[k] = {twips * points[k].x, twips * points[k].y};
    // A curve stroked twice (once a pixel lower) is one curve.
    const auto same = [&c, twips](const Curve& o) {
      return std::abs(o.p[0].x - c.p[0].x) <= twips && std::abs(o.p[0].y - c.p[0].y) <= twips &&
             std::abs(o.p[3].x - c.p[3].x) <= twips && std::abs(o.p[3].y - c.p[3].y) <= twips;
    };
    if (std::none_of(page.curves.begin(), page.curves.end(), same)) page.curves.push_back(c);
  }
  // The columns where the printed page set them.
  PrintModeScope printing(1, &target);
  page.dashes = DashedLines(target);
  page.space = 2 * SlotHeight;
  page.headWidth = NoteHeadWidth(1.0);
  for (int row = 0; row < rows; ++row) {
    if (IsStaffLine(row) == 0) continue;
    for (int column = FirstNoteColumn; column < ColumnCount; ++column)
      for (const int mode : {0, 1, 2})
        for (const ChordHead& h : LayOutChord(column, row, mode)) {
          const ScoreCell& cell = ScoreGrid.Get(column, h.slot, row);
          if (cell.SymbolCode != kCodeStaffNote || cell.NoteKind() == kStaffRestKind) continue;
          const double y = SlotToY(h.slot, row);
          double tip = y - page.space / 2;
          if (cell.ValueCode > 3 && !StemPointsDown(cell)) tip = SlotToY(h.slot - kStemSlots, row);
          page.heads.push_back({column, h.slot, row, {ColumnToX(column, row) + h.shift * page.headWidth, y}, tip});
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

// Pieces whose right hand climbs into the top octave: a close of single
// notes and a chord under "8va", and chords held and tied under it, one
// passage going on into the next system, one at the close.
TEST(ImportedOctaveMarks, An8vaStandsAboveTheStaffClearOfTheNotesAndTiesItMarks) {
  for (const char* piece : {"piano_octave", "piano_high_chords"}) {
    SCOPED_TRACE(piece);
    ImportOntoStaves(piece);
    const PrintedPage page = PrintWholePiece();
    ASSERT_FALSE(page.dashes.empty()) << "no 8va";
    const InkBox text = StaffGlyphInk(staff_glyph::kOctaveDownText);
    const double gap = 15;  // a pixel of paper between the mark and what it marks
    for (const Dashes& d : page.dashes) {
      SCOPED_TRACE(testing::Message() << "the 8va at x " << d.left << " y " << d.y);
      // The text stands left of its dots; the mark reaches down to the
      // text's foot, and at its end to the hook's.
      const double textLeft = d.left - (text.right - text.left) - 200;
      const double markBottom = d.y + std::max(text.bottom, 0.0);
      // Its staff: the first below it.
      int row = -1;
      for (int r = 0; r < PieceRows() && row < 0; ++r)
        if (IsStaffLine(r) != 0 && SlotToY(19, r) > d.y) row = r;
      ASSERT_GE(row, 0);
      EXPECT_LT(markBottom, SlotToY(19, row)) << "inside the staff";
      for (const Head& h : page.heads) {
        if (h.row != row || h.at.x < textLeft || h.at.x > d.right + page.headWidth) continue;
        const double bottom = std::abs(h.at.x - d.right) < page.headWidth ? std::max(markBottom, d.hookBottom) : markBottom;
        EXPECT_GT(std::min(h.at.y - page.space / 2, h.stemTip), bottom + gap)
            << "on the note at column " << h.column << " slot " << h.slot;
      }
      for (const Curve& c : page.curves) {
        double top = 1e9;
        for (double t = 0; t <= 1; t += 0.02) {
          const Point q = c.At(t);
          if (q.x >= textLeft && q.x <= d.right && q.y >= d.y - page.space && q.y <= SlotToY(27, row))
            top = std::min(top, q.y - ArcMiddleThickness() / 2);
        }
        EXPECT_GT(top, markBottom + gap) << "on a tie from x " << c.p[0].x;
      }
    }
  }
}

}  // namespace
}  // namespace lor
