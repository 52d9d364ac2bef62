/*
 * Lets one set of compiler work fields serve several melody lines by swapping their contents in
 * and out of places_. The current line's entry there is out of date until save_ runs, so the
 * methods that read or copy places_ save first. The bar and the column's marks are looked up once
 * and kept until another position is asked for or Forget drops them.
 */
#include "playback/MelodyLineBook.h"

namespace lor {

void MelodyLineBook::Forget() {
  barKnown_ = false;
  marksColumn_ = -1;
  current_ = 0;
}

const StaffBarLines& MelodyLineBook::BarAround(int column, int row) {
  if (!barKnown_ || !bar_.Covers(column, row)) {
    bar_ = StaffBarAround(column, row, isNote_);
    barKnown_ = true;
  }
  return bar_;
}

const NoteMarkLines& MelodyLineBook::NoteMarksAt(int column, int row) {
  if (marksColumn_ != column || marksRow_ != row) {
    marks_ = NoteMarkLinesAt(column, BarAround(column, row), isNote_);
    marksColumn_ = column;
    marksRow_ = row;
  }
  return marks_;
}

void MelodyLineBook::Enter(int line) {
  if (line == current_) return;
  save_(places_[current_]);
  load_(places_[line]);
  current_ = line;
}

void MelodyLineBook::SpreadBarPosition() {
  save_(places_[current_]);
  const MelodyLinePlace& from = places_[current_];
  for (MelodyLinePlace& p : places_) {
    p.BeatPosition = from.BeatPosition;
    p.BeatsInBar = from.BeatsInBar;
    p.BarQuarters = from.BarQuarters;
  }
}

void MelodyLineBook::SpreadGroupMarks() {
  save_(places_[current_]);
  const MelodyLinePlace& from = places_[current_];
  for (MelodyLinePlace& p : places_) {
    p.InTuplet = from.InTuplet;
    p.TupletNumber = from.TupletNumber;
    p.InSlur = from.InSlur;
  }
}

void MelodyLineBook::SpreadAll() {
  save_(places_[current_]);
  places_.fill(places_[current_]);
}

const std::array<MelodyLinePlace, kMelodyLines>& MelodyLineBook::Places() {
  save_(places_[current_]);
  return places_;
}

// The set must hold at least one line, since its first line is used as an index. On equal starts
// the lower line number wins.
int MelodyLineBook::FirstToCome(MelodyLineSet lines, int column, int row) {
  Places();
  auto start = [&](int m) {
    const MelodyLinePlace& p = places_[m];
    return p.ChordColumn == column && p.ChordRow == row ? p.ChordQuarters : p.BarQuarters;
  };
  int first = StaffBarLines::FirstLine(lines);
  for (int m = first + 1; m < kMelodyLines; ++m)
    if ((lines >> m & 1) != 0 && start(m) < start(first)) first = m;
  return first;
}

int MelodyLineBook::Longest() {
  Places();
  int longest = 0;
  // The strict comparison gives the lowest line number among equally long lines.
  for (int m = 1; m < kMelodyLines; ++m)
    if (places_[m].BarQuarters > places_[longest].BarQuarters) longest = m;
  return longest;
}

}  // namespace lor
