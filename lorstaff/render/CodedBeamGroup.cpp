#include "lorstaff/render/CodedBeamGroup.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "platform/Palette.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffTarget.h"

namespace lor::lorstaff {

namespace {

constexpr int kReach = 25;
constexpr double kMainBeam = 3.8;
constexpr double kSecondBeam = 3.1;
constexpr double kThirdBeam = 2.3;
constexpr float kMiddleSlot = 23;
// Twips an up stem stands right of where a down stem stands.
constexpr double kUpStemShift = 100;

struct Note {
  float column = 0;
  float slot = 0;
};

struct Line {
  float slope = 0;
  float intercept = 0;
  float At(double column) const { return static_cast<float>(slope * column + intercept); }
};

bool InGroup(std::int16_t code) { return code == -5 || code == -3 || code == -2; }
bool EndsSearch(std::int16_t code) { return code == 2 || code == -2 || code == -1; }

// The notes of the group from the closing column back to its first note:
// notes[0] is the first note of the closing column, each later one lies
// further left (within a column from slot -3 down). Nothing when the group
// cannot be collected.
struct Collected {
  std::vector<Note> notes;
  std::size_t anchorCount = 0;  // notes of the closing column
  std::size_t firstStart = 0;   // the group's start note (0: none found)
};

std::optional<Collected> Collect(std::int32_t anchorColumn, std::int32_t anchorSlot, std::int32_t row) {
  Collected g;
  for (int s = -3; s <= 44; ++s)
    if (InGroup(CodeAt(anchorColumn, s, row)))
      g.notes.push_back({static_cast<float>(anchorColumn), static_cast<float>(s)});
  if (anchorColumn == ColumnCount && g.notes.empty())
    g.notes.push_back({static_cast<float>(anchorColumn), static_cast<float>(anchorSlot)});
  g.anchorCount = g.notes.size();
  bool stopped = false;
  for (std::int32_t c = anchorColumn - 1; c >= anchorColumn - kReach && c >= FirstColumn && !stopped; --c) {
    if (c != FirstColumn && CodeAt(c, kSlotOccupancy, row) == 0) continue;
    for (int s = -3; s <= 44; ++s) {
      const std::int16_t code = CodeAt(c, s, row);
      if (EndsSearch(code)) return std::nullopt;
      if (c == FirstColumn && s == 44) {
        g.notes.push_back({static_cast<float>(c), 44.0f});
        stopped = true;
      } else if (code == -5) {
        if (g.firstStart == 0) g.firstStart = g.notes.size();
        g.notes.push_back({static_cast<float>(c), static_cast<float>(s)});
        stopped = true;
      } else if (code == -3) {
        g.notes.push_back({static_cast<float>(c), static_cast<float>(s)});
      }
    }
  }
  if (!stopped || g.notes.size() < 2) return std::nullopt;
  return g;
}

// Of the lines through two notes of different columns that no note lies
// below, the flattest (the last found of equal ones); at most 2 slots per
// column, or horizontal through the lowest note in the horizontal style.
Line ChooseLineBelow(const std::vector<Note>& notes, bool horizontal) {
  std::optional<Line> best;
  // Left to right; the second note never the leftmost one.
  for (std::size_t i = notes.size(); i-- > 0;) {
    for (std::size_t j = notes.size() - 1; j-- > 0;) {
      const Note& d = notes[i];
      const Note& e = notes[j];
      if (d.column == e.column) continue;
      Line l;
      l.slope = (d.slot - e.slot) / (d.column - e.column);
      l.intercept = d.slot - l.slope * d.column;
      if (!horizontal && l.slope > 2) l = {2, e.slot - 2 * e.column};
      if (!horizontal && l.slope < -2) l = {-2, d.slot + 2 * d.column};
      if (horizontal && l.slope > 0) l = {0, e.slot};
      if (horizontal && l.slope < 0) l = {0, d.slot};
      bool clear = true;
      for (const Note& k : notes) clear = clear && k.slot <= l.At(k.column) + 0.01f;
      if (clear && (!best || std::fabs(l.slope) <= std::fabs(best->slope))) best = l;
    }
  }
  return best.value_or(Line{});
}

// The line the beams follow: below the notes when the stems point down,
// else above them (the notes mirrored about the middle line, the line
// found for them mirrored back).
Line ChooseLine(std::vector<Note> notes, bool horizontal, bool down) {
  if (down) return ChooseLineBelow(notes, horizontal);
  for (Note& n : notes) n.slot = 2 * kMiddleSlot - n.slot;
  const Line mirrored = ChooseLineBelow(notes, horizontal);
  return {-mirrored.slope, 2 * kMiddleSlot - mirrored.intercept};
}

// The stems point as an engraver turns them: away from the note farthest
// from the middle line.
bool StemsDown(const std::vector<Note>& notes) {
  float highest = kSlotLastMusic, lowest = kSlotFirstMusic;
  for (const Note& n : notes) {
    if (n.slot == kSlotLastMusic && n.column == FirstColumn) continue;  // the row start of a carried group
    highest = std::min(highest, n.slot);
    lowest = std::max(lowest, n.slot);
  }
  return StemsDownByFarthestNote(static_cast<int>(highest), static_cast<int>(lowest));
}

class GroupPainter {
 public:
  GroupPainter(const Collected& g, Line line, std::int32_t row, double stub, bool down)
      : g_(g), line_(line), row_(row), displayOffset_(DisplayRowOfGridRow(row) - Settings.Int(si::FirstShownRow)),
        stub_(stub), toward_(down ? 1 : -1), side_(down ? 0 : kUpStemShift) {}

