#include "render/staff/StaffArcEnds.h"

#include <algorithm>
#include <cmath>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffNoteCell.h"
#include "render/staff/StaffNoteMarks.h"
#include "render/staff/StaffStems.h"

namespace lor {

namespace {

// Notes of this ValueCode and longer (whole notes) have no stem.
constexpr int kLongestStemless = 3;

double Space() { return 2.0 * SlotHeight; }

// Staff spaces: an outer tie's ends stand this far from their head's
// middle, over the head this share of its width in from its middle; an
// inner tie's ends stand beside the heads, this far clear of them and this
// far towards the tie's side.
constexpr double kOuterTieRise = 0.7;
constexpr double kOuterTieInset = 0.25;
constexpr double kOuterTieSlack = 0.15;
constexpr double kInnerTieGap = 0.15;
constexpr double kInnerTieRise = 0.3;
// Staff spaces: the shortest tie, and a tie's arch.
constexpr double kShortestTie = 2.0;
constexpr double kLowestTieArch = 1.0 / 3;
constexpr double kHighestTieArch = 0.9;
// Staff spaces: a slur's end stands this far from the middle of its outer
// head, or from a stem's tip, and passes notes with this much room.
constexpr double kSlurOverHead = 0.85;
constexpr double kSlurOverStem = 0.5;
constexpr double kSlurClearance = 0.5;
// Staff spaces a slur's control points rise at most to pass a note.
constexpr double kMostBend = 1.5;
// A beam lies over the tips of its stems this deep.
constexpr double kBeamDepth = 0.5;

struct NoteChord {
  const ScoreCell* cell = nullptr;
  int voiceMode = 0;
  double size = 1;
  StaffChord chord;
  bool stemDown = false;
  bool hasStem = false;
  int shift = 0;  // the note's head set beside the stem
};

// The chord of the note's own voice, with its stem; nothing for a cell
// that holds no note.
bool ReadNoteChord(int column, int slot, int row, NoteChord& n) {
  if (!ScoreGrid.InRange(column, slot, row)) return false;
  const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
  if (cell.SymbolCode != kCodeStaffNote || cell.NoteKind() == kStaffRestKind) return false;
  n.cell = &cell;
  n.voiceMode = cell.VoiceMode == voice_mode::kBoth ? voice_mode::kFree : cell.VoiceMode;
  n.size = n.voiceMode == voice_mode::kGrace ? kGraceSize : 1.0;
  n.chord = FindStaffChord(column, row, n.voiceMode);
  if (n.chord.notes == 0) return false;
  n.stemDown = StemPointsDown(ScoreGrid.Get(column, n.chord.stemTop, row));
  n.hasStem = cell.ValueCode > kLongestStemless;
  for (const ChordHead& h : LayOutChord(column, row, n.voiceMode))
    if (h.slot == slot) n.shift = h.shift;
  return true;
}

// True when nothing stands on the tie's side of the head: the chord's
// outer note on the side its stem does not take.
bool OuterTie(const NoteChord& n, int slot, bool above) {
  if (above) return slot == n.chord.stemTop && (!n.hasStem || n.stemDown);
  return slot == n.chord.stemBottom && (!n.hasStem || !n.stemDown);
}

double Toward(bool above, double distance) { return above ? -distance : distance; }

// The left edge of the ink of the accidentals of the chord that reach the
// height y, or `limit` where none does.
double LeftOfAccidentals(int column, int row, int voiceMode, double y, int displayRow, double limit) {
  const StaffChord chord = FindStaffChord(column, row, voiceMode);
  const double size = voiceMode == voice_mode::kGrace ? kGraceSize : 1.0;
  for (int s = chord.top; chord.count > 0 && s <= chord.bottom; ++s) {
    const ScoreCell& cell = ScoreGrid.Get(column, s, row);
    if (!IsChordHead(cell, voiceMode)) continue;
    const std::int32_t glyph = AccidentalGlyph(cell.AccidentalCode);
    if (glyph == 0) continue;
    const InkBox ink = StaffGlyphInk(glyph, size);
    const double middle = SlotToY(s, displayRow);
    const double gap = kInnerTieGap * Space();
    if (y < middle + ink.top - gap || y > middle + ink.bottom + gap) continue;
    limit = std::min(limit, AccidentalCentreX(column, row, voiceMode, glyph) + ink.left - gap);
  }
  return limit;
}

// A tie's note: its column's x and its slot's y, and where a note is read
// there, its chord, its heads' width and their middle.
struct TiedNote {
  double x = 0, y = 0;
  bool read = false;
  NoteChord n;
  double head = 0, middle = 0;
};

TiedNote ReadTiedNote(int column, int slot, int row, int displayRow) {
  TiedNote t;
  t.x = ColumnToX(column, row);
  t.y = SlotToY(slot, displayRow);
  t.read = ReadNoteChord(column, slot, row, t.n);
  if (t.read) {
    t.head = NoteHeadWidth(t.n.size);
    t.middle = t.x + t.n.shift * t.head;
  }
  return t;
}

}  // namespace

bool TieAbove(int column, int slot, int row) {
  NoteChord n;
  if (!ReadNoteChord(column, slot, row, n)) return slot < kSlotStaffMiddleLine;
  if (n.voiceMode == voice_mode::kUpper || n.voiceMode == voice_mode::kGrace) return true;
  if (n.voiceMode == voice_mode::kLower) return false;
  if (n.chord.notes == 1) return n.hasStem ? n.stemDown : slot <= kSlotStaffMiddleLine;
  if (slot == n.chord.stemTop) return true;
  if (slot == n.chord.stemBottom) return false;
  int higher = 0, lower = 0;
  for (int s = n.chord.stemTop; s <= n.chord.stemBottom; ++s) {
    const ScoreCell& other = ScoreGrid.Get(column, s, row);
    if (s == slot || !IsChordHead(other, n.voiceMode) || other.NoteKind() == kStaffRestKind) continue;
    (s < slot ? higher : lower) += 1;
  }
  if (higher != lower) return higher < lower;
  return slot == kSlotStaffMiddleLine ? n.stemDown : slot < kSlotStaffMiddleLine;
}

TieAnchor TieStart(int column, int slot, int row, int displayRow, bool above) {
  const TiedNote t = ReadTiedNote(column, slot, row, displayRow);
  if (!t.read) return {{t.x, t.y + Toward(above, kOuterTieRise * Space())}, 0};
  const auto& [x, y, read, n, head, middle] = t;
  if (OuterTie(n, slot, above))
    return {{middle + kOuterTieInset * head, y + Toward(above, kOuterTieRise * Space() * n.size)},
            (kOuterTieInset - kOuterTieSlack) * head};
  // Beside the heads, past the dots and past the stem of an up-stemmed
  // chord's head set on its right.
  return {{x + DotsReach(column, slot, row) + kInnerTieGap * Space(), y + Toward(above, kInnerTieRise * Space())}, 0};
}

TieAnchor TieEnd(int column, int slot, int row, int displayRow, bool above) {
  const TiedNote t = ReadTiedNote(column, slot, row, displayRow);
  if (!t.read) return {{t.x, t.y + Toward(above, kOuterTieRise * Space())}, 0};
  const auto& [x, y, read, n, head, middle] = t;
  TieAnchor end;
  if (OuterTie(n, slot, above)) {
    end = {{middle - kOuterTieInset * head, y + Toward(above, kOuterTieRise * Space() * n.size)},
           (kOuterTieInset - kOuterTieSlack) * head};
  } else {
    const bool leftHeads = ShiftedSides(column, row, n.voiceMode).left;
    end = {{x - head / 2 - (leftHeads ? head : 0) - kInnerTieGap * Space(), y + Toward(above, kInnerTieRise * Space())},
           0};
  }
  const double clear = LeftOfAccidentals(column, row, n.voiceMode, end.at.y, displayRow, end.at.x);
  if (clear < end.at.x) end = {{clear, end.at.y}, 0};
  return end;
}

ArcCurve TieCurveBetween(const TieAnchor& from, const TieAnchor& to, bool above) {
  TwipPoint a = from.at, b = to.at;
  const double missing = kShortestTie * Space() - (b.x - a.x);
  if (missing > 0) {
    // Each end takes half of what is missing, as far as it may go.
    const double back = std::min(from.slack, std::max(missing / 2, missing - to.slack));
    a.x -= back;
    b.x += std::min(to.slack, missing - back);
  }
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  const double rise = std::clamp(0.2 * length, kLowestTieArch * Space(), kHighestTieArch * Space());
  return ArchedArcCurve(a, b, rise, above);
}

TwipPoint SlurEnd(int column, int slot, int row, int displayRow, bool above) {
  const double x = ColumnToX(column, row);
  // A mark's anchor beside a chord (clicked above or below it) stands for
  // the chord's nearest note.
  int at = slot;
  if (ScoreGrid.InRange(column, slot, row) && ScoreGrid.Get(column, slot, row).SymbolCode != kCodeStaffNote) {
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
      const ScoreCell& cell = ScoreGrid.Get(column, s, row);
      if (cell.SymbolCode == kCodeStaffNote && cell.NoteKind() != kStaffRestKind &&
          (at == slot || std::abs(s - slot) < std::abs(at - slot)))
        at = s;
    }
  }
  NoteChord n;
  if (!ReadNoteChord(column, at, row, n)) return {x, static_cast<double>(SlotToY(slot, displayRow))};
  const int outer = above ? n.chord.stemTop : n.chord.stemBottom;
  const bool stemSide = n.hasStem && n.stemDown != above;
  if (!stemSide) return {x, SlotToY(outer, displayRow) + Toward(above, kSlurOverHead * Space() * n.size)};
  // The stem's tip, and the beam over it where the note has one.
  const double tip = outer + Toward(above, kStemSlots * n.size);
  const double beam = n.cell->BeamRole != 0 ? kBeamDepth : 0;
  return {x + StemOffset(n.stemDown, NoteHeadWidth(n.size), n.size),
          SlotToY(tip, displayRow) + Toward(above, (kSlurOverStem + beam) * Space() * n.size)};
}

