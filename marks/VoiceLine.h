// One voice of the score read as a single line of columns: the note columns
// of its rows one system after another, so that moving columns carries
// them over line ends. Position 0 is the first note column of the voice's
// row in system 0; position -1 stands for the start of that row.
#pragma once

namespace lor {

class VoiceLine {
 public:
  explicit VoiceLine(int voice) : voice_(voice) {}

  int Voice() const { return voice_; }
  int Column(int pos) const;
  int Row(int pos) const;
  // Positions 0 .. Capacity() - 1 lie in rows 0 .. LastRow.
  int Capacity() const;

  // Nothing stands in the column (the counter and block mark aside).
  bool Empty(int pos) const;
  bool HasBarCell(int pos) const;
  // The highest position that is not empty; -1 when the voice is empty.
  int LastUsed() const;
  // The first bar cell at or after pos; Capacity() when there is none.
  int BarAtOrAfter(int pos) const;
  // Empty columns directly before pos (pos - 1, pos - 2, ...).
  int EmptyBefore(int pos) const;

  // Moves the columns from .. to by delta positions, carrying every cell of
  // each column (bar cell and counter included); each cell changed is
  // recorded for undo first. The caller makes sure the target columns
  // are empty or moved themselves.
  void Shift(int from, int to, int delta) const;

 private:
  void MoveColumn(int from, int to) const;
  int voice_;
};

// Grows LastRow (and the grid) a page at a time until every voice line has
// room for the position; false when the score cannot grow that far.
bool EnsureLineCapacity(int pos);

}  // namespace lor
