// Lornum's pages of the piece (print, preview, the page picture and the
// page tools) space the notes of a bar by their time where the columns
// they were typed in do not: notes typed one after another into a wide bar
// stand at the left of it with the rest of the bar empty on the editing
// screen, and on paper they spread over the bar, a value's room the same
// wherever it stands, a quarter four times a sixteenth's, the bar line half
// a beat before the next bar's first note, as the re-layout command sets a
// bar's columns. A bar whose columns give no value much more room than a
// longer one (laid out by the re-layout, the import or by hand) keeps them. The bar lines stay in
// their columns, so the rows of a system stay together; a system holding a
// staff row keeps its columns. The editing screen keeps every column where
// it was typed, and a click there finds it.
#pragma once

#include <cstdint>
#include <vector>

namespace lor::lornum {

// The place of each column of a system's rows, first note column to the
// row's end, in columns: the column itself where nothing moves.
std::vector<double> TimedColumnPlaces(const std::vector<std::int32_t>& rows);

}  // namespace lor::lornum
