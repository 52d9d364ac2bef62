/*
 * Works out which notes of a staff bar sound, in which melody lines and at what time.
 * StaffBarAround finds the bar's columns and the lines it holds; that set then limits the lines of
 * each note and each mark. StaffBarTimeline::Build walks the bar once with a running position per
 * line and stores notes and columns, which the lookup methods read until the next Build. Callers
 * supply the test for note codes and the measure of a note's own length, so the unit of time is
 * theirs.
 */
#include "playback/MelodyLines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"

namespace lor {

namespace {

constexpr int kSharedMode = 5;
constexpr MelodyLineSet kAllLines = (1u << kMelodyLines) - 1;

// A compiled note that is part of a tie sounds otherwise than its own
// value: a tie's head for the whole tie, a continuation not at all.
bool InATie(int column, int slot, int row, const StaffBarTimeline::OwnLength& ownLength) {
  // A difference of up to half a unit still counts as the note's own value.
  return std::abs(ScoreGrid.Get(column, slot, row).PlayLength - ownLength(column, slot, row)) > 0.5;
}

int LastColumnOfRow() { return std::min(ColumnCount - 1, ScoreGrid.ColHi()); }

bool HoldsBarCode(int column, int row) { return EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode); }

bool Occupied(int column, int row) { return ScoreGrid.Get(column, kSlotOccupancy, row).SymbolCode != 0; }

// Calls visit(slot, cell) for every cell of the column's music slots that
// holds one of the caller's notes, from the top of the staff down.
template <typename Visit>
void ForEachNote(int column, int row, bool (*isNote)(int code), Visit visit) {
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
    if (!ScoreGrid.LineStored(s, row)) continue;
    const ScoreCell& cell = ScoreGrid.Get(column, s, row);
    if (cell.SymbolCode != 0 && isNote(cell.SymbolCode)) visit(s, cell);
  }
}

}  // namespace

// The result is a bit set: mode 2 gives 4, the shared mode gives 7, and other modes from 3 up give
// 0.
MelodyLineSet OwnLinesOf(const ScoreCell& note) {
  if (note.VoiceMode < kMelodyLines) return static_cast<MelodyLineSet>(1u << note.VoiceMode);
  return note.VoiceMode == kSharedMode ? kAllLines : 0;
}

MelodyLineSet StaffBarLines::LinesOf(const ScoreCell& note) const { return OwnLinesOf(note) & Held; }

int StaffBarLines::FirstLine(MelodyLineSet lines) { return std::countr_zero(static_cast<unsigned>(lines)); }

// Each walk tests the neighbouring column before stepping onto it, so the bar lines it stops at
// stay outside First..Last.
StaffBarLines StaffBarAround(int column, int row, bool (*isNote)(int code)) {
  StaffBarLines bar;
  bar.Row = row;
  bar.First = std::max(column, FirstColumn);
  while (bar.First > FirstColumn && !HoldsBarCode(bar.First - 1, row)) --bar.First;
  bar.Last = column;
  const int last = LastColumnOfRow();
  while (bar.Last < last && !HoldsBarCode(bar.Last + 1, row)) ++bar.Last;
  for (int c = bar.First; c <= bar.Last; ++c) {
    if (!Occupied(c, row)) continue;
    ForEachNote(c, row, isNote, [&bar](int, const ScoreCell& cell) {
      const MelodyLineSet own = OwnLinesOf(cell);
      // A shared note must not add lines by itself. With lower and shared notes only, Held is 2,
      // and the shared note's 7 is cut down to 2 by LinesOf.
      if (own != kAllLines) bar.Held |= own;
    });
  }
  if (bar.Held == 0) bar.Held = kFreeLine;
  return bar;
}

bool IsNoteMark(int code) {
  return code == kCodeAccent || code == kCodeStaccato || code == kCodeFullLength || code == kCodeFermata;
}

int MarkOwnerSlot(int column, int slot, int row, bool (*isNote)(int code)) {
  auto sounding = [&](int s) {
    if (s < kSlotFirstMusic || s > kSlotLastMusic) return false;
    const ScoreCell& cell = ScoreGrid.Get(column, s, row);
    return cell.SymbolCode != 0 && isNote(cell.SymbolCode) && OwnLinesOf(cell) != 0;
  };
  // The search widens one slot at a time and tries the slot above first, which settles ties. It
  // starts at distance 1 because the mark fills its own slot, and grace notes are passed over
  // since they belong to no line.
  for (int d = 1; d <= kSlotLastMusic - kSlotFirstMusic; ++d) {
    if (sounding(slot - d)) return slot - d;
    if (sounding(slot + d)) return slot + d;
  }
  return kNoNote;
}

NoteMarkLines NoteMarkLinesAt(int column, const StaffBarLines& bar, bool (*isNote)(int code)) {
  NoteMarkLines marks;
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
    if (!ScoreGrid.LineStored(s, bar.Row)) continue;
    const std::int16_t code = ScoreGrid.Get(column, s, bar.Row).SymbolCode;
    if (!IsNoteMark(code)) continue;
    const int owner = MarkOwnerSlot(column, s, bar.Row, isNote);
    if (owner == kNoNote) continue;
    const MelodyLineSet lines = bar.LinesOf(ScoreGrid.Get(column, owner, bar.Row));
    switch (code) {
      case kCodeAccent: marks.Accent |= lines; break;
      case kCodeStaccato:
        marks.Staccato |= lines;
        // Only the owner's lines are cleared, so a staccato on the upper line outlives a
        // full-length mark on the lower one.
        marks.FullLength &= static_cast<MelodyLineSet>(~lines);
        break;
      case kCodeFullLength:
        marks.FullLength |= lines;
        marks.Staccato &= static_cast<MelodyLineSet>(~lines);
        break;
      default: marks.Fermata |= lines; break;
    }
  }
  return marks;
}

