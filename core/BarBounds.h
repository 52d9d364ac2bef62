// The columns that bound the bar around a column of a row. Both searches
// look at most 36 columns and include the starting column, so a bar-line
// column is its own start and end.
#pragma once

namespace lor {

// The nearest column at or before `column` that holds a bar code 4 or
// 241..252 (or the row's first column); FirstNoteColumn when the search
// runs off the row's start; `column` itself when nothing is found. The
// slot is not used.
int FindBarStart(int column, int slot, int row);
// The mirror image towards the row's end; ColumnCount when the search runs
// off the row's end.
int FindBarEnd(int column, int slot, int row);

// While it lives, FindBarStart and FindBarEnd answer for its column and row
// from one search made up front: for a check that reads the same bar many
// times and moves no bar code meanwhile. Lives on the stack; may nest.
class RememberedBar {
 public:
  RememberedBar(int column, int row);
  ~RememberedBar();
  RememberedBar(const RememberedBar&) = delete;
  RememberedBar& operator=(const RememberedBar&) = delete;

  bool Holds(int column, int row) const { return column == column_ && row == row_; }
  int Start() const { return start_; }
  int End() const { return end_; }

 private:
  int column_;
  int row_;
  int start_;
  int end_;
  const RememberedBar* outer_;
};

}  // namespace lor
