// The notes either side of a bar line, and the places of the bar, for the
// page tests of a sign that stands on the bar: each case of notes puts the
// two columns from `column`, those before the bar or those after it.
#pragma once

#include <cstdint>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/Settings.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"

namespace lor::test {

using PutNotes = void (*)(int column, int row, bool before);

struct Neighbours {
  const char* name;
  bool staff;  // on a staff, else on a numbered row
  PutNotes put;
};

inline constexpr std::uint8_t kNeighbourQuarter = 12, kNeighbourEighth = 24;

// Two quarters on the staff at slots `first` and `second`.
inline void Quarters(int column, int row, int first, int second) {
  PutStaffChord(column, row, {{first, kNeighbourQuarter}});
  PutStaffChord(column + 1, row, {{second, kNeighbourQuarter}});
}

// Two eighths on the staff at slots `first` and `second`, beamed.
inline void Beamed(int column, int row, int first, int second) {
  PutStaffChord(column, row, {{first, kNeighbourEighth}});
  PutStaffChord(column + 1, row, {{second, kNeighbourEighth}});
  BeamColumns(row, {column, column + 1});
}

// At the row's end the notes after the bar start the next system; on a
// system of two staves the bar line runs down both.
enum class Where { Middle, AfterTheRowsFirstNotes, AtTheRowsEnd, OnTwoStaves };

struct Place {
  const char* name;
  Where where;
};

inline int BarColumn(Where where) {
  switch (where) {
    case Where::Middle:
    case Where::OnTwoStaves: return FirstNoteColumn + 10;
    case Where::AfterTheRowsFirstNotes: return FirstNoteColumn + 2;
    case Where::AtTheRowsEnd: return ColumnCount - 1;
  }
  return FirstNoteColumn;
}

// A new score for the case: on staves (two on a system of two) or on a
// numbered row, the page's texts and the control marks hidden.
inline void NewBarScore(bool staff, Where where) {
  if (staff)
    NewStaffScore(where == Where::OnTwoStaves ? 2 : 1);
  else
    NewNumberedScore();
  for (const int option : {1184, 1186, 1187, 1188, 1189}) Settings[option] = 1;
  Settings[si::HideControlMarks] = 1;
}

// The notes two columns either side of the bar on the first row; at the
// row's end those after the bar start the next row.
inline void PutNeighbours(const Neighbours& n, Where where) {
  const int bar = BarColumn(where);
  n.put(bar - 2, 0, true);
  if (where == Where::AtTheRowsEnd)
    n.put(FirstNoteColumn, 1, false);
  else
    n.put(bar + 1, 0, false);
}

// The bar of `code` on the case's staves, and a final bar after it where
// the row goes on.
inline void PutBars(Where where, std::int16_t code) {
  const int bar = BarColumn(where);
  for (int row = 0; row <= (where == Where::OnTwoStaves ? 1 : 0); ++row) {
    PutBar(bar, row, code);
    if (where != Where::AtTheRowsEnd) PutBar(ColumnCount - 1, row, kCodeFinalBar);
  }
}

}  // namespace lor::test
