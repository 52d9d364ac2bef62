// The columns that bound the bar around a column of a row, and the staff
// notes between them. Both searches look at most 36 columns and include the
// starting column, so a bar-line column is its own start and end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace lor {

// The nearest column at or before `column` that holds a bar code 4 or
// 241..252 (or the row's first column); FirstNoteColumn when the search
// runs off the row's start; `column` itself when nothing is found. The
// slot is not used.
int FindBarStart(int column, int slot, int row);
// The mirror image towards the row's end; ColumnCount when the search runs
// off the row's end.
int FindBarEnd(int column, int slot, int row);

// A staff note (code 5) of a row: where it stands, its voice mode, and
// whether its column counts as holding symbols.
struct BarStaffNote {
  int column;
  int slot;
  std::uint8_t voiceMode;
  bool occupied;
};

// The staff notes of the row's music slots in columns first..last, in column
// order and from the top of the staff down within a column. Valid until the
// next call or until a RememberedBar starts or ends; a caller that calls out
// while it reads keeps a copy.
std::span<const BarStaffNote> StaffNotesBetween(int first, int last, int row);

// While it lives, FindBarStart and FindBarEnd answer for its column and row
// from one search made up front, and StaffNotesBetween answers for columns
// within the bar from one scan: for a check that reads the same bar many
// times and moves no bar code and no note meanwhile. Lives on the stack; may
// nest.
class RememberedBar {
 public:
  RememberedBar(int column, int row);
  // A bar whose bounding columns the caller knows, searched for no further:
  // an import's bar, which may reach farther than the searches look.
  RememberedBar(int column, int row, int start, int end);
  ~RememberedBar();
  RememberedBar(const RememberedBar&) = delete;
  RememberedBar& operator=(const RememberedBar&) = delete;

  bool Holds(int column, int row) const { return column == column_ && row == row_; }
  int Start() const { return start_; }
  int End() const { return end_; }
  bool Covers(int first, int last, int row) const { return row == row_ && first >= start_ && last <= end_; }
  // Its notes' places in the list shared by the bars alive on the thread.
  std::size_t NotesFrom() const { return notesFrom_; }
  std::size_t NotesTo() const { return notesTo_; }

 private:
  // Collects the bar's notes and answers for it from now on.
  void Remember();

  int column_;
  int row_;
  int start_;
  int end_;
  std::size_t notesFrom_;
  std::size_t notesTo_;
  const RememberedBar* outer_;
};

}  // namespace lor