std::vector<TwipPoint> SlurObstacles(int fromColumn, int toColumn, int row, int displayRow, bool above) {
  std::vector<TwipPoint> points;
  for (int column = std::min(fromColumn, toColumn) + 1; column < std::max(fromColumn, toColumn); ++column) {
    for (const int mode : {voice_mode::kFree, voice_mode::kLower, voice_mode::kUpper}) {
      const StaffChord chord = FindStaffChord(column, row, mode);
      if (chord.notes == 0) continue;
      const ScoreCell& top = ScoreGrid.Get(column, chord.stemTop, row);
      const int outer = above ? chord.stemTop : chord.stemBottom;
      double slot = outer;
      if (top.ValueCode > kLongestStemless && StemPointsDown(top) != above) slot += Toward(above, kStemSlots);
      points.push_back({ColumnToX(column, row), static_cast<double>(SlotToY(slot, displayRow))});
      points.push_back({ColumnToX(column, row), SlotToY(outer, displayRow) + Toward(above, SlotHeight)});
    }
  }
  return points;
}

ArcCurve ArcClearOf(const ArcCurve& curve, const std::vector<TwipPoint>& points, bool above) {
  ArcCurve c = curve;
  const double left = std::min(c.from.x, c.to.x), right = std::max(c.from.x, c.to.x);
  if (right <= left) return c;
  const auto lift = [above](TwipPoint& p, double by) { p.y += Toward(above, by); };
  // Lifting both control points by L lifts the curve at t by 3 t (1 - t) L;
  // t is taken from x, which the curve follows closely enough, and a few
  // rounds make up for the difference. Past a staff space of such lift the
  // arch would turn to a peak: the whole curve moves the rest of the way.
  double bent = 0;
  for (int round = 0; round < 4; ++round) {
    double bend = 0, most = 0;
    for (const TwipPoint& p : points) {
      if (p.x <= left || p.x >= right) continue;
      const double y = ArcCurveYAt(c, p.x);
      const double missing = above ? y - (p.y - kSlurClearance * Space()) : (p.y + kSlurClearance * Space()) - y;
      if (missing <= 0) continue;
      const double t = (p.x - left) / (right - left);
      bend = std::max(bend, missing / (3 * t * (1 - t)));
      most = std::max(most, missing);
    }
    if (bend <= 0) break;
    if (bent + bend <= kMostBend * Space()) {
      bent += bend;
      lift(c.control1, bend);
      lift(c.control2, bend);
      continue;
    }
    for (TwipPoint* p : {&c.from, &c.control1, &c.control2, &c.to}) lift(*p, most);
  }
  return c;
}

bool SlurBendsAbove(const ArcShapeValues& shape, double middleSlot) {
  if (shape.l1 == 0 && shape.l2 == 0) return middleSlot <= 23;
  return shape.l1 * std::sin(shape.a1) - shape.l2 * std::sin(shape.a2) < 0;
}

ArcCurve SlurCurveBetween(TwipPoint from, TwipPoint to, const ArcShapeValues& shape, bool above, int firstColumn,
                          int lastColumn, int row, int displayRow) {
  // A slur's arch is at least this many staff spaces high.
  constexpr double kLowestSlurArch = 0.4;
  const ArcShapeValues bent = shape.l1 == 0 && shape.l2 == 0 ? DefaultSlurShape(above) : shape;
  const ArcCurve curve = ArcWithLeastRise(ShapedArcCurve(from, to, bent), kLowestSlurArch * 2 * SlotHeight, above);
  return ArcClearOf(curve, SlurObstacles(firstColumn, lastColumn, row, displayRow, above), above);
}

}  // namespace lor