// Each column takes three steps in a fixed order: collect its notes and every line's lead, give
// the notes their onsets, then move the lines on. A last pass over the columns evens out their
// starts.
void StaffBarTimeline::Build(int column, int row, bool (*isNote)(int code), const OwnLength& ownLength) {
  bar_ = StaffBarAround(column, row, isNote);
  notes_.clear();
  columns_.clear();
  std::array<double, kMelodyLines> position{};
  for (int c = bar_.First; c <= bar_.Last; ++c) {
    if (!Occupied(c, row)) continue;
    const std::size_t from = notes_.size();
    std::array<int, kMelodyLines> lead;
    lead.fill(kNoNote);
    std::array<double, kMelodyLines> leadLength{};
    ForEachNote(c, row, isNote, [&](int s, const ScoreCell& cell) {
      const MelodyLineSet lines = bar_.LinesOf(cell);
      if (lines == 0) return;
      notes_.push_back({s, 0, 0});
      const double own = ownLength(c, s, row);
      for (int m = 0; m < kMelodyLines; ++m) {
        if ((lines >> m & 1) == 0) continue;
        // The first note leads until one with a positive length replaces a lead without any:
        // lengths 0, 1, 2 leave the second note leading with length 1.
        if (lead[m] == kNoNote || (leadLength[m] <= 0 && own > 0)) {
          lead[m] = s;
          leadLength[m] = own;
        }
      }
    });
    if (notes_.size() == from) continue;
    double start = std::numeric_limits<double>::infinity();
    // This needs a loop of its own, because a note further down may still have changed the lead. A
    // shared note takes the line that stands earliest: with the lower at 2 and the upper at 1.5,
    // its onset is 1.5 and its lead is the upper's.
    for (std::size_t i = from; i < notes_.size(); ++i) {
      Note& n = notes_[i];
      const MelodyLineSet lines = bar_.LinesOf(ScoreGrid.Get(c, n.Slot, row));
      int first = StaffBarLines::FirstLine(lines);
      for (int m = first + 1; m < kMelodyLines; ++m)
        if ((lines >> m & 1) != 0 && position[m] < position[first]) first = m;
      n.Onset = position[first];
      n.LeadSlot = lead[first];
      start = std::min(start, n.Onset);
    }
    // Lines move on only after all onsets of the column are read. Each adds to its own position,
    // so a shared note of length 1 takes lines at 2 and 1.5 to 3 and 2.5.
    for (int m = 0; m < kMelodyLines; ++m)
      if (lead[m] != kNoNote) position[m] += std::max(0.0, leadLength[m]);
    columns_.push_back({c, from, notes_.size(), start});
  }
  length_ = *std::max_element(position.begin(), position.end());
  // Going backwards, each start is capped by the one after it, the last by the bar's length:
  // starts 0, 2, 1, 3 become 0, 1, 1, 3. The notes' own onsets stay as they are.
  double later = length_;
  for (auto it = columns_.rbegin(); it != columns_.rend(); ++it) {
    it->Start = std::min(it->Start, later);
    later = it->Start;
  }
  built_ = true;
}

const StaffBarTimeline::Column* StaffBarTimeline::Find(int column) const {
  // The binary search relies on Build adding columns from left to right.
  const auto found = std::lower_bound(columns_.begin(), columns_.end(), column,
                                      [](const Column& c, int index) { return c.Index < index; });
  return found != columns_.end() && found->Index == column ? &*found : nullptr;
}

// The span points into notes_, so it must not be used after the next Build. A column without
// sounding notes gives an empty one.
std::span<const StaffBarTimeline::Note> StaffBarTimeline::NotesAt(int column) const {
  const Column* c = Find(column);
  if (c == nullptr) return {};
  return std::span<const Note>(notes_).subspan(c->From, c->To - c->From);
}

// A column without sounding notes answers with the bar's end.
double StaffBarTimeline::ColumnStart(int column) const {
  const Column* c = Find(column);
  return c != nullptr ? c->Start : length_;
}

double StaffBarTimeline::NextStart(int column) const {
  const Column* c = Find(column);
  if (c == nullptr) return length_;
  const std::size_t next = static_cast<std::size_t>(c - columns_.data()) + 1;
  return next < columns_.size() ? columns_[next].Start : length_;
}

int SoundSlotOf(const StaffBarTimeline::Note& note, int column, int row, const StaffBarTimeline::OwnLength& compiledOwn) {
  // The lead is tested too: a tied lead's compiled length is not its own value, so the chord's
  // other notes must not take it over.
  const bool tied = InATie(column, note.Slot, row, compiledOwn) || InATie(column, note.LeadSlot, row, compiledOwn);
  return tied ? note.Slot : note.LeadSlot;
}

}  // namespace lor
