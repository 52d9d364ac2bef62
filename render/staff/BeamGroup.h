// Beam groups of staff notes (`DrawBeamGroup`): which notes a group joins,
// the side of its stems and the straight line its beam follows. The roles
// that make a group are stored in the notes (BeamRole 1 first, 2 inner,
// 3 last, written by the grouping); the group is found again from them at
// every redraw, and nothing of its geometry is stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lor {

struct ScoreCell;

// One head of a group: its column and slot on the group's row.
struct BeamMember {
  int column = 0;
  int slot = 0;
};

// Beam-group roles (the BeamRole byte).
namespace beam_role {
inline constexpr int kNone = 0;
inline constexpr int kFirst = 1;
inline constexpr int kInner = 2;
inline constexpr int kLast = 3;
}  // namespace beam_role

// A group reaches back at most this many columns from its last note.
inline constexpr int kBeamGroupReach = 25;

// The heads of the group whose last note is the cell, in drawing order:
// column by column from the first, inside a column from the lowest head
// up; the last member is the highest head of the last column. Empty when
// no group can be collected (a bar line or other slot-45 mark lies
// between, or no first note within reach). A group that began on the line
// before starts at the first note of this line.
std::vector<BeamMember> CollectBeamGroup(int column, int slot, int row);
// The same into `group`, whose storage a caller collecting many groups
// keeps from one to the next.
void CollectBeamGroup(int column, int slot, int row, std::vector<BeamMember>& group);

// The staff notes of one row by column, each column's from the top of the
// staff down, found in one pass: a caller that collects every group of a
// row reads each column's notes instead of every line of the row at each
// column a group passes. Valid while no note of the row is added, moved
// or removed.
class RowStaffNotes {
 public:
  struct Note {
    int slot;
    const ScoreCell* cell;
  };
  void Collect(int row);
  int Row() const { return row_; }
  // The column holds a bar code or another bar mark.
  bool BarMark(int column) const { return (MarksOf(column) & kBarMark) != 0; }
  // The column holds no symbol.
  bool Empty(int column) const { return (MarksOf(column) & kHoldsSymbols) == 0; }
  std::span<const Note> InColumn(int column) const {
    const int at = column - colLo_;
    if (at < 0 || at + 1 >= static_cast<int>(start_.size())) return {};
    return std::span(notes_).subspan(start_[static_cast<std::size_t>(at)],
                                     start_[static_cast<std::size_t>(at) + 1] - start_[static_cast<std::size_t>(at)]);
  }

 private:
  static constexpr std::uint8_t kBarMark = 1, kHoldsSymbols = 2;
  std::uint8_t MarksOf(int column) const {
    const int at = column - colLo_;
    return at >= 0 && at < static_cast<int>(marks_.size()) ? marks_[static_cast<std::size_t>(at)] : 0;
  }

  int row_ = 0;
  int colLo_ = 0;
  std::vector<std::size_t> start_, filled_;  // start_[c - colLo_]: the column's first note
  std::vector<Note> notes_;
  std::vector<std::uint8_t> marks_;  // per column, kBarMark and kHoldsSymbols
};
// The group whose last note is the cell, as CollectBeamGroup finds it,
// from the notes of its row.
void CollectBeamGroup(int column, int slot, const RowStaffNotes& notes, std::vector<BeamMember>& group);

// True when the note is drawn as a member of a beam group, which then
// gives it its stem: it has a group role and its group can be collected.
// Otherwise the note drawer gives it its own stem and flag.
bool StaffNoteIsBeamed(int column, int slot, int row);

// While one lives, the groups collected and the notes found beamed are
// kept and answered again without a search: a page redraw asks for the
// same group for each head, stem and mark of its notes, and drawing
// changes no note's role, voice or value. Made around the drawing of a
// page, once all its rows are prepared; one inside another does nothing.
class BeamGroupMemo {
 public:
  BeamGroupMemo();
  ~BeamGroupMemo();
  BeamGroupMemo(const BeamGroupMemo&) = delete;
  BeamGroupMemo& operator=(const BeamGroupMemo&) = delete;

 private:
  bool owner_ = false;
};

// The beam's line through a group: slot = slope × column + intercept. It
// lies on or above every head (stems up) or on or below (stems down); of
// the lines through two heads that do, the flattest, at most 0.8 slot per
// column; horizontal through the outermost head in the horizontal style.
struct BeamLine {
  float slope = 0;
  float intercept = 0;
};
BeamLine FitBeamLine(const std::vector<BeamMember>& members, bool stemsUp, bool horizontal);

// Draws the beams and stems of the group whose last note is the cell.
// The page redraw calls it for a note of role 3 after drawing the note;
// the group is drawn once, for the first such head of its column.
void DrawBeamGroup(int displayRow, int column, int slot, int row);

}  // namespace lor