  // The note's beam count byte; 0 outside the group.
  std::uint8_t Value(std::size_t n) const {
    if (n >= g_.notes.size()) return 0;
    const Note& note = g_.notes[n];
    const auto c = static_cast<std::int32_t>(note.column);
    const auto s = static_cast<std::int32_t>(note.slot);
    return ScoreGrid.InRange(c, s, row_) ? ScoreGrid.Get(c, s, row_).DegreeBit : std::uint8_t{0};
  }

  void Draw() {
    const std::size_t last = g_.notes.size() - 1;
    for (std::size_t n = last + 1; n-- > 0;) {
      const std::uint8_t v = Value(n);
      if (v <= 4) return;
      const bool sameColumnNext = n == 0 || g_.notes[n - 1].column == g_.notes[n].column;
      if (!sameColumnNext) Segment(n, kMainBeam);
      for (const double level : ExtraLevels(v)) {
        if (n != last && n != 0) {
          if (Value(n + 1) != v && Value(n - 1) != v) RightStub(n, level);
          if (!sameColumnNext && Value(n - 1) == v) Segment(n, level);
        } else if (n == last) {
          const std::uint8_t next = g_.firstStart >= 1 ? Value(g_.firstStart - 1) : 0;
          if (!sameColumnNext && next == v) Segment(n, level);
          if (next != v) RightStub(n, level);
        } else if (Value(g_.anchorCount) != v) {
          LeftStub(level);
        }
      }
      Stem(n);
    }
  }

 private:
  static std::vector<double> ExtraLevels(std::uint8_t v) {
    if (v == 16) return {kSecondBeam};
    if (v == 32) return {kSecondBeam, kThirdBeam};
    return {};
  }
  // Up stems, and their beams, stand on the heads' right.
  double X(double column) const { return FractionalColumnToX(static_cast<float>(column), row_) + side_; }
  double Y(double slot) const { return FractionalSlotToY(slot, displayOffset_); }
  double Beam(std::size_t n, double level) const { return Y(line_.At(g_.notes[n].column) + toward_ * level); }

  void Segment(std::size_t n, double level) const {
    DrawStaffLine(X(g_.notes[n].column) - 30, Beam(n, level), X(g_.notes[n - 1].column) - 50, Beam(n - 1, level));
  }
  void RightStub(std::size_t n, double level) const {
    const double c = g_.notes[n].column;
    DrawStaffLine(X(c) - 30, Beam(n, level), X(c) + 50, Y(line_.At(c + 5.0 / 12) + toward_ * level));
  }
  void LeftStub(double level) const {
    const double c = g_.notes[0].column;
    DrawStaffLine(X(c) - 50, Beam(0, level), X(c) - stub_, Y(line_.At(c - stub_ / 120) + toward_ * level));
  }
  void Stem(std::size_t n) const {
    const Note& note = g_.notes[n];
    if (note.column == FirstColumn || note.column == ColumnCount) return;
    StaffPen pen(1);
    DrawStaffLine(X(note.column) - 50, Beam(n, kMainBeam), X(note.column) - 50, Y(note.slot));
  }

  const Collected& g_;
  Line line_;
  std::int32_t row_;
  std::int32_t displayOffset_;
  double stub_;
  double toward_;  // +1: beams below the notes, -1 above
  double side_;
};

}  // namespace

void DrawCodedBeamGroup(std::int32_t row) {
  const std::int32_t column = Settings.Int(si::CursorCell);
  const std::int32_t slot = Settings.Int(si::CursorCell + 1);
  const std::optional<Collected> group = Collect(column, slot, row);
  if (!group) return;
  const bool horizontal = Settings[si::TieStyle] != 0;
  Surface& s = StaffSurface();
  if (Settings[si::LineColourChoice] == 1) s.SetForeColor(QBColor(9));
  {
    StaffPen pen(horizontal ? 2 : 1);
    const bool down = StemsDown(group->notes);
    GroupPainter(*group, ChooseLine(group->notes, horizontal, down), row, horizontal ? 120 : 140, down).Draw();
  }
  s.SetForeColor(QBColor(0));
}

}  // namespace lor::lorstaff
