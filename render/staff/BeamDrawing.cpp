// The lines of a beam group, member by member from the first: the main
// beam to the next member, the secondary beams and partial beams its
// value and its neighbours' values call for, and its stem.
#include "render/staff/BeamDrawing.h"

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffStems.h"
#include "render/staff/StaffTarget.h"

namespace lor {

namespace {

// A sixteenth gets a second beam, a thirty-second a third, a sixty-fourth
// a fourth.
struct BeamLevel {
  int value;      // the shortest value that needs it
  double offset;  // slots from the main beam back toward the heads
};
constexpr BeamLevel kLevels[] = {{48, 1.4}, {96, 2.8}, {192, 4.2}};

// A partial beam reaches this share of a column.
constexpr double kHookColumns = 0.7;
// A beam is drawn as parallel lines this many twips apart (at 100 %).
constexpr double kBeamLineGap = 15;

class GroupPainter {
 public:
  explicit GroupPainter(const BeamGeometry& g) : g_(g), n_(static_cast<int>(g.members.size())) {}

  void Draw() {
    for (int i = 0; i < n_; ++i) DrawMember(i);
  }

 private:
  int Value(int i) const {
    const BeamMember& m = g_.members[static_cast<std::size_t>(i)];
    return ScoreGrid.Get(m.column, m.slot, g_.row).ValueCode;
  }
  int Column(int i) const { return g_.members[static_cast<std::size_t>(i)].column; }
  double LineSlot(double column) const { return g_.line.slope * column + g_.line.intercept; }
  double StemX(int i) const {
    return RoundHalfEven(FractionalColumnToX(static_cast<float>(Column(i)), g_.row)) + g_.stemOffset;
  }
  double LineY(int i) const { return RoundHalfEven(SlotToY(LineSlot(Column(i)), g_.displayRow)); }
  // How far a beam of a level lies from the fitted line, in twips.
  double LevelShift(double level) const { return SlotHeight * g_.direction * (kStemSlots - level); }

  // The parallel lines of one beam between two points of the fitted line.
  void BeamLines(double x1, double y1, double x2, double y2, double level) const {
    const double shift = LevelShift(level);
    const double gap = kBeamLineGap * StaffScale();
    DrawStaffLine(x1, y1 + shift, x2, y2 + shift);
    DrawStaffLine(x1, y1 + shift - gap, x2, y2 + shift - gap);
    if (CompactStyle == 0) DrawStaffLine(x1, y1 + shift + gap, x2, y2 + shift + gap);
  }

  void BeamToNext(int i, double level) const { BeamLines(StemX(i), LineY(i), StemX(i + 1), LineY(i + 1), level); }

  // Partial beams of a value at member i, to the right (+1) or left (-1).
  void Hooks(int i, int value, int side) const {
    const double t = side * kHookColumns;
    const double x1 = StemX(i);
    const double x2 = x1 + t * NominalColumnWidth;
    const double y1 = LineY(i);
    const double y2 = SlotToY(LineSlot(Column(i) + t), g_.displayRow);
    for (const BeamLevel& l : kLevels)
      if (value >= l.value) BeamLines(x1, y1, x2, y2, l.offset);
  }

  // Secondary beams to the next member, when it lies in another column.
  void SecondaryBeams(int i, int here, int next) const {
    if (Column(i + 1) == Column(i)) return;
    for (const BeamLevel& l : kLevels)
      if (here >= l.value && next >= l.value) BeamToNext(i, l.offset);
  }

  // The value of the nearest earlier member in another column, 0 if none.
  int PreviousValue(int i) const {
    for (int k = i - 1; k >= 0; --k)
      if (Column(k) != Column(i)) return Value(k);
    return 0;
  }

  void DrawMember(int i) const {
    const int here = Value(i);
    // Quarter notes and longer take no part in the beams.
    if (here < kFlaggedValue) return;
    const bool last = i == n_ - 1;
    if (!last && Column(i + 1) != Column(i) && Value(i + 1) >= kFlaggedValue) BeamToNext(i, 0);
    if (here >= kLevels[0].value) {
      const int next = last ? 0 : Value(i + 1);
      const int previous = PreviousValue(i);
      if (i == 0 && !last) {
        SecondaryBeams(i, here, next);
        if (next != here) Hooks(i, here, +1);
      } else if (!last) {
        if (Column(i + 1) != Column(i) && here != next && here != previous) Hooks(i, here, next < previous ? -1 : +1);
        SecondaryBeams(i, here, next);
      } else if (i > 0 && previous <= here) {
        Hooks(i, here, -1);
      }
    }
    // The stem runs from the head to the main beam.
    const double x = StemX(i);
    const BeamMember& m = g_.members[static_cast<std::size_t>(i)];
    DrawStaffLine(x, LineY(i) + LevelShift(0), x, SlotToY(m.slot, g_.displayRow));
  }

  const BeamGeometry& g_;
  int n_;
};

}  // namespace

void DrawBeamMembers(const BeamGeometry& group) {
  StaffPen pen;
  GroupPainter(group).Draw();
}

}  // namespace lor
